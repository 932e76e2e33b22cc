// The engine of NNTPS: groups, overviews and searches as records, an article's headers and body as fields and
// events, and the post of an article built from the same fields. One action runs at a time.
#pragma once

#include "components/news/nntp/nntp_client.h"
#include "components/news/nntp/nntp_lines.h"
#include "transport/protocols/header_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

class FileSender;

class NntpEngine final : public NntpClient {
public:
    NntpEngine();

    // The actions.
    Status connect();
    Status quit();
    /// Switching it off closes the connection at once, without QUIT.
    Status setConnected(bool on);
    Status listGroups();
    Status listNewGroups();
    Status fetchOverview();
    Status search();
    Status retrieveArticle();
    Status retrieveHeaders();
    Status retrieveBody();
    Status postArticle();
    Status clearArticleFields();
    Status runCommand(std::string text);
    /// Runs GROUP unless the group is empty; a refusal forgets the group.
    Status setCurrentGroup(std::string group);
    const std::string& currentGroup() const { return currentGroup_; }

    const std::string& currentArticle() const { return currentArticle_; }
    void setCurrentArticle(std::string article);
    /// Fetched with HEAD, or BODY, while connected and CURRENT_ARTICLE is set; otherwise what is there.
    const std::string& articleHeaders();
    const std::string& articleText();
    void setArticleText(std::string text) { articleText_ = std::move(text); }

    // The headers of a post are kept as they are sent: encoded and folded.
    Status setFrom(std::string text);
    Status setReplyTo(std::string text);
    Status setSubject(std::string text);
    Status setOrganization(std::string text);
    Status setReferences(std::string text);
    Status setNewsgroups(std::string text);

    int articleCount() const { return narrowArticleNumber(groupCount_); }
    int firstArticle() const { return narrowArticleNumber(groupFirst_); }
    int lastArticle() const { return narrowArticleNumber(groupLast_); }

    const std::vector<GroupLine>& groups() const { return groups_; }
    const std::vector<OverviewLine>& overviews() const { return overviews_; }
    const HeaderList& headers() const { return headers_; }

    std::string fromText;
    std::string replyToText;
    std::string subjectText;
    std::string organizationText;
    std::string referencesText;
    std::string newsgroupsText;
    std::string dateText;
    std::string messageIdText;
    std::string otherHeaders;
    std::string articleFile;
    std::string localFile;
    std::string newGroupsSince = "000101 000000";
    std::string overviewRange = "-";
    std::string searchHeader;
    std::string searchRange = "-";
    std::string searchPattern;
    int maxLines = 0;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

private:
    enum class Lists { Headers, GroupsAndOverviews, Overviews, None };

    template <typename Work>
    Status performAction(Lists emptied, Work work, OwedReply owed = OwedReply::Settle);
    Status ensureSession();
    void resetArticleFields();
    Status selectGroup();
    Status receiveArticle(bool withHeaders);
    Status receiveLines(void (NntpEngine::*handle)(std::string_view line));
    void takeArticlePiece(const DotTerminatedReader::Piece& piece);
    void takeHeaderLine(std::string_view line);
    void takeWellKnownHeader();
    void takeBodyPiece(std::string_view data, bool endOfLine);
    void takeGroupLine(std::string_view line);
    void takeOverviewLine(std::string_view line);
    void takeSearchLine(std::string_view line);
    Status sendArticle(FileSender* file);

    std::string currentGroup_;
    std::string currentArticle_;
    std::string headersText_;
    std::string articleText_;
    HeaderList headers_;
    std::vector<GroupLine> groups_;
    std::vector<OverviewLine> overviews_;
    /// The line that pieces are gathered into.
    std::string line_;
    std::int64_t groupCount_ = 0;
    std::int64_t groupFirst_ = 0;
    std::int64_t groupLast_ = 0;
    // The full numbers of the line whose event is running; 0 outside it.
    std::int64_t groupListFirst_ = 0;
    std::int64_t groupListLast_ = 0;
    std::int64_t overviewNumber_ = 0;
    std::int64_t overviewSize_ = 0;
    std::int64_t overviewLines_ = 0;
    std::int64_t searchNumber_ = 0;
    /// Octets of the article so far: each line's length, and 2 for its line end.
    std::int64_t receivedBytes_ = 0;
    int bodyLineCount_ = 0;
    int maxHeaderLength_ = 80;
    int groupInfoLimit_ = -1;
    int articleInfoLimit_ = -1;
    bool inHeaders_ = false;
    bool inBody_ = false;
    bool bodyIsJis_ = false;
    bool decodeContinuation_ = false;
    bool keepHeadersText_ = false;
    bool keepBodyText_ = false;
};

} // namespace corvane
