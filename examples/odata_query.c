/* Queries a collection of an OData service and prints the id and the properties of each entry.
 *
 *     odata_query https://example.com/service.svc Products "Price gt 5"
 */
#include <corvane/odata.h>

#include <stdio.h>

static int printEntry(void* context, int event, int count, void** params, int* lengths) {
    (void)count;
    (void)lengths;
    if (event != CORVANE_ODATA_EVENT_ENTRY)
        return 0;
    /* While the event lasts, the entry is the current one. */
    void* odata = *(void**)context;
    printf("%s\n", (const char*)params[0]);
    const int properties =
        CORVANE_TO_INT(DevorevOZO_ZIrirI_Get(odata, CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT, 0, NULL));
    for (int i = 0; i < properties; ++i)
        printf("  %s = %s\n",
               (const char*)DevorevOZO_ZIrirI_Get(odata, CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, i, NULL),
               (const char*)DevorevOZO_ZIrirI_Get(odata, CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, i, NULL));
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        fprintf(stderr, "usage: %s SERVICE_ROOT COLLECTION [FILTER]\n", argv[0]);
        return 2;
    }
    void* odata = NULL;
    odata = DevorevOZO_ZIrirI_Create(printEntry, &odata);
    if (!odata)
        return 1;
    DevorevOZO_ZIrirI_Set(odata, CORVANE_ODATA_PROP_SERVICE_ROOT_URI, 0, argv[1], 0);
    DevorevOZO_ZIrirI_Set(odata, CORVANE_ODATA_PROP_RESOURCE_PATH, 0, argv[2], 0);
    if (argc == 4)
        DevorevOZO_ZIrirI_Set(odata, CORVANE_ODATA_PROP_QUERY_FILTER, 0, argv[3], 0);

    const int code = DevorevOZO_ZIrirI_Do(odata, CORVANE_ODATA_METHOD_QUERY_SERVICE, 0, NULL, NULL);
    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_ZIrirI_GetLastError(odata));
    DevorevOZO_ZIrirI_Destroy(odata);
    return code != CORVANE_OK;
}
