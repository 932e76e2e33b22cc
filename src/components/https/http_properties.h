// The properties and methods that the components which speak HTTP share (see corvane/http.h). It brings the groups of
// the connection along, since each of these components binds them too.
#pragma once

#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "http/http_engine.h"

namespace corvane::http {

// The request
inline constexpr auto accept = text<&HttpSettings::accept>();
inline constexpr auto allowHttpCompression = integer<&HttpSettings::allowHttpCompression>();
// The flag is part of the shared definition, so a component that binds this gets it without
// asking; localFile below does not carry it, and a component that wants it there adds it in its
// own row.
inline constexpr auto attachedFile = text<&HttpSettings::attachedFile>().unfoldedOnly();
inline constexpr auto contentType = text<&HttpSettings::contentType>();
inline constexpr auto followRedirects = integer<&HttpSettings::followRedirects>();
inline constexpr auto from = text<&HttpSettings::from>();
inline constexpr auto httpMethod = text<&HttpSettings::httpMethod>();
inline constexpr auto ifModifiedSince = text<&HttpSettings::ifModifiedSince>();
inline constexpr auto otherHeaders = text<&HttpSettings::otherHeaders>();
// Set builds the value from pointer and length, so zero bytes inside it survive; a null pointer or
// a length of 0 or less gives empty data.
inline constexpr auto postData = bytes<&HttpSession::postData, &HttpSession::setPostData>();
inline constexpr auto pragma = text<&HttpSettings::pragma>();
inline constexpr auto range = text<&HttpSettings::range>();
inline constexpr auto referer = text<&HttpSettings::referer>();

inline constexpr auto url = text<&HttpSession::urlText, &HttpEngine::setUrl>();
// The parts are read from Url but written through HttpSession. If the setter were left out, the
// implied one would take its place and HttpSession would not hear of the change.
inline constexpr auto urlPath = text<&Url::path, &HttpSession::setUrlPath>();
inline constexpr auto urlPort = integer<&Url::port, &HttpSession::setUrlPort>();
inline constexpr auto urlScheme = text<&Url::scheme, &HttpSession::setUrlScheme>();
inline constexpr auto urlServer = text<&Url::server, &HttpSession::setUrlServer>();

// Authorization
inline constexpr auto authorization = text<&Authenticator::value, &Authenticator::supplyValue>();
inline constexpr auto authScheme = integer<&HttpSession::authScheme, &HttpSession::setAuthScheme>();
inline constexpr auto password = text<&Authenticator::password, &Authenticator::setPassword>();
inline constexpr auto user = text<&Authenticator::user, &Authenticator::setUser>();

// Cookies
inline constexpr IndexRule cookieIndex{.text = "Invalid cookie index (out of range)."};

// Each array built here takes its range from CookieJar::count: with 3 cookies the indexes 0 to 2
// are good, -1 and 3 are not. The setter defaults to readOnly instead of the implied one, so an
// array becomes writable only by naming a setter. The word template before indexed is needed
// because the type of text<getter, setter>() depends on the parameters.
template <auto getter, auto setter = readOnly>
inline constexpr auto cookieText = text<getter, setter>().template indexed<&CookieJar::count>(cookieIndex);

// Every bounds check of the cookie arrays calls count() afresh, so a count changed through this
// property applies to the next index.
inline constexpr auto cookieCount = integer<&CookieJar::count, &CookieJar::setCount>();
inline constexpr auto cookieDomain = cookieText<&CookieJar::domain>;
inline constexpr auto cookieExpiration = cookieText<&CookieJar::expiration>;
// An array's setter takes the index before the text; its two parameters are what make
// TypedProperty::set pass the index on.
inline constexpr auto cookieName = cookieText<&CookieJar::name, &CookieJar::setName>;
inline constexpr auto cookiePath = cookieText<&CookieJar::path>;
inline constexpr auto cookieValue = cookieText<&CookieJar::value, &CookieJar::setValue>;
// Only the text of cookieIndex is reused, since the rule differs: with 2 cookies, a Get at index 5
// succeeds and gives 0, the default quietNumber, which a host cannot tell from a cookie that is
// not secure.
inline constexpr auto cookieSecure =
    integer<&CookieJar::secure>().indexed<&CookieJar::count>({.text = cookieIndex.text, .quietGet = true});

// The connection and its proxy
inline constexpr auto connected = integer<&TcpConnection::isConnected, &HttpEngine::setConnected>();
inline constexpr auto idle = integer<&HttpEngine::isIdle>();
inline constexpr auto proxyAuthScheme = integer<&HttpSession::proxyAuthScheme, &HttpSession::setProxyAuthScheme>();
inline constexpr auto proxyAutoDetect = integer<&HttpProxy::autoDetect, &HttpSession::setProxyAutoDetect>();
inline constexpr auto proxyPassword = text<&HttpSession::proxyPassword, &HttpSession::setProxyPassword>();
inline constexpr auto proxyPort = integer<&HttpProxy::port>();
inline constexpr auto proxyServer = text<&HttpProxy::server>();
inline constexpr auto proxySsl = integer<&HttpProxy::ssl, &HttpEngine::setProxySsl>();
inline constexpr auto proxyUser = text<&HttpSession::proxyUser, &HttpSession::setProxyUser>();

// The response
inline constexpr auto localFile = text<&HttpSettings::localFile>();
inline constexpr auto parsedHeaderCount = integer<&HeaderList::count>();
// Without a rule of its own, a bad index makes Get fail, as quietGet is false, and leaves the
// error text alone.
inline constexpr auto parsedHeaderField = text<&HeaderList::name>().indexed<&HeaderList::count>();
inline constexpr auto parsedHeaderValue = text<&HeaderList::value>().indexed<&HeaderList::count>();
inline constexpr auto statusLine = text<&HttpResponse::statusLine, readOnly>();
// The length goes out beside the pointer, unless the host passed no place for it, and stops at
// INT_MAX for larger data.
inline constexpr auto transferredData = bytes<&HttpResponse::transferredData, readOnly>();
// The slot holds a pointer to the number, not the number itself: Set reads through it and takes
// null as 0, and Get points to a copy kept in the answer store.
inline constexpr auto transferredDataLimit = integer64<&HttpSettings::transferredDataLimit>();
inline constexpr auto transferredHeaders = text<&HttpResponse::transferredHeaders, readOnly>();

// Methods. DoEvents and Interrupt are the connection's.
inline constexpr auto addCookie = method<&CookieJar::add>();
inline constexpr auto get = method<&HttpEngine::request<HttpAction::Get>>();
inline constexpr auto head = method<&HttpEngine::request<HttpAction::Head>>();
inline constexpr auto post = method<&HttpEngine::request<HttpAction::Post>>();
inline constexpr auto put = method<&HttpEngine::request<HttpAction::Put>>();
// Called remove because delete is a keyword in C++.
inline constexpr auto remove = method<&HttpEngine::request<HttpAction::Delete>>();
inline constexpr auto reset = method<&HttpEngine::resetRequest>();

} // namespace corvane::http
