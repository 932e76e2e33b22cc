/*
 * Binds SmppEngine to the exported C interface by means of constant tables that pair each public
 * property, method and event number with an engine member or a shared row. A call finds its row by
 * number and is converted and passed on to the engine; events go the other way, from the engine's
 * fire to the number the host knows. The tables hold no state, which lives in the engine.
 * SendCommand has a binding of its own because its answer is bytes with a length.
 */
#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "components/frame/export.h"
#include "components/messaging/smpp/smpp_engine.h"

#include <corvane/smpp.h>

namespace corvane {
namespace {

// Used with recipientCount as the bound. The engine's setRecipientType indexes its list without a
// check of its own, so the rows for recipients must keep such a rule.
inline constexpr IndexRule recipientIndex{.text = "Recipient index out of bounds."};
/// A bad index in Get of a recipient's type gives the component's own code.
inline constexpr IndexRule recipientTypeIndex{.text = recipientIndex.text, .getCode = CORVANE_ERR_RECIPIENT_INDEX};

/// SendCommand gives the answer's body as bytes, with its length, and also after a refusal.
struct SendCommandMethod {
    template <typename Engine>
    constexpr Method bind() const {
        // run reads two parameters and writes the third together with its length, so a call must
        // bring both arrays.
        return {.run = &run, .needsParams = true, .needsLengths = true};
    }

    // Slot 0 is the command, slot 1 the body, and slot 2 takes the answer on the way back.
    static Status run(EngineBase& base, const MethodCall& call) {
        // The cast is unchecked: it holds because this method stands only in the table whose
        // Engine is SmppEngine.
        auto& engine = static_cast<SmppEngine&>(base);
        const int command = slot::toNumber<int>(call.params[0]);
        const Argument<Bytes> body(call, 1);
        std::string response;
        // The outcome is held back until the answer is stored, so that the host can read what
        // arrived even when the call failed.
        const Status outcome = engine.sendCommand(command, body.value().data, response);
        // The host receives a bare pointer, so the text must outlive this function: it is moved
        // into the call's answers, and the pointer is taken from the kept string, not from the
        // local one.
        const std::string& kept = call.answers.keep(call.number, 0, std::move(response));
        call.params[2] = slot::fromPointer(kept.c_str());
        // The answer may contain zero bytes, so its length cannot be found from the pointer alone.
        call.lengths[2] = slot::lengthOf(kept);
        return outcome;
    }
};

// The description CORVANE_EXPORT_COMPONENT works from: the engine type and its three tables.
struct SmppComponent {
    using Engine = SmppEngine;

    // Rows with a getter and a setter go through the engine's checks, so a password is refused
    // while the session is bound. Protocol, ScheduledDelivery and MessageExpiration name data
    // members instead and take a value unchecked; the engine looks at it when it is used, as
    // chosenProtocol does with the protocol. The firewall, connection, tls and certificate rows
    // are shared definitions from the common headers.
    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_SMPPS_PROP_CONNECTED, integer<&SmppEngine::isBound>()},
        {CORVANE_SMPPS_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_SMPPS_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_SMPPS_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_SMPPS_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_SMPPS_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_SMPPS_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_SMPPS_PROP_IDLE, integer<&SmppEngine::isIdle>()},
        {CORVANE_SMPPS_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_SMPPS_PROP_MESSAGE_EXPIRATION, text<&SmppEngine::messageExpiration>()},
        {CORVANE_SMPPS_PROP_MESSAGE_ID, text<&SmppEngine::messageId>()},
        {CORVANE_SMPPS_PROP_MESSAGE_PRIORITY, integer<&SmppEngine::messagePriority, &SmppEngine::setMessagePriority>()},
        {CORVANE_SMPPS_PROP_PASSWORD, text<&SmppEngine::password, &SmppEngine::setPassword>()},
        {CORVANE_SMPPS_PROP_PROTOCOL, integer<&SmppEngine::protocol>()},
        {CORVANE_SMPPS_PROP_RECIPIENT_COUNT, integer<&SmppEngine::recipientCount, &SmppEngine::setRecipientCount>()},
        {CORVANE_SMPPS_PROP_RECIPIENT_ADDRESS,
         text<&SmppEngine::recipientAddress, &SmppEngine::setRecipientAddress>().indexed<&SmppEngine::recipientCount>(
             recipientIndex)},
        {CORVANE_SMPPS_PROP_RECIPIENT_TYPE,
         integer<&SmppEngine::recipientType, &SmppEngine::setRecipientType>().indexed<&SmppEngine::recipientCount>(
             recipientTypeIndex)},
        {CORVANE_SMPPS_PROP_SCHEDULED_DELIVERY, text<&SmppEngine::scheduledDelivery>()},
        {CORVANE_SMPPS_PROP_SENDER_ADDRESS, text<&SmppEngine::senderAddress, &SmppEngine::setSenderAddress>()},
        {CORVANE_SMPPS_PROP_SERVICE_TYPE, integer<&SmppEngine::serviceType, &SmppEngine::setServiceType>()},
        {CORVANE_SMPPS_PROP_REMOTE_PORT, connection::remotePort},
        {CORVANE_SMPPS_PROP_REMOTE_HOST, connection::remoteHost},
        {CORVANE_SMPPS_PROP_SMPP_VERSION, integer<&SmppEngine::smppVersion, &SmppEngine::setSmppVersion>()},
        {CORVANE_SMPPS_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_SMPPS_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_SMPPS_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_SMPPS_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_SMPPS_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_SMPPS_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_SMPPS_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_SMPPS_PROP_SSL_START_MODE, tls::startMode},
        {CORVANE_SMPPS_PROP_SYSTEM_TYPE, text<&SmppEngine::systemType, &SmppEngine::setSystemType>()},
        {CORVANE_SMPPS_PROP_TIMEOUT, connection::timeout},
        {CORVANE_SMPPS_PROP_USER_ID, text<&SmppEngine::userId, &SmppEngine::setUserId>()},
    };

    // Some public names differ from the engine's: Connect also binds or logs in, Disconnect also
    // unbinds or logs out, and SendData leads to sendDataMessage, not to the sendData that writes
    // raw bytes.
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_SMPPS_METHOD_ADD_RECIPIENT, method<&SmppEngine::addRecipient>()},
        {CORVANE_SMPPS_METHOD_CANCEL_MESSAGE, method<&SmppEngine::cancelMessage>()},
        {CORVANE_SMPPS_METHOD_CHECK_LINK, method<&SmppEngine::checkLink>()},
        {CORVANE_SMPPS_METHOD_CHECK_MESSAGE_STATUS, method<&SmppEngine::checkMessageStatus>()},
        {CORVANE_SMPPS_METHOD_CONFIG, configMethod},
        {CORVANE_SMPPS_METHOD_CONNECT, method<&SmppEngine::connectAndBind>()},
        {CORVANE_SMPPS_METHOD_DISCONNECT, method<&SmppEngine::disconnectSession>()},
        {CORVANE_SMPPS_METHOD_DO_EVENTS, method<&SmppEngine::doEvents>()},
        {CORVANE_SMPPS_METHOD_INTERRUPT, method<&SmppEngine::interruptSession>()},
        {CORVANE_SMPPS_METHOD_REPLACE_MESSAGE, method<&SmppEngine::replaceMessage>()},
        {CORVANE_SMPPS_METHOD_SEND_COMMAND, SendCommandMethod{}},
        {CORVANE_SMPPS_METHOD_SEND_DATA, method<&SmppEngine::sendDataMessage>()},
        {CORVANE_SMPPS_METHOD_SEND_MESSAGE, method<&SmppEngine::sendMessage>()},
    };

    // An event the engine fires needs its row here to have a public number, so a new one must be
    // added in both places.
    static constexpr EventRow events[] = {
        {CORVANE_SMPPS_EVENT_CONNECTED, Event::Connected},
        {CORVANE_SMPPS_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_SMPPS_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_SMPPS_EVENT_ERROR, Event::Error},
        {CORVANE_SMPPS_EVENT_MESSAGE_IN, Event::MessageIn},
        {CORVANE_SMPPS_EVENT_MESSAGE_STATUS, Event::MessageStatus},
        {CORVANE_SMPPS_EVENT_PDU_TRACE, Event::PduTrace},
        {CORVANE_SMPPS_EVENT_READY_TO_SEND, Event::ReadyToSend},
        {CORVANE_SMPPS_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_SMPPS_EVENT_SSL_STATUS, Event::SslStatus},
    };

    static constexpr bool recordsBadIndexOnSet = true;
};

} // namespace

CORVANE_EXPORT_COMPONENT(SMPPS, SmppComponent)

} // namespace corvane
