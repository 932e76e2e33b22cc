/*
 * Reduces the name a peer offers to its last part and creates the file under it, either as a new
 * file or by replacing a plain one.
 */
#include "components/messaging/xmpp/xmpp_received_file.h"

#include <cerrno>

namespace corvane {

std::optional<std::string> receivedFileName(std::string_view offered) {
    // Without a "/" the search gives npos, and adding 1 wraps to 0, so the whole name is kept.
    // "a/../b.txt" gives "b.txt"; "docs/" gives an empty name and is refused below.
    const std::string_view name = offered.substr(offered.find_last_of('/') + 1);
    if (name.empty() || name == "." || name == ".." || offered.find('\0') != std::string_view::npos)
        return std::nullopt;
    return std::string(name);
}

Result<FileHandle> createReceivedFile(std::string_view directory, std::string_view name, bool overwrite) {
    std::string path(directory);
    if (!path.ends_with('/'))
        path += '/';
    path += name;
    FileHandle file;
    if (overwrite) {
        CORVANE_TRY(file.replacePlainFile(path, FileAccess::Everyone));
    } else if (const Status created = file.createNew(path, FileAccess::Everyone); created.failed()) {
        // errno must be read before any other call can change it; it tells a name already taken
        // from other failures.
        if (errno == EEXIST)
            return fail(CORVANE_ERR_XMPP_FILE_EXISTS, "LocalFile exists and Overwrite is set to False.");
        return created;
    }
    return file;
}

} // namespace corvane
