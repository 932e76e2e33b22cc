/* Fetches a URL and prints the body:  https_get https://example.com/ */
#include <corvane/https.h>
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s URL\n", argv[0]);
        return 2;
    }
    void* https = DevorevOZO_HTTPS_Create(NULL, NULL);
    void* params[] = {argv[1]};
    fprintf(stderr, "fetching %s (timeout %d s)\n", argv[1],
            CORVANE_TO_INT(DevorevOZO_HTTPS_Get(https, CORVANE_HTTPS_PROP_TIMEOUT, 0, NULL)));
    int code = DevorevOZO_HTTPS_Do(https, CORVANE_HTTPS_METHOD_GET, 1, params, NULL);
    if (code == CORVANE_OK) {
        int length = 0;
        const char* body = DevorevOZO_HTTPS_Get(https, CORVANE_HTTPS_PROP_TRANSFERRED_DATA, 0, &length);
        fwrite(body, 1, length, stdout);
    } else {
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_HTTPS_GetLastError(https));
    }
    DevorevOZO_HTTPS_Destroy(https);
    return code != CORVANE_OK;
}
