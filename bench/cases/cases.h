// The cases. Each sets its scene and ends in timeRatio(), memoryGrowth() or heapGrowth(); main.cpp gives it a name
// and a limit.
#pragma once

#include "harness/measure.h"

namespace corvane::bench {

// http.cpp
Figure plainGets();
Figure tlsGets();
Figure newObjectGets();
Figure plainDownload();
Figure tlsDownload();
Figure downloadMemory();
Figure uploadMemory();

// mail.cpp
Figure smallMails();
Figure attachmentMemory();

// mailbox.cpp
Figure popRetrievals();
Figure imapFetches();
Figure imapSearch();
Figure imapMailbox();
Figure imapMemory();
// ftp.cpp
Figure ftpDownload();
Figure ftpUpload();
Figure ftpTlsDownload();
Figure ftpTlsUpload();
Figure ftpMemory();
Figure ftpCompressedMemory();

// news.cpp
Figure newsOverview();

// documents.cpp
Figure xmlTree();
Figure jsonTree();
Figure jsonMemory();
Figure xmlMemory();

// services.cpp
Figure soapCalls();
Figure soapAnswerGrowth();

// feeds.cpp
Figure rssFeed();
Figure atomFeed();
Figure rssMemory();
Figure atomMemory();
Figure odataFeed();
Figure rssWriteGrowth();
Figure odataPagingGrowth();
Figure odataPagingMemory();

// dav.cpp
Figure propfindListing();
Figure calendarQueryGrowth();
Figure webdavMemory();

// echo.cpp
Figure echo();
Figure echoBesideIdle();
Figure serverMemory();

// xmpp.cpp
Figure xmppMessages();
Figure xmppRoster();
Figure xmppFileMemory();
// directory.cpp
Figure ldapSearch();
Figure ldapPagedSearch();

// sms.cpp
Figure smppSubmissions();
Figure smppDeliveries();

} // namespace corvane::bench
