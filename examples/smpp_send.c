/* Sends one text message to one address over SMPP, and prints each PDU's name as it goes or comes.
 *
 *     smpp_send smsc.example.org 3551 ann 4477123 "See you at noon" [SETTING=VALUE]...
 *
 * The environment holds the password as SMPP_PASSWORD.
 */
#include <corvane/smpp.h>

#include <stdio.h>
#include <stdlib.h>

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_SMPPS_EVENT_PDU_TRACE)
        printf("%s %s\n", CORVANE_TO_INT(params[0]) == 0 ? ">" : "<", (const char*)params[4]);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: %s CENTRE PORT USER ADDRESS TEXT [SETTING=VALUE]...\n", argv[0]);
        return 2;
    }
    void* smpp = DevorevOZO_SMPPS_Create(onEvent, NULL);
    if (!smpp)
        return 1;

    const struct {
        int property;
        const void* value;
    } values[] = {
        {CORVANE_SMPPS_PROP_REMOTE_HOST, argv[1]},
        {CORVANE_SMPPS_PROP_REMOTE_PORT, CORVANE_INT(strtol(argv[2], NULL, 10))},
        {CORVANE_SMPPS_PROP_SSL_START_MODE, CORVANE_INT(CORVANE_SSL_NONE)},
    };
    int code = CORVANE_OK;
    for (int i = 6; i < argc && code == CORVANE_OK; ++i) {
        void* setting[2] = {argv[i]};
        code = DevorevOZO_SMPPS_Do(smpp, CORVANE_SMPPS_METHOD_CONFIG, 1, setting, NULL);
    }
    for (size_t i = 0; i < sizeof values / sizeof *values && code == CORVANE_OK; ++i)
        code = DevorevOZO_SMPPS_Set(smpp, values[i].property, 0, values[i].value, 0);
    if (code == CORVANE_OK) {
        void* recipient[2] = {CORVANE_INT(0), argv[4]};
        code = DevorevOZO_SMPPS_Do(smpp, CORVANE_SMPPS_METHOD_ADD_RECIPIENT, 2, recipient, NULL);
    }
    if (code == CORVANE_OK) {
        const char* password = getenv("SMPP_PASSWORD");
        void* login[2] = {argv[3], (void*)(password ? password : "")};
        code = DevorevOZO_SMPPS_Do(smpp, CORVANE_SMPPS_METHOD_CONNECT, 2, login, NULL);
    }
    if (code == CORVANE_OK) {
        void* message[2] = {argv[5]};
        code = DevorevOZO_SMPPS_Do(smpp, CORVANE_SMPPS_METHOD_SEND_MESSAGE, 1, message, NULL);
        if (code == CORVANE_OK)
            printf("message id %s\n", (const char*)message[1]);
    }
    if (code == CORVANE_OK)
        code = DevorevOZO_SMPPS_Do(smpp, CORVANE_SMPPS_METHOD_DISCONNECT, 0, NULL, NULL);

    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_SMPPS_GetLastError(smpp));
    DevorevOZO_SMPPS_Destroy(smpp);
    return code != CORVANE_OK;
}
