// expat as the benchmark's peers read XML with: namespaces resolved, and fed the blocks of a transfer as they arrive.
#pragma once

#include <expat.h>

#include <memory>
#include <stdexcept>
#include <string_view>

namespace corvane::bench {

using ExpatParser = std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)>;

/// Names an element by its namespace and local name with a blank between, such as "DAV: getcontentlength".
inline ExpatParser namespaceParser() {
    return {XML_ParserCreateNS(nullptr, ' '), &XML_ParserFree};
}

/// Calls `transfer` with a receiver that feeds the parser each block, then ends the document. Throws unless the
/// document is well-formed.
template <typename Transfer>
void parseTransfer(XML_Parser parser, Transfer transfer) {
    transfer([parser](std::string_view block) {
        XML_Parse(parser, block.data(), static_cast<int>(block.size()), XML_FALSE);
    });
    if (XML_Parse(parser, "", 0, XML_TRUE) != XML_STATUS_OK)
        throw std::runtime_error(XML_ErrorString(XML_GetErrorCode(parser)));
}

} // namespace corvane::bench
