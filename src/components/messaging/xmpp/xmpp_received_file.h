// Where a file that a peer sends lands. The peer names it, so the name is cut to a plain name in LocalDirectory and
// nothing that stands there already, a link least of all, is followed.
#pragma once

#include "foundation/files/file_handle.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// What follows the last "/" of the offered name. None when that is empty, "." or "..", or the name holds a NUL.
std::optional<std::string> receivedFileName(std::string_view offered);

/// Creates the file in the directory. Without `overwrite` a file or a link of that name is left alone and the result
/// is CORVANE_ERR_XMPP_FILE_EXISTS; with it only a plain file is emptied. Other failures give CORVANE_ERR_FILE_CREATE.
Result<FileHandle> createReceivedFile(std::string_view directory, std::string_view name, bool overwrite);

} // namespace corvane
