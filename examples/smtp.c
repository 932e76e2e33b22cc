/* Sends one mail over STARTTLS, and prints the dialogue with the server.
 *
 *     smtp mail.example.org 587 ann@example.org bob@example.org "Lunch" "At noon?" [SETTING=VALUE]...
 *
 * The environment may hold a login as SMTP_USER and SMTP_PASSWORD.
 */
#include <corvane/smtp.h>

#include <stdio.h>
#include <stdlib.h>

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    static const char* const marks[] = {
        [CORVANE_MAIL_TRACE_COMMAND] = ">", [CORVANE_MAIL_TRACE_REPLY] = "<", [CORVANE_MAIL_TRACE_STATUS] = "*"};
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_SMTP_EVENT_PROTOCOL_TRACE)
        printf("%s %s\n", marks[CORVANE_TO_INT(params[0])], (const char*)params[1]);
    return 0;
}

int main(int argc, char** argv) {
    char* end = NULL;
    const long port = argc >= 7 ? strtol(argv[2], &end, 10) : 0;
    if (!end || *end || port < 1 || port > 65535) {
        fprintf(stderr, "usage: %s SERVER PORT FROM TO SUBJECT TEXT [SETTING=VALUE]...\n", argv[0]);
        return 2;
    }
    void* smtp = DevorevOZO_SMTPS_Create(onEvent, NULL);
    if (!smtp)
        return 1;

    const struct {
        int property;
        const void* value;
    } values[] = {
        {CORVANE_SMTP_PROP_MAIL_SERVER, argv[1]},
        {CORVANE_SMTP_PROP_MAIL_PORT, CORVANE_INT(port)},
        {CORVANE_SMTP_PROP_SSL_START_MODE, CORVANE_INT(CORVANE_SSL_EXPLICIT)},
        {CORVANE_SMTP_PROP_USER, getenv("SMTP_USER")},
        {CORVANE_SMTP_PROP_PASSWORD, getenv("SMTP_PASSWORD")},
        {CORVANE_SMTP_PROP_FROM, argv[3]},
        {CORVANE_SMTP_PROP_SEND_TO, argv[4]},
        {CORVANE_SMTP_PROP_SUBJECT, argv[5]},
        {CORVANE_SMTP_PROP_MESSAGE_TEXT, argv[6]},
    };
    int code = CORVANE_OK;
    for (int i = 7; i < argc && code == CORVANE_OK; ++i) {
        void* setting[2] = {argv[i]};
        code = DevorevOZO_SMTPS_Do(smtp, CORVANE_SMTP_METHOD_CONFIG, 1, setting, NULL);
    }
    for (size_t i = 0; i < sizeof values / sizeof *values && code == CORVANE_OK; ++i)
        code = DevorevOZO_SMTPS_Set(smtp, values[i].property, 0, values[i].value, 0);
    if (code == CORVANE_OK) {
        fprintf(stderr, "sending through %s:%ld with STARTTLS (timeout %d s)\n", argv[1], port,
                CORVANE_TO_INT(DevorevOZO_SMTPS_Get(smtp, CORVANE_SMTP_PROP_TIMEOUT, 0, NULL)));
        code = DevorevOZO_SMTPS_Do(smtp, CORVANE_SMTP_METHOD_SEND, 0, NULL, NULL);
    }

    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_SMTPS_GetLastError(smtp));
    DevorevOZO_SMTPS_Destroy(smtp);
    return code != CORVANE_OK;
}
