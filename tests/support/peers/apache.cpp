/*
 * Writes an httpd configuration into a temporary folder and starts apache2 on it in the
 * foreground. The constructor calls prepare() while it initializes server_, so folder_ and port_
 * must stay declared before server_ in the class.
 */
#include "support/peers/apache.h"

#include <filesystem>

namespace corvane::test {
namespace {

std::string loadModule(const std::string& name) {
    return "LoadModule " + name + "_module /usr/lib/apache2/modules/mod_" + name + ".so\n";
}

} // namespace

Apache::Apache(const std::vector<std::string>& modules, std::string_view directives)
    : server_(prepare(modules, directives), port_) {}

Command Apache::prepare(const std::vector<std::string>& modules, std::string_view directives) const {
    std::string text = loadModule("mpm_prefork") + loadModule("authz_core");
    for (const std::string& name : modules)
        text += loadModule(name);
    // Relative names such as httpd.pid and root are resolved against the server root, which -d
    // sets to the folder.
    text += "ServerName localhost\nListen 127.0.0.1:" + port_.text() + "\n";
    text += "PidFile httpd.pid\nErrorLog /dev/stderr\nDefaultRuntimeDir .\nDocumentRoot root\n";
    // Started by root, it serves as nobody, who must be able to enter the folder.
    text += "User #65534\nGroup #65534\n" + std::string(directives) + "\n";

    using std::filesystem::perms;
    // This replaces the whole mode with 0701, so others may pass through the folder but not list
    // it.
    std::filesystem::permissions(folder_.path(), perms::owner_all | perms::others_exec);
    std::filesystem::create_directory(folder_ / "root");
    return {"apache2", "-DFOREGROUND", "-d", folder_.path(), "-f", folder_.write("httpd.conf", text)};
}

} // namespace corvane::test
