// One request as an engine asks for it. It lasts for one call, through its redirects and retries, so nothing has to be
// set on the engine beforehand and emptied afterwards.
#pragma once

#include "foundation/status.h"
#include "transport/protocols/header_list.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// Only Post and Put carry a body.
enum class HttpAction { Get, Post, Head, Put, Delete };

/// Shared, so that the host can replace PostData from an event while the old bytes are still being sent.
using SharedBytes = std::shared_ptr<const std::string>;

struct HttpRequest {
    std::string_view method() const;
    bool carriesBody() const { return action == HttpAction::Post || action == HttpAction::Put; }

    void setData(std::string bytes) { data = std::make_shared<const std::string>(std::move(bytes)); }
    /// Adds a header, unless the value is empty. A line break in it fails the request before anything is sent.
    void addHeader(std::string_view name, std::string_view value);

    HttpAction action = HttpAction::Get;
    /// Replaces the action's own verb.
    std::string verb;
    HeaderList headers;
    /// Stands in for the OtherHeaders property, whose lines follow `headers` unchecked.
    std::optional<std::string> otherHeaders;

    /// Where the host's credentials are meant to go, when that is not the URL asked for: a URL whose scheme, server
    /// and port alone count. A request to another server goes without them, as a redirect there does.
    std::string credentialsUrl;

    std::string contentType;
    /// The body is the data followed by the file. Either may be missing.
    SharedBytes data;
    std::string attachedFile;
    /// The setting that names the file, in the text of a failure to open it.
    std::string_view attachedFileName = "AttachedFile";

    /// Stands in for the LocalFile property. With an empty one the response stays in memory.
    std::optional<std::string> localFile;
    /// Keeps the body and the response out of the transcript.
    bool secret = false;
    /// Without it the call waits for the response even with a negative Timeout.
    bool mayBeDeferred = true;
    /// Runs after a successful response and gives the outcome of the request. For a deferred request that is long after
    /// the call that made it has returned.
    std::function<Status()> readResponse;
};

} // namespace corvane
