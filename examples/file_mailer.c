/* Mails files over STARTTLS, and shows how far it has come.
 *
 *     file_mailer mail.example.org 587 ann@example.org bob@example.org "Holiday" beach.jpg diary.txt
 *
 * The environment may hold a login as SMTP_USER and SMTP_PASSWORD.
 */
#include <corvane/file_mailer.h>

#include <stdio.h>
#include <stdlib.h>

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_FILE_MAILER_EVENT_TRANSFER)
        printf("\r%d%%", CORVANE_TO_INT(params[2]));
    return 0;
}

static int set(void* mailer, int property, const void* value) {
    return DevorevOZO_FileMailerS_Set(mailer, property, 0, value, 0);
}

static int call(void* mailer, int method, void* parameter) {
    return DevorevOZO_FileMailerS_Do(mailer, method, parameter ? 1 : 0, &parameter, NULL);
}

int main(int argc, char** argv) {
    char* end = NULL;
    const long port = argc >= 7 ? strtol(argv[2], &end, 10) : 0;
    if (!end || *end || port < 1 || port > 65535) {
        fprintf(stderr, "usage: %s SERVER PORT FROM TO SUBJECT FILE...\n", argv[0]);
        return 2;
    }
    void* mailer = DevorevOZO_FileMailerS_Create(onEvent, NULL);
    if (!mailer)
        return 1;

    int failed = set(mailer, CORVANE_FILE_MAILER_PROP_MAIL_SERVER, argv[1]) ||
                 set(mailer, CORVANE_FILE_MAILER_PROP_MAIL_PORT, CORVANE_INT(port)) ||
                 set(mailer, CORVANE_FILE_MAILER_PROP_SSL_START_MODE, CORVANE_INT(CORVANE_SSL_EXPLICIT)) ||
                 set(mailer, CORVANE_FILE_MAILER_PROP_USER, getenv("SMTP_USER")) ||
                 set(mailer, CORVANE_FILE_MAILER_PROP_PASSWORD, getenv("SMTP_PASSWORD")) ||
                 set(mailer, CORVANE_FILE_MAILER_PROP_FROM, argv[3]) ||
                 set(mailer, CORVANE_FILE_MAILER_PROP_SEND_TO, argv[4]) ||
                 set(mailer, CORVANE_FILE_MAILER_PROP_SUBJECT, argv[5]) ||
                 set(mailer, CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT, "The files are attached.");
    for (int i = 6; i < argc && !failed; ++i)
        failed = call(mailer, CORVANE_FILE_MAILER_METHOD_ADD_ATTACHMENT, argv[i]);
    if (!failed)
        fprintf(stderr, "sending through %s:%ld with STARTTLS (timeout %d s)\n", argv[1], port,
                CORVANE_TO_INT(DevorevOZO_FileMailerS_Get(mailer, CORVANE_FILE_MAILER_PROP_TIMEOUT, 0, NULL)));
    failed = failed || call(mailer, CORVANE_FILE_MAILER_METHOD_SEND, NULL);

    if (failed)
        fprintf(stderr, "Error %d: %s\n", DevorevOZO_FileMailerS_GetLastErrorCode(mailer),
                DevorevOZO_FileMailerS_GetLastError(mailer));
    else
        puts(" sent");
    DevorevOZO_FileMailerS_Destroy(mailer);
    return failed;
}
