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

// echo.cpp
Figure echo();
Figure echoBesideIdle();
Figure serverMemory();

} // namespace corvane::bench
