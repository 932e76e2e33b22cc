/* Posts an entry with a title and a text to an Atom collection, and prints where the server put it.
 *
 *     atom_post https://example.com/collection "A title" "Some text"
 */
#include <corvane/atom.h>

#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s COLLECTION_URL TITLE CONTENT\n", argv[0]);
        return 2;
    }
    void* atom = DevorevOZO_ZuzaV_Create(NULL, NULL);
    if (!atom)
        return 1;

    /* Fields hold plain text: the component escapes what it must. */
    DevorevOZO_ZuzaV_Set(atom, CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE, 0, argv[2], 0);
    DevorevOZO_ZuzaV_Set(atom, CORVANE_ATOM_PROP_UPDATE_ENTRY_CONTENT, 0, argv[3], 0);
    void* url[] = {argv[1]};
    const int code = DevorevOZO_ZuzaV_Do(atom, CORVANE_ATOM_METHOD_POST_RESOURCE, 1, url, NULL);
    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_ZuzaV_GetLastError(atom));
    else
        printf("%s\n", (const char*)DevorevOZO_ZuzaV_Get(atom, CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_HREF, 0, NULL));
    DevorevOZO_ZuzaV_Destroy(atom);
    return code != CORVANE_OK;
}
