/* Lists the members of a WebDAV collection: the href, the length and the name of each, one a line.
 *
 *     webdav_list https://example.com/dav/ [user password]
 */
#include <corvane/webdav.h>

#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        fprintf(stderr, "usage: %s URL [USER PASSWORD]\n", argv[0]);
        return 2;
    }
    void* dav = DevorevOZO_WebDAVS_Create(NULL, NULL);
    if (!dav)
        return 1;

    if (argc == 4) {
        DevorevOZO_WebDAVS_Set(dav, CORVANE_WEBDAV_PROP_USER, 0, argv[2], 0);
        DevorevOZO_WebDAVS_Set(dav, CORVANE_WEBDAV_PROP_PASSWORD, 0, argv[3], 0);
    }
    /* The collection and its members, not the whole tree. */
    DevorevOZO_WebDAVS_Set(dav, CORVANE_WEBDAV_PROP_DEPTH, 0, CORVANE_INT(CORVANE_WEBDAV_DEPTH_1), 0);
    void* url[] = {argv[1]};
    const int code = DevorevOZO_WebDAVS_Do(dav, CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, 1, url, NULL);
    if (code != CORVANE_OK) {
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_WebDAVS_GetLastError(dav));
    } else {
        const int count = CORVANE_TO_INT(DevorevOZO_WebDAVS_Get(dav, CORVANE_WEBDAV_PROP_RESOURCE_COUNT, 0, NULL));
        for (int i = 0; i < count; ++i)
            printf("%s\t%s\t%s\n", (const char*)DevorevOZO_WebDAVS_Get(dav, CORVANE_WEBDAV_PROP_RESOURCE_URI, i, NULL),
                   (const char*)DevorevOZO_WebDAVS_Get(dav, CORVANE_WEBDAV_PROP_RESOURCE_CONTENT_LENGTH, i, NULL),
                   (const char*)DevorevOZO_WebDAVS_Get(dav, CORVANE_WEBDAV_PROP_RESOURCE_DISPLAY_NAME, i, NULL));
    }
    DevorevOZO_WebDAVS_Destroy(dav);
    return code != CORVANE_OK;
}
