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

// documents.cpp
Figure xmlTree();
Figure jsonTree();

// services.cpp
Figure soapCalls();
Figure soapAnswerGrowth();

// feeds.cpp
Figure rssFeed();
Figure atomFeed();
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

} // namespace corvane::bench
