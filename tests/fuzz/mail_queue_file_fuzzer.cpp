// Any bytes as a queue file: what is sent of it is one mail transaction and no more.
#include "components/mail/smtp/queue_file.h"
#include "foundation/text/line_ends.h"
#include "fuzz/fuzz.h"

#include <sys/mman.h>

using namespace corvane;

CORVANE_FUZZ(input) {
    FileHandle file{Descriptor(memfd_create("queued", MFD_CLOEXEC)), "queued"};
    fuzz::require(file.write(input).ok(), "the input is in a file");
    QueueFileReader reader;
    if (reader.open("/proc/self/fd/" + std::to_string(file.descriptor())).failed())
        return;

    for (const EnvelopeCommand& command : reader.envelope())
        fuzz::require(!command.line.empty() && !hasLineBreak(command.line), "a command is one line");

    std::string data(crlf);
    MemorySink sink(data);
    MessageDataWriter writer(sink);
    fuzz::require(reader.writeData(writer).ok() && writer.finish().ok(), "a file that opens can be read");
    fuzz::require(data.find(endOfMessageData) == data.size() - endOfMessageData.size(), "the data ends once");
}
