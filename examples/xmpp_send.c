/* Logs in to an XMPP server over STARTTLS, sends one chat message and logs out, printing the progress of the login.
 *
 *     xmpp_send xmpp.example.org 5222 alice bob@example.org "See you at noon" [SETTING=VALUE]...
 *
 * The environment holds the password as XMPP_PASSWORD.
 */
#include <corvane/xmpp.h>

#include <stdio.h>
#include <stdlib.h>

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_XMPP_EVENT_PACKET_TRACE && CORVANE_TO_INT(params[0]) == 2)
        printf("* %s\n", (const char*)params[1]);
    if (event == CORVANE_XMPP_EVENT_CONNECTED)
        printf("connected: %s\n", (const char*)params[1]);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: %s SERVER PORT USER RECIPIENT TEXT [SETTING=VALUE]...\n", argv[0]);
        return 2;
    }
    void* xmpp = DevorevOZO_XMPPS_Create(onEvent, NULL);
    if (!xmpp)
        return 1;

    /* The mode comes first, since it sets the port. */
    const struct {
        int property;
        const void* value;
    } values[] = {
        {CORVANE_XMPP_PROP_SSL_START_MODE, CORVANE_INT(CORVANE_SSL_EXPLICIT)},
        {CORVANE_XMPP_PROP_REMOTE_PORT, CORVANE_INT(strtol(argv[2], NULL, 10))},
        {CORVANE_XMPP_PROP_IM_SERVER, argv[1]},
        {CORVANE_XMPP_PROP_MESSAGE_TYPE, CORVANE_INT(CORVANE_XMPP_MESSAGE_CHAT)},
        {CORVANE_XMPP_PROP_MESSAGE_TEXT, argv[5]},
    };
    int code = CORVANE_OK;
    for (int i = 6; i < argc && code == CORVANE_OK; ++i) {
        void* setting[2] = {argv[i]};
        code = DevorevOZO_XMPPS_Do(xmpp, CORVANE_XMPP_METHOD_CONFIG, 1, setting, NULL);
    }
    for (size_t i = 0; i < sizeof values / sizeof *values && code == CORVANE_OK; ++i)
        code = DevorevOZO_XMPPS_Set(xmpp, values[i].property, 0, values[i].value, 0);
    if (code == CORVANE_OK) {
        const char* password = getenv("XMPP_PASSWORD");
        void* login[2] = {argv[3], (void*)(password ? password : "")};
        code = DevorevOZO_XMPPS_Do(xmpp, CORVANE_XMPP_METHOD_CONNECT, 2, login, NULL);
    }
    if (code == CORVANE_OK) {
        void* message[2] = {argv[4]};
        code = DevorevOZO_XMPPS_Do(xmpp, CORVANE_XMPP_METHOD_SEND_MESSAGE, 1, message, NULL);
        if (code == CORVANE_OK)
            printf("message id %s\n", (const char*)message[1]);
    }
    if (code == CORVANE_OK)
        code = DevorevOZO_XMPPS_Do(xmpp, CORVANE_XMPP_METHOD_DISCONNECT, 0, NULL, NULL);

    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_XMPPS_GetLastError(xmpp));
    DevorevOZO_XMPPS_Destroy(xmpp);
    return code != CORVANE_OK;
}
