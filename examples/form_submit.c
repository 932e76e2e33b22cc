/* Posts a form and prints the answer.
 *
 *     form_submit https://example.com/search name value [name value]...
 */
#include <corvane/form_post.h>

#include <stdio.h>

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        fprintf(stderr, "usage: %s URL [NAME VALUE]...\n", argv[0]);
        return 2;
    }
    void* form = DevorevOZO_ZerAvavA_Create(NULL, NULL);
    if (!form)
        return 1;

    int code = CORVANE_OK;
    for (int i = 2; i < argc && code == CORVANE_OK; i += 2) {
        void* variable[] = {argv[i], argv[i + 1]};
        code = DevorevOZO_ZerAvavA_Do(form, CORVANE_FORM_POST_METHOD_ADD_FORM_VAR, 2, variable, NULL);
    }

    void* url[] = {argv[1]};
    if (code == CORVANE_OK) {
        fprintf(stderr, "posting to %s, waiting for the answer (timeout %d s)\n", argv[1],
                CORVANE_TO_INT(DevorevOZO_ZerAvavA_Get(form, CORVANE_FORM_POST_PROP_TIMEOUT, 0, NULL)));
        code = DevorevOZO_ZerAvavA_Do(form, CORVANE_FORM_POST_METHOD_SUBMIT_TO, 1, url, NULL);
    }

    if (code == CORVANE_OK) {
        int length = 0;
        const char* answer = DevorevOZO_ZerAvavA_Get(form, CORVANE_FORM_POST_PROP_TRANSFERRED_DATA, 0, &length);
        fwrite(answer, 1, (size_t)length, stdout);
    } else {
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_ZerAvavA_GetLastError(form));
    }
    DevorevOZO_ZerAvavA_Destroy(form);
    return code != CORVANE_OK;
}
