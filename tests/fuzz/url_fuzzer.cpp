// A first line is split as a URL and the rest resolved against it. Either gives a target fit for a request line.
#include "foundation/text/ascii.h"
#include "fuzz/fuzz.h"
#include "http/url.h"

#include <algorithm>

using namespace corvane;

namespace {

void checkUrl(const Url& url) {
    const std::string target = url.requestTarget();
    fuzz::require(target.starts_with('/') && !contains(target, "#"), "the target is a path without a fragment");
    fuzz::require(std::ranges::none_of(target, isBlankOrControl), "the target is one word");
    fuzz::require(url.checkServer().ok(), "there is a server and a port");
}

} // namespace

CORVANE_FUZZ(input) {
    const auto encoding = static_cast<UrlEncoding>(fuzz::takeByte(input) % 3);
    const Result<Url> base = splitUrl(takeUntil(input, '\n'), {.scheme = "http", .server = "h", .port = 80}, encoding);
    if (base.failed())
        return;
    checkUrl(*base);
    if (const Result<Url> target = resolveUrl(input, *base, encoding); target.ok())
        checkUrl(*target);
}
