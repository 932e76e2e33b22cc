// The lines of NNTP's multi-line answers, each on its own: a group of LIST or NEWGROUPS (RFC 3977 section 7.6.3), an
// overview line of XOVER (RFC 2980 section 2.8), a match of XPAT (RFC 2980 section 2.9), and the numbers of a GROUP
// reply (RFC 3977 section 6.1.1). Missing fields read as empty, and numbers as 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

/// An article number as the int properties and events show it: -1 when it does not fit 0 to 2^31 - 1.
int narrowArticleNumber(std::int64_t number);

/// "name last first flag".
struct GroupLine {
    std::string name;
    std::int64_t first = 0;
    std::int64_t last = 0;
    /// The flag begins with "y" or "Y".
    bool canPost = false;
};
GroupLine parseGroupLine(std::string_view line);

/// Tab-separated: number, subject, from, date, message id, references, size, lines, and whatever follows.
struct OverviewLine {
    std::int64_t number = 0;
    std::string subject;
    std::string from;
    std::string date;
    std::string messageId;
    std::string references;
    std::int64_t size = 0;
    std::int64_t lines = 0;
    /// Everything after the eighth tab, further tabs included.
    std::string otherHeaders;
};
OverviewLine parseOverviewLine(std::string_view line);

/// "number text".
struct SearchLine {
    std::int64_t number = 0;
    std::string text;
};
SearchLine parseSearchLine(std::string_view line);

/// "211 count first last group".
struct GroupStatus {
    std::int64_t count = 0;
    std::int64_t first = 0;
    std::int64_t last = 0;
};
GroupStatus parseGroupStatus(std::string_view reply);

} // namespace corvane
