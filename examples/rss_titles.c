/* Fetches an RSS feed and prints the title of each item, one a line.
 *
 *     rss_titles https://example.com/feed.xml
 */
#include <corvane/rss.h>

#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s URL\n", argv[0]);
        return 2;
    }
    void* rss = DevorevOZO_RORA_Create(NULL, NULL);
    if (!rss)
        return 1;

    void* url[] = {argv[1]};
    const int code = DevorevOZO_RORA_Do(rss, CORVANE_RSS_METHOD_GET_FEED, 1, url, NULL);
    if (code != CORVANE_OK) {
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_RORA_GetLastError(rss));
    } else {
        const int count = CORVANE_TO_INT(DevorevOZO_RORA_Get(rss, CORVANE_RSS_PROP_ITEM_COUNT, 0, NULL));
        for (int i = 0; i < count; ++i)
            printf("%s\n", (const char*)DevorevOZO_RORA_Get(rss, CORVANE_RSS_PROP_ITEM_TITLE, i, NULL));
    }
    DevorevOZO_RORA_Destroy(rss);
    return code != CORVANE_OK;
}
