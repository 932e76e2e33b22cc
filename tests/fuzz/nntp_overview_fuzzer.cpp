// The input is a line of an NNTP overview (XOVER), a group list or a search. Each field reads back as the text between
// its tabs, and the fields and their tabs give the line again.
#include "components/news/nntp/nntp_lines.h"
#include "foundation/text/ascii.h"
#include "fuzz/fuzz.h"

#include <algorithm>

using namespace corvane;

CORVANE_FUZZ(input) {
    const OverviewLine overview = parseOverviewLine(input);
    const std::size_t tabs = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\t'));
    if (tabs >= 8) {
        std::string_view rest = input;
        for (int field = 0; field < 8; ++field)
            rest.remove_prefix(rest.find('\t') + 1);
        fuzz::require(overview.otherHeaders == rest, "the other headers are what follows the eighth tab");
        const std::string joined = concat({"\t", overview.subject, "\t", overview.from, "\t", overview.date, "\t",
                                           overview.messageId, "\t", overview.references, "\t"});
        fuzz::require(input.find(joined) != std::string_view::npos, "the text fields stand in the line in order");
    } else {
        fuzz::require(overview.otherHeaders.empty(), "a short line has no other headers");
    }
    const GroupLine group = parseGroupLine(input);
    fuzz::require(group.name.find(' ') == std::string::npos, "a group's name holds no blank");
    const SearchLine match = parseSearchLine(input);
    fuzz::require(input.ends_with(match.text), "the match is the end of the line");
    (void)narrowArticleNumber(overview.number);
    (void)parseGroupStatus(input);
}
