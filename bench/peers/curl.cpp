/*
 * Wraps one libcurl easy handle and turns its error codes into exceptions. Options stay on the
 * handle from one transfer to the next, so a method has to set again whatever an earlier transfer
 * may have left different. Data passes through the callbacks below, which get a pointer to a
 * receiver, a view or a descriptor that lives in the calling method's frame while the transfer
 * runs.
 */
#include "peers/curl.h"

#include "platform/descriptor.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::bench {
namespace {

void check(CURLcode code) {
    if (code != CURLE_OK)
        throw std::runtime_error(std::string("libcurl: ") + curl_easy_strerror(code));
}

// libcurl takes a count other than the one it offered as a failed write, so this reports the full
// size.
std::size_t passOn(char* bytes, std::size_t size, std::size_t count, void* receiver) {
    (*static_cast<Curl::Receiver*>(receiver))({bytes, size * count});
    return size * count;
}

// Shortens the caller's view by what it copied, so the view itself keeps the position. With 100
// bytes left and room for 64, it gives 64, then 36, then 0, which ends the upload.
std::size_t takeFrom(char* room, std::size_t size, std::size_t count, void* source) {
    auto& rest = *static_cast<std::string_view*>(source);
    const std::size_t taken = rest.copy(room, size * count);
    rest.remove_prefix(taken);
    return taken;
}

std::size_t readFrom(char* room, std::size_t size, std::size_t count, void* file) {
    const ssize_t taken = read(static_cast<Descriptor*>(file)->get(), room, size * count);
    // Zero at the end of the file ends the upload normally. An error must abort it instead, or a
    // file read in part would look complete.
    return taken >= 0 ? static_cast<std::size_t>(taken) : CURL_READFUNC_ABORT;
}

} // namespace

// curl_easy_setopt is variadic and converts nothing, so the value must already have the type that
// the option expects; hence 1L and the casts to long and curl_off_t.
template <typename Value>
void Curl::set(CURLoption option, Value value) {
    check(curl_easy_setopt(handle_.get(), option, value));
}

Curl::Curl() : handle_(curl_easy_init(), &curl_easy_cleanup) {
    set(CURLOPT_NOSIGNAL, 1L); // Saves it several system calls in each transfer.
    set(CURLOPT_PROXY, "");
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_WRITEFUNCTION, passOn);
    set(CURLOPT_READFUNCTION, takeFrom);
}

void Curl::trust(const std::string& file) {
    set(CURLOPT_CAINFO, file.c_str());
    set(CURLOPT_CAPATH, nullptr);
}

void Curl::useLargeBuffer() {
    constexpr long commandBufferSize = 100L * 1024;
    set(CURLOPT_BUFFERSIZE, commandBufferSize);
}

void Curl::logIn(const std::string& user, const std::string& password, const std::string& options) {
    set(CURLOPT_USERNAME, user.c_str());
    set(CURLOPT_PASSWORD, password.c_str());
    set(CURLOPT_LOGIN_OPTIONS, options.c_str());
}

void Curl::requireTls() {
    set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
}

// The receiver is a parameter, so its address stays valid until the transfer returns. The upload
// flag is cleared because upload and sendMail leave it set.
void Curl::get(const std::string& url, Receiver receiver) {
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_UPLOAD, 0L);
    set(CURLOPT_WRITEDATA, &receiver);
    check(curl_easy_perform(handle_.get()));
}

void Curl::useHeaders(const std::vector<std::string>& lines) {
    curl_slist* headers = nullptr;
    for (const std::string& line : lines)
        headers = curl_slist_append(headers, line.c_str());
    // libcurl keeps only a pointer to the list, so headers_ must own it for as long as transfers
    // use it. No lines give a null list, which removes the earlier headers.
    headers_.reset(headers);
    set(CURLOPT_HTTPHEADER, headers);
}

void Curl::send(const char* method, const std::string& url, std::string_view body, Receiver receiver) {
    // libcurl does not copy POSTFIELDS, so the caller's body must last until this returns. The
    // size is set explicitly, since a view need not end in a zero.
    if (body.empty()) {
        set(CURLOPT_HTTPGET, 1L);
    } else {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        set(CURLOPT_POSTFIELDS, body.data());
    }
    set(CURLOPT_CUSTOMREQUEST, method);
    get(url, std::move(receiver));
}

void Curl::upload(const std::string& url, const std::string& file) {
    Descriptor source(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!source.isOpen() || fstat(source.get(), &status) != 0)
        throw std::runtime_error("cannot read " + file);
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_UPLOAD, 1L);
    set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(status.st_size));
    set(CURLOPT_READFUNCTION, readFrom);
    set(CURLOPT_READDATA, &source);
    // The code is checked only after takeFrom is back in place. Otherwise a failed upload would
    // throw first, and a later sendMail would have its view read as a descriptor.
    const CURLcode code = curl_easy_perform(handle_.get());
    set(CURLOPT_READFUNCTION, takeFrom);
    check(code);
}

void Curl::sendMail(const std::string& url, const char* sender, const char* recipient, std::string_view message) {
    // Freed on return or on a throw, but not before the transfer ends, as libcurl does not copy
    // this list either.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(curl_slist_append(nullptr, recipient),
                                                                                 &curl_slist_free_all);
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_MAIL_FROM, sender);
    set(CURLOPT_MAIL_RCPT, recipients.get());
    set(CURLOPT_UPLOAD, 1L);
    set(CURLOPT_READDATA, &message);
    check(curl_easy_perform(handle_.get()));
}

} // namespace corvane::bench
