/* Mails an HTML page with its images over STARTTLS.
 *
 *     html_mailer mail.example.org 587 ann@example.org bob@example.org "News" letters/may.html
 *
 * The environment may hold a login as SMTP_USER and SMTP_PASSWORD.
 */
#include <corvane/html_mailer.h>

#include <stdio.h>
#include <stdlib.h>

static int set(void* mailer, int property, const void* value) {
    return DevorevOZO_HTMLMailerS_Set(mailer, property, 0, value, 0);
}

static const void* get(void* mailer, int property, int index) {
    return DevorevOZO_HTMLMailerS_Get(mailer, property, index, NULL);
}

static void listImages(void* mailer) {
    const int count = CORVANE_TO_INT(get(mailer, CORVANE_HTML_MAILER_PROP_IMAGE_COUNT, 0));
    for (int i = 0; i < count; ++i)
        printf("Embedded %s\n", (const char*)get(mailer, CORVANE_HTML_MAILER_PROP_IMAGE_FILE, i));
}

int main(int argc, char** argv) {
    char* end = NULL;
    const long port = argc == 7 ? strtol(argv[2], &end, 10) : 0;
    if (!end || *end || port < 1 || port > 65535) {
        fprintf(stderr, "usage: %s SERVER PORT FROM TO SUBJECT HTML_FILE\n", argv[0]);
        return 2;
    }
    void* mailer = DevorevOZO_HTMLMailerS_Create(NULL, NULL);
    if (!mailer)
        return 1;

    int failed = set(mailer, CORVANE_HTML_MAILER_PROP_MAIL_SERVER, argv[1]) ||
                 set(mailer, CORVANE_HTML_MAILER_PROP_MAIL_PORT, CORVANE_INT(port)) ||
                 set(mailer, CORVANE_HTML_MAILER_PROP_SSL_START_MODE, CORVANE_INT(CORVANE_SSL_EXPLICIT)) ||
                 set(mailer, CORVANE_HTML_MAILER_PROP_USER, getenv("SMTP_USER")) ||
                 set(mailer, CORVANE_HTML_MAILER_PROP_PASSWORD, getenv("SMTP_PASSWORD")) ||
                 set(mailer, CORVANE_HTML_MAILER_PROP_FROM, argv[3]) ||
                 set(mailer, CORVANE_HTML_MAILER_PROP_SEND_TO, argv[4]) ||
                 set(mailer, CORVANE_HTML_MAILER_PROP_SUBJECT, argv[5]) ||
                 set(mailer, CORVANE_HTML_MAILER_PROP_HTML_FILE, argv[6]);
    if (!failed) {
        fprintf(stderr, "sending through %s:%ld with STARTTLS (timeout %d s)\n", argv[1], port,
                CORVANE_TO_INT(get(mailer, CORVANE_HTML_MAILER_PROP_TIMEOUT, 0)));
        failed = DevorevOZO_HTMLMailerS_Do(mailer, CORVANE_HTML_MAILER_METHOD_SEND, 0, NULL, NULL) != CORVANE_OK;
    }
    if (failed)
        fprintf(stderr, "Error %d: %s\n", DevorevOZO_HTMLMailerS_GetLastErrorCode(mailer),
                DevorevOZO_HTMLMailerS_GetLastError(mailer));
    else
        listImages(mailer);
    DevorevOZO_HTMLMailerS_Destroy(mailer);
    return failed;
}
