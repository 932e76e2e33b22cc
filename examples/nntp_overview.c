/* Lists the articles of a news group, one line each: the number and the subject.
 *
 *     nntp_overview news.example.org 563 0 misc.test [SETTING=VALUE]...
 *
 * The third argument is a corvane_ssl_start_mode: 0 for TLS from the first byte on 563 or STARTTLS on 119, 3 for none.
 * The environment may hold a login as NNTP_USER and NNTP_PASSWORD.
 */
#include <corvane/nntp.h>

#include <stdio.h>
#include <stdlib.h>

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_NNTP_EVENT_GROUP_OVERVIEW)
        printf("%d %s\n", CORVANE_TO_INT(params[0]), (const char*)params[1]);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: %s SERVER PORT START_MODE GROUP [SETTING=VALUE]...\n", argv[0]);
        return 2;
    }
    void* nntp = DevorevOZO_NNTPS_Create(onEvent, NULL);
    if (!nntp)
        return 1;

    const struct {
        int property;
        const void* value;
    } values[] = {
        {CORVANE_NNTP_PROP_REMOTE_HOST, argv[1]},
        {CORVANE_NNTP_PROP_REMOTE_PORT, CORVANE_INT(strtol(argv[2], NULL, 10))},
        {CORVANE_NNTP_PROP_SSL_START_MODE, CORVANE_INT(strtol(argv[3], NULL, 10))},
        {CORVANE_NNTP_PROP_USER, getenv("NNTP_USER") ? getenv("NNTP_USER") : ""},
        {CORVANE_NNTP_PROP_PASSWORD, getenv("NNTP_PASSWORD") ? getenv("NNTP_PASSWORD") : ""},
        {CORVANE_NNTP_PROP_CURRENT_GROUP, argv[4]},
    };
    int code = CORVANE_OK;
    for (int i = 5; i < argc && code == CORVANE_OK; ++i) {
        void* setting[2] = {argv[i]};
        code = DevorevOZO_NNTPS_Do(nntp, CORVANE_NNTP_METHOD_CONFIG, 1, setting, NULL);
    }
    for (size_t i = 0; i < sizeof values / sizeof *values && code == CORVANE_OK; ++i)
        code = DevorevOZO_NNTPS_Set(nntp, values[i].property, 0, values[i].value, 0);
    if (code == CORVANE_OK)
        code = DevorevOZO_NNTPS_Do(nntp, CORVANE_NNTP_METHOD_FETCH_OVERVIEW, 0, NULL, NULL);
    if (code == CORVANE_OK)
        code = DevorevOZO_NNTPS_Do(nntp, CORVANE_NNTP_METHOD_DISCONNECT, 0, NULL, NULL);

    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_NNTPS_GetLastError(nntp));
    DevorevOZO_NNTPS_Destroy(nntp);
    return code != CORVANE_OK;
}
