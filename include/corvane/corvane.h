/** Every component of Corvane. A host that uses few can include their own headers instead. */
#ifndef CORVANE_H
#define CORVANE_H

#include <corvane/atom.h>
#include <corvane/caldav.h>
#include <corvane/cert_manager.h>
#include <corvane/certificates.h>
#include <corvane/common.h>
#include <corvane/connections.h>
#include <corvane/documents.h>
#include <corvane/file_mailer.h>
#include <corvane/file_upload.h>
#include <corvane/form_post.h>
#include <corvane/ftp.h>
#include <corvane/html_mailer.h>
#include <corvane/http.h>
#include <corvane/https.h>
#include <corvane/imap.h>
#include <corvane/json.h>
#include <corvane/ldap.h>
#include <corvane/mail.h>
#include <corvane/nntp.h>
#include <corvane/oauth.h>
#include <corvane/odata.h>
#include <corvane/pop.h>
#include <corvane/rest.h>
#include <corvane/rss.h>
#include <corvane/smpp.h>
#include <corvane/smtp.h>
#include <corvane/snpp.h>
#include <corvane/soap.h>
#include <corvane/tcp_client.h>
#include <corvane/tcp_server.h>
#include <corvane/telnet.h>
#include <corvane/webdav.h>
#include <corvane/xmpp.h>

#endif
