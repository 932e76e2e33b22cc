// A libcurl easy handle, which keeps its connection between transfers. A transfer that fails throws.
#pragma once

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::bench {

class Curl {
public:
    using Receiver = std::function<void(std::string_view)>;

    Curl();

    /// Makes these the only roots, so that no time goes into reading the system's.
    void trust(const std::string& file);
    /// Receives in blocks of the size that the curl command uses, which suits a large body better than the default.
    void useLargeBuffer();
    /// `options` as libcurl's login options, such as "AUTH=PLAIN".
    void logIn(const std::string& user, const std::string& password, const std::string& options);

    /// For ftp:// URLs: TLS on the control connection and every data connection, or the transfer fails.
    void requireTls();

    void get(const std::string& url, Receiver receiver);
    /// Header lines for the transfers that follow.
    void useHeaders(const std::vector<std::string>& lines);
    /// Sends a request of any method with, unless it is empty, this body. The method stays for the transfers that
    /// follow.
    void send(const char* method, const std::string& url, std::string_view body, Receiver receiver);
    /// Sends a local file, read as it goes.
    void upload(const std::string& url, const std::string& file);
    void sendMail(const std::string& url, const char* sender, const char* recipient, std::string_view message);

private:
    template <typename Value>
    void set(CURLoption option, Value value);

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle_;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr, &curl_slist_free_all};
};

} // namespace corvane::bench
