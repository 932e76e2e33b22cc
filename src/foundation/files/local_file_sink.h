// The file that a retrieved message goes to. It is opened before the request, so that a path that cannot be written
// fails before anything is asked, and emptied only once the server has said yes: a refusal leaves an old file as it
// was, and removes one that was made for it. A failed write keeps the rest from the file but lets the reading go on,
// so that the dialogue stays in step; finish() then reports it.
#pragma once

#include "foundation/files/file_handle.h"

#include <string>
#include <string_view>

namespace corvane {

class LocalFileSink {
public:
    LocalFileSink() = default;
    LocalFileSink(const LocalFileSink&) = delete;
    LocalFileSink& operator=(const LocalFileSink&) = delete;
    ~LocalFileSink() { abandon(); }

    /// Nothing happens for the empty path. Fails with CORVANE_ERR_LOCAL_FILE and a text that names the file and the
    /// reason.
    Status open(const std::string& path);
    /// Empties the file for the message.
    void begin();
    /// The request was refused, or the message did not arrive whole: closes the file with what it has been given,
    /// and removes it when open() made it and begin() was not reached.
    void abandon();

    bool isOpen() const { return file_.isOpen(); }
    void write(std::string_view bytes);
    /// Closes the file. Fails with CORVANE_ERR_FILE_WRITE when a write failed or the bytes did not all reach it.
    Status finish();

private:
    void flush();

    FileHandle file_;
    std::string path_;
    std::string pending_;
    bool created_ = false;
    /// The first write that failed.
    Status failure_;
};

} // namespace corvane
