// Feed documents on disk. A file is read to its end, whatever its size says, and a new one takes the place of the old
// only once it is whole, so that a failed write leaves the old file as it was.
#pragma once

#include "components/feeds/feed_markup.h"
#include "foundation/status.h"
#include "http/http_engine.h"

#include <string>
#include <string_view>

namespace corvane {

/// Fails with CORVANE_ERR_FEED_FILE_OPEN or CORVANE_ERR_FILE_READ.
Result<std::string> readFeedFile(const std::string& path);

/// Within an action: the body of the response, read from LocalFile if it took it, else lent where TransferredData
/// holds it: a feed that reads it in place takes it over in the engine's releaseResponse(), before the response is
/// emptied.
Result<FeedDocument> feedResponseBody(HttpEngine& engine);

/// Writes a file in the same folder and renames it over the target, which keeps its mode. A target that is no regular
/// file, such as a device, is written in place, and one reached through a symbolic link is the file that it names.
/// Fails with CORVANE_ERR_FEED_FILE_CREATE or CORVANE_ERR_FEED_FILE_WRITE.
Status replaceFeedFile(const std::string& path, std::string_view bytes);

} // namespace corvane
