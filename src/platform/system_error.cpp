/*
 * Maps Linux errno values to the numbering that hosts see, and finds the text for a host code by
 * going the other way. Both directions scan the same table on opposite columns and then fall back
 * on the range where the two numberings agree. The table has to be searched first, because the
 * number 11 lies inside that range and means something different on each side.
 */
#include "platform/system_error.h"

#include <corvane/errors.h>

#include <cerrno>
#include <cstring>

namespace corvane {
namespace {

struct Translation {
    int errnoValue;
    int code;
};

// On Linux 11 is EAGAIN, while a host reads 11 as EDEADLK. These rows therefore overrule
// isCommonNumber in both directions.
constexpr Translation translations[] = {
    {EDEADLK, 11},
    {EAGAIN, CORVANE_ERR_WOULD_BLOCK},
    {EINPROGRESS, CORVANE_ERR_IN_PROGRESS},
    {EALREADY, 37},
    {ENOTSOCK, 38},
    {EDESTADDRREQ, 39},
    {EMSGSIZE, 40},
    {EPROTOTYPE, 41},
    {ENOPROTOOPT, 42},
    {EPROTONOSUPPORT, 43},
    {ESOCKTNOSUPPORT, 44},
    {EOPNOTSUPP, 45},
    {EPFNOSUPPORT, 46},
    {EAFNOSUPPORT, 47},
    {EADDRINUSE, CORVANE_ERR_ADDRESS_IN_USE},
    {EADDRNOTAVAIL, CORVANE_ERR_ADDRESS_NOT_AVAILABLE},
    {ENETDOWN, 50},
    {ENETUNREACH, CORVANE_ERR_NETWORK_UNREACHABLE},
    {ENETRESET, 52},
    {ECONNABORTED, CORVANE_ERR_CONNECTION_ABORTED},
    {ECONNRESET, CORVANE_ERR_CONNECTION_RESET},
    {ENOBUFS, 55},
    {EISCONN, 56},
    {ENOTCONN, CORVANE_ERR_NOT_CONNECTED},
    {ESHUTDOWN, 58},
    {ETOOMANYREFS, 59},
    {ETIMEDOUT, CORVANE_ERR_TIMED_OUT},
    {ECONNREFUSED, CORVANE_ERR_CONNECTION_REFUSED},
    {ELOOP, 62},
    {ENAMETOOLONG, 63},
    {EHOSTDOWN, 64},
    {EHOSTUNREACH, CORVANE_ERR_HOST_UNREACHABLE},
    {ENOTEMPTY, 66},
    {EUSERS, 68},
    {EDQUOT, 69},
    {ESTALE, 70},
    {ENOLCK, 77},
    {ENOSYS, 78},
    {EOVERFLOW, 84},
    {ECANCELED, 89},
    {EILSEQ, 92},
};

/// Both numberings agree on these, except where the table says otherwise.
constexpr bool isCommonNumber(int number) {
    return number >= 0 && number <= ERANGE;
}

// Null when the code has no text. A code of 11 finds the EDEADLK row here, where
// strerrordesc_np(11) would describe EAGAIN.
const char* systemText(int code) {
    for (const Translation& translation : translations)
        if (translation.code == code)
            return strerrordesc_np(translation.errnoValue);
    return isCommonNumber(code) ? strerrordesc_np(code) : nullptr;
}

} // namespace

int codeFromErrno(int errnoValue) {
    for (const Translation& translation : translations)
        if (translation.errnoValue == errnoValue)
            return translation.code;
    // A larger errno value without a row must not pass through, as hosts could read that number as
    // another error.
    return isCommonNumber(errnoValue) ? errnoValue : CORVANE_ERR_IO;
}

std::string describeCode(int code) {
    const std::string number = std::to_string(code);
    const char* text = systemText(code);
    // A code that has no row and lies outside the common range, such as -1, gives "[-1] Unknown
    // error -1".
    return "[" + number + "] " + (text ? text : "Unknown error " + number);
}

} // namespace corvane
