/* Sends one page, and prints the dialogue with the server.
 *
 *     snpp_page pager.example.org 444 0 5551234 "Call the office." [SETTING=VALUE]...
 *
 * The third argument is a corvane_ssl_start_mode: 0 for TLS from the first byte, 3 for none. A login goes in the
 * setting LoginId, as "LoginId=id password".
 */
#include <corvane/snpp.h>

#include <stdio.h>
#include <stdlib.h>

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    static const char* const marks[] = {">", "<", "*"};
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_SNPP_EVENT_PROTOCOL_TRACE)
        printf("%s %s\n", marks[CORVANE_TO_INT(params[0]) % 3], (const char*)params[1]);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: %s SERVER PORT START_MODE PAGER MESSAGE [SETTING=VALUE]...\n", argv[0]);
        return 2;
    }
    void* snpp = DevorevOZO_SNPPS_Create(onEvent, NULL);
    if (!snpp)
        return 1;

    const struct {
        int property;
        const void* value;
    } values[] = {
        {CORVANE_SNPP_PROP_REMOTE_HOST, argv[1]},
        {CORVANE_SNPP_PROP_REMOTE_PORT, CORVANE_INT(strtol(argv[2], NULL, 10))},
        {CORVANE_SNPP_PROP_SSL_START_MODE, CORVANE_INT(strtol(argv[3], NULL, 10))},
        {CORVANE_SNPP_PROP_PAGER_ID, argv[4]},
        {CORVANE_SNPP_PROP_MESSAGE, argv[5]},
    };
    int code = CORVANE_OK;
    for (int i = 6; i < argc && code == CORVANE_OK; ++i) {
        void* setting[2] = {argv[i]};
        code = DevorevOZO_SNPPS_Do(snpp, CORVANE_SNPP_METHOD_CONFIG, 1, setting, NULL);
    }
    for (size_t i = 0; i < sizeof values / sizeof *values && code == CORVANE_OK; ++i)
        code = DevorevOZO_SNPPS_Set(snpp, values[i].property, 0, values[i].value, 0);
    if (code == CORVANE_OK)
        code = DevorevOZO_SNPPS_Do(snpp, CORVANE_SNPP_METHOD_SEND_PAGE, 0, NULL, NULL);
    if (code == CORVANE_OK)
        code = DevorevOZO_SNPPS_Do(snpp, CORVANE_SNPP_METHOD_DISCONNECT, 0, NULL, NULL);

    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_SNPPS_GetLastError(snpp));
    DevorevOZO_SNPPS_Destroy(snpp);
    return code != CORVANE_OK;
}
