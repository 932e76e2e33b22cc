// corvane_bench [--list | CASE...]: runs the named cases, or all. Fails when one breaks or misses its limit.
#include "cases/cases.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace corvane::bench {
namespace {

// The limit is in the unit of the figure that measure returns, such as a ratio from timeRatio or
// MiB from memoryGrowth, so the limits of two cases need not be comparable.
struct Case {
    const char* name;
    Figure (*measure)();
    double limit;
    const char* description;
};

// Cases run in the order of this table, whatever the order on the command line. Names are compared
// in full, so "get" does not also choose "get-tls".
constexpr Case cases[] = {
    {"get", plainGets, 1.0, "1 KiB GETs on a kept connection, against libcurl"},
    {"get-tls", tlsGets, 1.0, "the same over TLS"},
    {"new-object", newObjectGets, 1.0, "a new object making one TLS GET, against libcurl"},
    {"download", plainDownload, 1.1, "a 256 MiB download, against libcurl"},
    {"download-tls", tlsDownload, 1.25, "the same over TLS"},
    {"mail", smallMails, 1.0, "200 small mails on one connection, against libcurl"},
    {"xml", xmlTree, 1.2, "GET and tree of 100,000 elements, against libcurl feeding expat"},
    {"json", jsonTree, 2.0, "the tree of 100,000 objects, against RapidJSON's document"},
    {"echo", echo, 1.3, "echo round trips, against a bare epoll server"},
    {"echo-idle", echoBesideIdle, 1.2, "the same beside 10,000 idle connections, against none"},
    {"soap", soapCalls, 1.1, "1,000 SOAP calls on a kept connection, against libcurl feeding expat"},
    {"soap-large", soapAnswerGrowth, 1.3, "a SOAP answer of 10 MB, against two of 5 MB"},
    {"propfind", propfindListing, 1.5, "a listing of 10,000 members, against libcurl feeding expat"},
    {"calendar-query", calendarQueryGrowth, 1.3, "a calendar-query of 10,000 events, against two of 5,000"},
    {"pop", popRetrievals, 1.0, "1,000 messages of 4 KiB retrieved on one connection, against libcurl"},
    {"imap", imapFetches, 1.0, "the same fetched over IMAP"},
    {"imap-search", imapSearch, 1.3, "a search that finds 200,000 UIDs, against twice one that finds 100,000"},
    {"imap-mailbox", imapMailbox, 1.3, "the information of 200,000 messages, against twice that of 100,000"},
    {"xmpp-messages", xmppMessages, 1.2, "10,000 messages through prosody, against a raw TLS client"},
    {"xmpp-roster", xmppRoster, 1.3, "a roster of 10,000 contacts, against ten of 1,000"},
    {"ldap-search", ldapSearch, 1.0, "a search of 20,000 entries, against libldap"},
    {"ldap-search-paged", ldapPagedSearch, 1.0, "the same in pages of 1,000, against libldap"},
    {"smpp-submit", smppSubmissions, 1.2, "10,000 submit_sm over one bind, against a raw client"},
    {"smpp-deliver", smppDeliveries, 1.3, "20,000 deliver_sm received, against twice 10,000"},
    {"ftp-download", ftpDownload, 1.0, "a 256 MiB FTP download, against libcurl"},
    {"ftp-upload", ftpUpload, 1.0, "a 256 MiB FTP upload, against libcurl"},
    {"ftp-download-tls", ftpTlsDownload, 1.0, "the same download over explicit TLS"},
    {"ftp-upload-tls", ftpTlsUpload, 1.0, "the same upload over explicit TLS"},
    {"nntp-overview", newsOverview, 1.3, "an overview of 100,000 articles, against ten of 10,000"},
    {"rss", rssFeed, 1.0, "an RSS feed of 10 MB read into the model, against libcurl feeding expat"},
    {"atom", atomFeed, 1.0, "an Atom feed of 10 MB read into the model, against libcurl feeding expat"},
    {"odata", odataFeed, 1.2, "an OData feed of 10,000 entries read into the entries, against libcurl feeding expat"},
    {"rss-write", rssWriteGrowth, 1.3, "a changed RSS feed of 20,000 items built, against two of 10,000"},
    {"odata-paging", odataPagingGrowth, 1.3, "paging through 100,000 OData entries, against twice through 50,000"},
    {"download-memory", downloadMemory, 8, "the memory that a 1 GiB download to a file takes"},
    {"upload-memory", uploadMemory, 8, "the memory that the upload of a 1 GiB file takes"},
    {"attachment-memory", attachmentMemory, 16, "the memory that a mail with a 1 GiB attachment takes"},
    {"odata-paging-memory", odataPagingMemory, 24, "the memory that paging through 100,000 OData entries takes"},
    {"webdav-memory", webdavMemory, 16, "the memory that a WebDAV PUT and GET of a 1 GiB file take"},
    {"server-memory", serverMemory, 8, "the memory that 5,000 clients with bursts of 64 KiB leave in a server"},
    {"json-memory", jsonMemory, 3, "the memory that the tree of a 100 MiB JSON document takes, over its size"},
    {"xml-memory", xmlMemory, 3, "the memory that the tree of a 100 MiB XML document takes, over its size"},
    {"rss-memory", rssMemory, 3, "the memory that reading an RSS feed of 10 MB into the model takes, over its size"},
    {"atom-memory", atomMemory, 3, "the memory that reading an Atom feed of 10 MB into the model takes, over its size"},
    {"imap-memory", imapMemory, 16, "the memory that retrieving a 1 GiB message to a file takes"},
    {"xmpp-file-memory", xmppFileMemory, 16, "the memory that a 1 GiB file transfer through prosody takes"},
    {"ftp-memory", ftpMemory, 16, "the memory that an FTP upload and download of 1 GiB files take"},
    {"ftp-memory-z", ftpCompressedMemory, 16, "the same, compressed (MODE Z)"},
};

// Runs in the child process. A missed limit and an exception both give false, and only the printed
// line tells them apart.
bool report(const Case& chosen) {
    try {
        const Figure figure = chosen.measure();
        // A figure equal to the limit holds. The comparison uses the unrounded value, so 1.004
        // against 1.0 is printed as 1.00 and still missed. A ratio that is not a number compares
        // false and is missed too.
        const bool holds = figure.value <= chosen.limit;
        std::printf("%-18s %6.2f %6.2f  %-6s  %s\n", chosen.name, figure.value, chosen.limit, holds ? "ok" : "MISSED",
                    figure.details.c_str());
        return holds;
    } catch (const std::exception& failure) {
        // Only standard exceptions end here. Anything else thrown terminates the child, and the
        // parent then reports a crash.
        std::printf("%-18s failed: %s\n", chosen.name, failure.what());
        return false;
    }
}

/// In a process of its own, a case inherits neither the heap nor the peak memory of the one before.
bool reportApart(const Case& chosen) {
    // The child gets a copy of whatever is still in the buffer and would print it a second time
    // when it exits, which shows once the output goes to a file or a pipe.
    std::fflush(stdout);
    // The parent waits for this child before it starts another, so cases never compete with each
    // other for the processor.
    const pid_t child = fork();
    // The child must end here: if it returned, it would go on with the loop in run and start the
    // remaining cases itself. std::exit also flushes its line of the report, which _exit would not
    // do.
    if (child == 0)
        std::exit(report(chosen) ? EXIT_SUCCESS : EXIT_FAILURE);

    int status = 0;
    // The order matters. When fork fails, child is -1, and waitpid would take that to mean any
    // child. A child that a signal killed makes WIFEXITED false, so it counts as not ended
    // properly, as does a failed fork.
    const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status);
    if (!ended)
        std::printf("%-18s crashed\n", chosen.name);
    // The exit status has a meaning only if the child ended by itself, hence the test of ended
    // first.
    return ended && WEXITSTATUS(status) == EXIT_SUCCESS;
}

void listCases() {
    for (const Case& each : cases)
        std::printf("%-18s %s\n", each.name, each.description);
}

bool run(const std::vector<std::string_view>& names) {
    // All names are checked before the first case starts, so a misspelt last name does not come to
    // light only after the others have run.
    for (const std::string_view name : names) {
        // The projection compares each case's name with a string_view, and so by its characters
        // and not by its address.
        if (std::ranges::find(cases, name, &Case::name) == std::end(cases)) {
            // Printing data() with %s needs a terminating zero, which a view need not have. These
            // do, because main makes each from a whole argument.
            std::fprintf(stderr, "There is no case \"%s\"; --list shows them.\n", name.data());
            return false;
        }
    }

    // The widths match those that report prints with, so a change to one needs the other.
    std::printf("%-18s %6s %6s\n", "case", "figure", "limit");
    // Below, reportApart stands to the left of &&, so it is called even after a case has failed.
    // The other way round, the first failure would skip the rest.
    bool allHold = true;
    // No names choose every case. The loop goes over the table and not over the names, so a name
    // given twice runs its case once.
    for (const Case& each : cases)
        if (names.empty() || std::ranges::find(names, each.name) != names.end())
            allHold = reportApart(each) && allHold;
    return allHold;
}

} // namespace
} // namespace corvane::bench

// The exit status is a failure if a name is unknown, or if a case breaks or misses its limit, so a
// script can rely on it.
int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // --list counts only as the sole argument. Beside others it goes to run as a name, and is
    // turned down there because no case is called that.
    if (arguments.size() == 1 && arguments.front() == "--list") {
        corvane::bench::listCases();
        return EXIT_SUCCESS;
    }
    return corvane::bench::run(arguments) ? EXIT_SUCCESS : EXIT_FAILURE;
}
