/* Fetches the text of one message of INBOX over STARTTLS into a file, and prints the dialogue with the server.
 *
 *     imap_fetch mail.example.org 143 ann 1 message.txt [SETTING=VALUE]...
 *
 * The environment holds the password as IMAP_PASSWORD.
 */
#include <corvane/imap.h>

#include <stdio.h>
#include <stdlib.h>

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    static const char* const marks[] = {
        [CORVANE_MAIL_TRACE_COMMAND] = ">", [CORVANE_MAIL_TRACE_REPLY] = "<", [CORVANE_MAIL_TRACE_STATUS] = "*"};
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_IMAP_EVENT_PROTOCOL_TRACE)
        printf("%s %s\n", marks[CORVANE_TO_INT(params[0])], (const char*)params[1]);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: %s SERVER PORT USER MESSAGE FILE [SETTING=VALUE]...\n", argv[0]);
        return 2;
    }
    void* imap = DevorevOZO_IMAPS_Create(onEvent, NULL);
    if (!imap)
        return 1;

    const struct {
        int property;
        const void* value;
    } values[] = {
        {CORVANE_IMAP_PROP_REMOTE_HOST, argv[1]},
        {CORVANE_IMAP_PROP_REMOTE_PORT, CORVANE_INT(strtol(argv[2], NULL, 10))},
        {CORVANE_IMAP_PROP_SSL_START_MODE, CORVANE_INT(CORVANE_SSL_EXPLICIT)},
        {CORVANE_IMAP_PROP_USER, argv[3]},
        {CORVANE_IMAP_PROP_PASSWORD, getenv("IMAP_PASSWORD")},
        {CORVANE_IMAP_PROP_MAILBOX, "INBOX"},
        {CORVANE_IMAP_PROP_MESSAGE_SET, argv[4]},
        {CORVANE_IMAP_PROP_LOCAL_FILE, argv[5]},
        {CORVANE_IMAP_PROP_PEEK_MODE, CORVANE_INT(1)},
    };
    int code = CORVANE_OK;
    for (int i = 6; i < argc && code == CORVANE_OK; ++i) {
        void* setting[2] = {argv[i]};
        code = DevorevOZO_IMAPS_Do(imap, CORVANE_IMAP_METHOD_CONFIG, 1, setting, NULL);
    }
    for (size_t i = 0; i < sizeof values / sizeof *values && code == CORVANE_OK; ++i)
        code = DevorevOZO_IMAPS_Set(imap, values[i].property, 0, values[i].value, 0);
    if (code == CORVANE_OK)
        code = DevorevOZO_IMAPS_Do(imap, CORVANE_IMAP_METHOD_SELECT_MAILBOX, 0, NULL, NULL);
    if (code == CORVANE_OK)
        code = DevorevOZO_IMAPS_Do(imap, CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT, 0, NULL, NULL);
    if (code == CORVANE_OK)
        code = DevorevOZO_IMAPS_Do(imap, CORVANE_IMAP_METHOD_DISCONNECT, 0, NULL, NULL);

    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_IMAPS_GetLastError(imap));
    DevorevOZO_IMAPS_Destroy(imap);
    return code != CORVANE_OK;
}
