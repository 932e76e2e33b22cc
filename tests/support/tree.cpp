/*
 * Turns relative names into paths below the source and build folders fixed at compile time, and
 * looks up programs and libraries there.
 */
#include "support/tree.h"

#include <stdexcept>
#include <unistd.h>

namespace corvane::test {

std::string sourcePath(const std::string& relative) {
    return SOURCE_DIR "/" + relative;
}

std::string buildPath(const std::string& relative) {
    return BINARY_DIR "/" + relative;
}

// A name with a slash is returned unchecked. Otherwise a copy unpacked in build/peers wins over
// the system's.
std::string findProgram(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return name;
    // PATH is not searched: another python3 there would lack Debian's modules.
    for (const std::string& root : {sourcePath("build/peers"), std::string()})
        for (const char* folder : {"/usr/bin/", "/usr/sbin/", "/bin/"})
            if (const std::string path = root + folder + name; access(path.c_str(), X_OK) == 0)
                return path;
    throw std::runtime_error(name + " is not installed; scripts/test installs it");
}

// Joins the folders with colons, without a leading one, which the loader would read as the current
// folder.
std::string peerLibraries() {
    std::string path;
    for (const char* folder : {"usr/lib/x86_64-linux-gnu", "lib/x86_64-linux-gnu", "usr/lib/news"})
        path += (path.empty() ? "" : ":") + sourcePath(std::string("build/peers/") + folder);
    return path;
}

} // namespace corvane::test
