#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "components/files/ftp/ftp_engine.h"
#include "components/frame/export.h"

#include <corvane/ftp.h>

namespace corvane {
namespace {

std::size_t entryCount(FtpEngine& engine) {
    return engine.entryCount();
}

template <auto member>
const ValueOf<member>& entryField(FtpEngine& engine, int index) {
    return engine.entries()[index].*member;
}

constexpr IndexRule entryRule{.text = "Invalid index (EntryIndex)."};
constexpr IndexRule quietEntryRule{.quietGet = true, .quietText = "Invalid index (EntryIndex)."};

struct FtpComponent {
    using Engine = FtpEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_FTP_PROP_ACCOUNT, text<&FtpEngine::account>()},
        {CORVANE_FTP_PROP_COMMAND, text<writeOnly, &FtpEngine::runCommand>()},
        {CORVANE_FTP_PROP_CONNECTED, integer<&TcpConnection::isConnected, &FtpEngine::setConnected>()},
        {CORVANE_FTP_PROP_DIR_ENTRY_COUNT, integer<&entryCount>()},
        {CORVANE_FTP_PROP_DIR_ENTRY_TEXT, text<&entryField<&DirEntry::line>>().indexed<&entryCount>(entryRule)},
        {CORVANE_FTP_PROP_DIR_ENTRY_FILE_NAME, text<&entryField<&DirEntry::name>>().indexed<&entryCount>(entryRule)},
        {CORVANE_FTP_PROP_DIR_ENTRY_FILE_SIZE,
         integer64<&entryField<&DirEntry::size>>().indexed<&entryCount>(quietEntryRule)},
        {CORVANE_FTP_PROP_DIR_ENTRY_FILE_TIME, text<&entryField<&DirEntry::time>>().indexed<&entryCount>(entryRule)},
        {CORVANE_FTP_PROP_DIR_ENTRY_IS_DIR,
         integer<&entryField<&DirEntry::isDirectory>>().indexed<&entryCount>(quietEntryRule)},
        {CORVANE_FTP_PROP_FILE_EXISTS, integer<&FtpEngine::fileExists>()},
        {CORVANE_FTP_PROP_FILE_SIZE, integer64<&FtpEngine::fileSize>()},
        {CORVANE_FTP_PROP_FILE_TIME, text<&FtpEngine::fileTime>()},
        {CORVANE_FTP_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_FTP_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_FTP_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_FTP_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_FTP_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_FTP_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_FTP_PROP_IDLE, integer<&LineClient::isIdle>()},
        {CORVANE_FTP_PROP_LAST_REPLY, text<&FtpEngine::lastReply>()},
        {CORVANE_FTP_PROP_LOCAL_FILE, text<&FtpEngine::localFile>().unfoldedOnly()},
        {CORVANE_FTP_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_FTP_PROP_OVERWRITE, integer<&FtpEngine::overwrite>()},
        {CORVANE_FTP_PROP_PASSIVE, integer<&FtpEngine::passive>()},
        {CORVANE_FTP_PROP_PASSWORD, text<&FtpEngine::password>()},
        {CORVANE_FTP_PROP_REMOTE_FILE, text<&FtpEngine::remoteFile>()},
        {CORVANE_FTP_PROP_REMOTE_HOST, connection::remoteHost},
        {CORVANE_FTP_PROP_REMOTE_PATH, text<&FtpEngine::remotePath, &FtpEngine::setRemotePath>()},
        {CORVANE_FTP_PROP_REMOTE_PORT, connection::remotePort},
        {CORVANE_FTP_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_FTP_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_FTP_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_FTP_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_FTP_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_FTP_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_FTP_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_FTP_PROP_SSL_START_MODE, tls::startMode},
        {CORVANE_FTP_PROP_START_BYTE, text<&FtpEngine::startByte>()},
        {CORVANE_FTP_PROP_TIMEOUT, connection::timeout},
        {CORVANE_FTP_PROP_TRANSFER_MODE, integer<&FtpEngine::transferMode, &FtpEngine::setTransferMode>()},
        {CORVANE_FTP_PROP_USER, text<&FtpEngine::user>()},
    };

    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_FTP_METHOD_ABORT, method<&FtpEngine::abort>()},
        {CORVANE_FTP_METHOD_APPEND, method<&FtpEngine::append>()},
        {CORVANE_FTP_METHOD_CONFIG, configMethod},
        {CORVANE_FTP_METHOD_DELETE_FILE, method<&FtpEngine::deleteFile>()},
        {CORVANE_FTP_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_FTP_METHOD_DOWNLOAD, method<&FtpEngine::download>()},
        {CORVANE_FTP_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_FTP_METHOD_LIST_DIRECTORY, method<&FtpEngine::listDirectory>()},
        {CORVANE_FTP_METHOD_LIST_DIRECTORY_LONG, method<&FtpEngine::listDirectoryLong>()},
        {CORVANE_FTP_METHOD_LOGOFF, method<&FtpEngine::logoff>()},
        {CORVANE_FTP_METHOD_LOGON, method<&FtpEngine::logon>()},
        {CORVANE_FTP_METHOD_MAKE_DIRECTORY, method<&FtpEngine::makeDirectory>()},
        {CORVANE_FTP_METHOD_REMOVE_DIRECTORY, method<&FtpEngine::removeDirectory>()},
        {CORVANE_FTP_METHOD_RENAME_FILE, method<&FtpEngine::renameFile>()},
        {CORVANE_FTP_METHOD_STORE_UNIQUE, method<&FtpEngine::storeUnique>()},
        {CORVANE_FTP_METHOD_UPLOAD, method<&FtpEngine::upload>()},
    };

    static constexpr EventRow events[] = {
        {CORVANE_FTP_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_FTP_EVENT_DIR_ENTRY, Event::DirEntry},
        {CORVANE_FTP_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_FTP_EVENT_ERROR, Event::Error},
        {CORVANE_FTP_EVENT_PROTOCOL_TRACE, Event::ProtocolTrace},
        {CORVANE_FTP_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_FTP_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_FTP_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_FTP_EVENT_TRANSFER, Event::Transfer},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(FTPS, FtpComponent)

} // namespace corvane
