/*
 * Checks that the date readers cope with any input, and that an accepted RFC 822 date survives
 * being written and read again.
 */
#include "foundation/dates/date_format.h"
#include "foundation/dates/rfc822_date.h"
#include "fuzz/fuzz.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    if (const std::optional<DateTime> compact = parseCompactDate(input))
        formatDate(input, *compact);

    const Result<std::int64_t> time = parseRfc822Date(input);
    if (time.failed())
        return;
    const DateTime local = localDateTime(*time);
    // The text names no zone, so it is compared with the local fields, not with time.
    const Result<std::int64_t> again = parseRfc822Date(formatDate("d MMM yyyy HH:mm:ss", local));
    const bool yearInRange = local.year >= 1900 && local.year <= 9999;
    fuzz::require(!yearInRange || (again.ok() && *again == secondsSinceEpoch(local)), "a written date reads back");
}
