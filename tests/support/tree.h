// Where the tests find the project's own files and the programs that they run.
#pragma once

#include <string>

namespace corvane::test {

/// A file of the repository, such as "tests/interop/smtp_server.py".
std::string sourcePath(const std::string& relative);
/// A file of this build, such as "examples/https".
std::string buildPath(const std::string& relative);

/// A program from the packages that scripts/test installs or unpacks. Throws when it is missing.
std::string findProgram(const std::string& name);

/// The loader path of a peer that runs unpacked from build/peers: the folders there that hold its packages' libraries.
/// scripts/test checks with the same path that every unpacked program finds what it loads.
std::string peerLibraries();

} // namespace corvane::test
