/*
 * Builds the overview lines of all articles once, with an index of where each starts, and answers
 * a range by copying one contiguous slice. answer picks the reply by the verb. Longer replies are
 * built in reply_ and returned as a view, which holds until the next command changes it; converse
 * sends each before it takes another.
 */
#include "peers/news_server.h"

#include "peers/sockets.h"

#include <charconv>

namespace corvane::bench {
namespace {

std::string overviewLine(int number) {
    const std::string text = std::to_string(number);
    // Number, subject, from, date, message id, references, bytes, lines, and one more header.
    return text + "\tRe: The timetable for week " + text + "\tAnn Example <ann@example.org>\t" +
           "Mon, 2 Feb 2026 10:00:00 +0000\t<" + text + "@example.org>\t<0@example.org>\t2048\t40\tXref: bench " +
           text + "\r\n";
}

std::string overviewLines(int articles) {
    std::string lines;
    for (int number = 1; number <= articles; ++number)
        lines += overviewLine(number);
    return lines;
}

/// Where each line starts, and then the end.
std::vector<std::size_t> lineStarts(std::string_view lines) {
    // For "a\nbc\n" this gives 0, 2 and 5: one start for each line, and the end of the text as the
    // last element.
    std::vector<std::size_t> starts{0};
    for (std::size_t end; (end = lines.find('\n', starts.back())) != std::string_view::npos;)
        starts.push_back(end + 1);
    return starts;
}

// Reads the leading digits, so "12x" gives 12. Text that starts with no digit, or a number too
// large for an int, leaves 0.
int numberIn(std::string_view text) {
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

} // namespace

// The order of the members matters: starts_ is computed from lines_, and server_ comes last
// because its thread may call converse at once.
NewsServer::NewsServer(int articles)
    : articles_(articles), lines_(overviewLines(articles)), starts_(lineStarts(lines_)),
      server_([this](int client) { converse(client); }) {}

void NewsServer::converse(int client) {
    sendBytes(client, "200 Ready\r\n");
    receiveLines(client, [&](std::string_view command) { sendBytes(client, answer(command)); });
}

std::string_view NewsServer::answer(std::string_view command) {
    const std::size_t blank = command.find(' ');
    const std::string_view verb = command.substr(0, blank);
    const std::string_view argument = blank == std::string_view::npos ? "" : command.substr(blank + 1);
    if (verb == "GROUP") {
        const std::string count = std::to_string(articles_);
        // The count, then the first and last article number, then the group as the client named
        // it: "211 100 1 100 bench.news" for 100 articles.
        reply_ = "211 " + count + " 1 " + count + ' ' + std::string(argument) + "\r\n";
        return reply_;
    }
    if (verb == "XOVER" || verb == "OVER")
        return overview(argument);
    if (verb == "QUIT")
        return "205 Bye\r\n";
    return "500 Unknown command\r\n";
}

/// "n-m" alone, which is all that the benchmark asks for.
std::string_view NewsServer::overview(std::string_view range) {
    const std::size_t dash = range.find('-');
    // Article numbers start at 1, so a missing or zero start is raised to it.
    const int first = std::max(1, numberIn(range.substr(0, dash)));
    const int last = dash == std::string_view::npos ? first : std::min(articles_, numberIn(range.substr(dash + 1)));
    reply_ = "224 Overview follows\r\n";
    // With 100 articles, "3-5" copies from starts_[2] up to starts_[5], which is where article 6
    // begins, and "90-200" stops at article 100. A range that ends before it starts gives the
    // status line and the closing dot alone.
    if (first <= last)
        reply_.append(lines_, starts_[first - 1], starts_[last] - starts_[first - 1]);
    reply_ += ".\r\n";
    return reply_;
}

} // namespace corvane::bench
