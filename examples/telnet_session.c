/* Connects to a Telnet server, refuses every option that it asks for, and prints what it sends until it closes.
 *
 *     telnet_session host.example.org 992 0
 *
 * The third argument is a corvane_ssl_start_mode: 0 for TLS from the first byte, 3 for none (port 23).
 */
#include <corvane/telnet.h>

#include <stdio.h>
#include <stdlib.h>

struct Session {
    void* telnet;
    int closed;
};

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    struct Session* session = context;
    (void)count;
    switch (event) {
    case CORVANE_TELNET_EVENT_DATA_IN:
        fwrite(params[0], 1, (size_t)lengths[0], stdout);
        break;
    case CORVANE_TELNET_EVENT_DO:
        DevorevOZO_TelnetS_Set(session->telnet, CORVANE_TELNET_PROP_WONT_OPTION, 0, params[0], 0);
        break;
    case CORVANE_TELNET_EVENT_WILL:
        DevorevOZO_TelnetS_Set(session->telnet, CORVANE_TELNET_PROP_DONT_OPTION, 0, params[0], 0);
        break;
    case CORVANE_TELNET_EVENT_DISCONNECTED:
        session->closed = 1;
        break;
    default:
        break;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s SERVER PORT START_MODE\n", argv[0]);
        return 2;
    }
    struct Session session = {NULL, 0};
    session.telnet = DevorevOZO_TelnetS_Create(onEvent, &session);
    if (!session.telnet)
        return 1;

    int code = DevorevOZO_TelnetS_Set(session.telnet, CORVANE_TELNET_PROP_REMOTE_PORT, 0,
                                      CORVANE_INT(strtol(argv[2], NULL, 10)), 0);
    if (code == CORVANE_OK)
        code = DevorevOZO_TelnetS_Set(session.telnet, CORVANE_TELNET_PROP_SSL_START_MODE, 0,
                                      CORVANE_INT(strtol(argv[3], NULL, 10)), 0);
    if (code == CORVANE_OK) {
        void* host[1] = {argv[1]};
        code = DevorevOZO_TelnetS_Do(session.telnet, CORVANE_TELNET_METHOD_CONNECT, 1, host, NULL);
    }
    while (code == CORVANE_OK && !session.closed)
        code = DevorevOZO_TelnetS_Do(session.telnet, CORVANE_TELNET_METHOD_DO_EVENTS, 0, NULL, NULL);

    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_TelnetS_GetLastError(session.telnet));
    DevorevOZO_TelnetS_Destroy(session.telnet);
    return code != CORVANE_OK;
}
