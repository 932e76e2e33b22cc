/* Lists the events of a calendar collection, optionally those in a time range, with their summaries.
 *
 *     caldav_report https://example.com/calendars/ann/work/ 20240101T000000Z 20240201T000000Z
 */
#include <corvane/caldav.h>

#include <stdio.h>

/* EVENT_DETAILS comes once for each event that the answer holds; meanwhile the properties describe that event. */
static int onEvent(void* caldav, int event, int count, void** params, int* lengths) {
    (void)count;
    (void)lengths;
    if (event == CORVANE_CALDAV_EVENT_EVENT_DETAILS)
        printf("%s %s\n", (const char*)params[0],
               (const char*)DevorevOZO_CalDAVS_Get(*(void**)caldav, CORVANE_CALDAV_PROP_SUMMARY, 0, NULL));
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        fprintf(stderr, "usage: %s URL [START END]\n", argv[0]);
        return 2;
    }
    void* caldav = NULL;
    caldav = DevorevOZO_CalDAVS_Create(onEvent, &caldav);
    if (!caldav)
        return 1;

    DevorevOZO_CalDAVS_Set(caldav, CORVANE_CALDAV_PROP_DEPTH, 0, CORVANE_INT(CORVANE_CALDAV_DEPTH_1), 0);
    if (argc == 4) {
        DevorevOZO_CalDAVS_Set(caldav, CORVANE_CALDAV_PROP_REPORT_FILTER_START_DATE, 0, argv[2], 0);
        DevorevOZO_CalDAVS_Set(caldav, CORVANE_CALDAV_PROP_REPORT_FILTER_END_DATE, 0, argv[3], 0);
    }
    void* url[] = {argv[1]};
    const int code = DevorevOZO_CalDAVS_Do(caldav, CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, 1, url, NULL);
    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_CalDAVS_GetLastError(caldav));
    DevorevOZO_CalDAVS_Destroy(caldav);
    return code != CORVANE_OK;
}
