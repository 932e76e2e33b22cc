// Hosts of the form posting and file upload components.
#pragma once

#include "support/files.h"
#include "support/hosts/host.h"

#include <corvane/file_upload.h>
#include <corvane/form_post.h>

#include <gtest/gtest.h>

namespace corvane::test {

class FormHost : public Host {
public:
    explicit FormHost(corvane_form_encoding encoding = CORVANE_FORM_URL_ENCODED) : Host(CORVANE_EXPORTS(ZerAvavA)) {
        setConfigMethod(CORVANE_FORM_POST_METHOD_CONFIG);
        if (encoding != CORVANE_FORM_URL_ENCODED)
            set(CORVANE_FORM_POST_PROP_ENCODING, encoding);
    }

    void addField(const std::string& name, const std::string& value) {
        EXPECT_EQ(call(CORVANE_FORM_POST_METHOD_ADD_FORM_VAR, name, value), success);
    }
    Outcome send() { return call(CORVANE_FORM_POST_METHOD_SUBMIT); }
    Outcome sendTo(const std::string& url) { return call(CORVANE_FORM_POST_METHOD_SUBMIT_TO, url); }
    std::string body() const { return bytes(CORVANE_FORM_POST_PROP_TRANSFERRED_DATA); }
};

/// Has a temporary folder of its own, and fails the test when something is left in it.
class UploadHost : public Host {
public:
    UploadHost() : Host(CORVANE_EXPORTS(VezEredovE)) {
        setConfigMethod(CORVANE_FILE_UPLOAD_METHOD_CONFIG);
        config("TempFilePath=" + temporary.path());
        on(CORVANE_FILE_UPLOAD_EVENT_UPLOAD_PROGRESS,
           [this](const HostEvent& event) { progress.push_back(event.integer(0)); });
    }
    ~UploadHost() { EXPECT_EQ(temporary.list(), std::vector<std::string>()); }

    void addField(const std::string& name, const std::string& value) {
        EXPECT_EQ(call(CORVANE_FILE_UPLOAD_METHOD_ADD_FORM_VAR, name, value), success);
    }
    void addFile(const std::string& name, const std::string& path, const std::string& data = {}) {
        EXPECT_EQ(call(CORVANE_FILE_UPLOAD_METHOD_ADD_FILE_VAR, name, path), success);
        if (!data.empty())
            set(CORVANE_FILE_UPLOAD_PROP_FILE_DATA, data, integer(CORVANE_FILE_UPLOAD_PROP_FILE_COUNT) - 1);
    }
    Outcome send() { return call(CORVANE_FILE_UPLOAD_METHOD_UPLOAD); }
    Outcome sendTo(const std::string& url) { return call(CORVANE_FILE_UPLOAD_METHOD_UPLOAD_TO, url); }
    std::string body() const { return bytes(CORVANE_FILE_UPLOAD_PROP_TRANSFERRED_DATA); }

    TempDir temporary;
    std::vector<int> progress;
};

} // namespace corvane::test
