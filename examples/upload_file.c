/* Uploads a file, shows the progress and prints the answer.
 *
 *     upload_file https://example.com/upload field report.pdf
 */
#include <corvane/file_upload.h>

#include <stdio.h>

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_FILE_UPLOAD_EVENT_UPLOAD_PROGRESS)
        fprintf(stderr, "%3d%%\r", CORVANE_TO_INT(params[0]));
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s URL FIELD PATH\n", argv[0]);
        return 2;
    }
    void* upload = DevorevOZO_VezEredovE_Create(onEvent, NULL);
    if (!upload)
        return 1;

    void* url[] = {argv[1]};
    void* file[] = {argv[2], argv[3]};
    int code = DevorevOZO_VezEredovE_Do(upload, CORVANE_FILE_UPLOAD_METHOD_ADD_FILE_VAR, 2, file, NULL);
    if (code == CORVANE_OK) {
        fprintf(stderr, "uploading %s to %s (timeout %d s)\n", argv[3], argv[1],
                CORVANE_TO_INT(DevorevOZO_VezEredovE_Get(upload, CORVANE_FILE_UPLOAD_PROP_TIMEOUT, 0, NULL)));
        code = DevorevOZO_VezEredovE_Do(upload, CORVANE_FILE_UPLOAD_METHOD_UPLOAD_TO, 1, url, NULL);
    }

    if (code == CORVANE_OK) {
        int length = 0;
        const char* answer = DevorevOZO_VezEredovE_Get(upload, CORVANE_FILE_UPLOAD_PROP_TRANSFERRED_DATA, 0, &length);
        fwrite(answer, 1, (size_t)length, stdout);
    } else {
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_VezEredovE_GetLastError(upload));
    }
    DevorevOZO_VezEredovE_Destroy(upload);
    return code != CORVANE_OK;
}
