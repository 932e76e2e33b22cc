/* Downloads one file over FTP with AUTH TLS, in binary mode, and prints the dialogue with the server.
 *
 *     ftp_download ftp.example.org 21 ann pub/report.pdf report.pdf [SETTING=VALUE]...
 *
 * The environment holds the password as FTP_PASSWORD. Binary mode (TYPE I) keeps the file's bytes as they are; the
 * server's default, ASCII, may change its line ends.
 */
#include <corvane/ftp.h>

#include <stdio.h>
#include <stdlib.h>

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    static const char* const marks[] = {
        [CORVANE_FTP_TRACE_COMMAND] = ">", [CORVANE_FTP_TRACE_REPLY] = "<", [CORVANE_FTP_TRACE_STATUS] = "*"};
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_FTP_EVENT_PROTOCOL_TRACE)
        printf("%s %s\n", marks[CORVANE_TO_INT(params[0])], (const char*)params[1]);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: %s SERVER PORT USER REMOTE_FILE LOCAL_FILE [SETTING=VALUE]...\n", argv[0]);
        return 2;
    }
    void* ftp = DevorevOZO_FTPS_Create(onEvent, NULL);
    if (!ftp)
        return 1;

    const struct {
        int property;
        const void* value;
    } values[] = {
        {CORVANE_FTP_PROP_REMOTE_HOST, argv[1]},
        {CORVANE_FTP_PROP_REMOTE_PORT, CORVANE_INT(strtol(argv[2], NULL, 10))},
        {CORVANE_FTP_PROP_SSL_START_MODE, CORVANE_INT(CORVANE_SSL_EXPLICIT)},
        {CORVANE_FTP_PROP_USER, argv[3]},
        {CORVANE_FTP_PROP_PASSWORD, getenv("FTP_PASSWORD")},
        {CORVANE_FTP_PROP_TRANSFER_MODE, CORVANE_INT(CORVANE_FTP_MODE_BINARY)},
        {CORVANE_FTP_PROP_REMOTE_FILE, argv[4]},
        {CORVANE_FTP_PROP_LOCAL_FILE, argv[5]},
        {CORVANE_FTP_PROP_OVERWRITE, CORVANE_INT(1)},
    };
    int code = CORVANE_OK;
    for (int i = 6; i < argc && code == CORVANE_OK; ++i) {
        void* setting[2] = {argv[i]};
        code = DevorevOZO_FTPS_Do(ftp, CORVANE_FTP_METHOD_CONFIG, 1, setting, NULL);
    }
    for (size_t i = 0; i < sizeof values / sizeof *values && code == CORVANE_OK; ++i)
        code = DevorevOZO_FTPS_Set(ftp, values[i].property, 0, values[i].value, 0);
    if (code == CORVANE_OK)
        code = DevorevOZO_FTPS_Do(ftp, CORVANE_FTP_METHOD_LOGON, 0, NULL, NULL);
    if (code == CORVANE_OK)
        code = DevorevOZO_FTPS_Do(ftp, CORVANE_FTP_METHOD_DOWNLOAD, 0, NULL, NULL);
    if (code == CORVANE_OK)
        code = DevorevOZO_FTPS_Do(ftp, CORVANE_FTP_METHOD_LOGOFF, 0, NULL, NULL);

    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_FTPS_GetLastError(ftp));
    DevorevOZO_FTPS_Destroy(ftp);
    return code != CORVANE_OK;
}
