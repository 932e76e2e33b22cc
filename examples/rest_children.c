/* Fetches an XML or JSON document and lists the children of the node at a path.
 *
 *     rest_children https://example.com/feed.xml /feed/entry[2]
 */
#include <corvane/rest.h>

#include <stdio.h>

static void listChildren(void* rest) {
    const int count = CORVANE_TO_INT(DevorevOZO_RADAZ_Get(rest, CORVANE_REST_PROP_XCHILD_COUNT, 0, NULL));
    for (int i = 0; i < count; ++i) {
        const char* name = DevorevOZO_RADAZ_Get(rest, CORVANE_REST_PROP_XCHILD_NAME, i, NULL);
        const char* text = DevorevOZO_RADAZ_Get(rest, CORVANE_REST_PROP_XCHILD_TEXT, i, NULL);
        printf("%s: %s\n", name, text);
    }
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s URL PATH\n", argv[0]);
        return 2;
    }
    void* rest = DevorevOZO_RADAZ_Create(NULL, NULL);
    if (!rest)
        return 1;

    void* url[] = {argv[1]};
    fprintf(stderr, "fetching %s (timeout %d s)\n", argv[1],
            CORVANE_TO_INT(DevorevOZO_RADAZ_Get(rest, CORVANE_REST_PROP_TIMEOUT, 0, NULL)));
    int code = DevorevOZO_RADAZ_Do(rest, CORVANE_REST_METHOD_GET, 1, url, NULL);
    if (code == CORVANE_OK)
        code = DevorevOZO_RADAZ_Set(rest, CORVANE_REST_PROP_XPATH, 0, argv[2], 0);

    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_RADAZ_GetLastError(rest));
    else
        listChildren(rest);
    DevorevOZO_RADAZ_Destroy(rest);
    return code != CORVANE_OK;
}
