#include "formats/mime/multipart_writer.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "platform/random.h"

#include <ctime>

namespace corvane {

std::string BoundaryMaker::next() {
    return concat({prefix_, ".crv.", std::to_string(std::time(nullptr)), ".", std::to_string(randomNumber()), ".",
                   std::to_string(count_++)});
}

Status MultipartWriter::beginPart(std::string_view headers) {
    return writeDelimiter(concat({crlf, headers, crlf}));
}

Status MultipartWriter::finish() {
    return writeDelimiter("--\r\n");
}

Status MultipartWriter::writeDelimiter(std::string_view ending) {
    return out_.write(concat({std::exchange(started_, true) ? crlf : "", "--", boundary_, ending}));
}

} // namespace corvane
