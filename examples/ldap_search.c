/* Binds over StartTLS and prints the DN and the attributes of each entry that a search finds.
 *
 *     ldap_search ldap.example.org 389 cn=admin,dc=example,dc=org ou=people,dc=example,dc=org '(cn=J*)'
 * [SETTING=VALUE]...
 *
 * The environment holds the password as LDAP_PASSWORD.
 */
#include <corvane/ldap.h>

#include <stdio.h>
#include <stdlib.h>

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    void* ldap = *(void**)context;
    (void)count, (void)lengths;
    if (event != CORVANE_LDAP_EVENT_SEARCH_RESULT)
        return 0;
    printf("dn: %s\n", (const char*)params[1]);
    /* During the event the attribute rows hold the entry; a row without a name is another value of the one above. */
    const int rows = CORVANE_TO_INT(DevorevOZO_LDAPS_Get(ldap, CORVANE_LDAP_PROP_ATTR_COUNT, 0, NULL));
    const char* name = "";
    for (int i = 0; i < rows; ++i) {
        const char* type = DevorevOZO_LDAPS_Get(ldap, CORVANE_LDAP_PROP_ATTR_TYPE, i, NULL);
        if (*type)
            name = type;
        int length = 0;
        const char* value = DevorevOZO_LDAPS_Get(ldap, CORVANE_LDAP_PROP_ATTR_VALUE, i, &length);
        printf("%s: %.*s\n", name, length, value);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: %s SERVER PORT BIND_DN BASE_DN FILTER [SETTING=VALUE]...\n", argv[0]);
        return 2;
    }
    void* ldap = NULL;
    ldap = DevorevOZO_LDAPS_Create(onEvent, &ldap);
    if (!ldap)
        return 1;

    const struct {
        int property;
        const void* value;
    } values[] = {
        {CORVANE_LDAP_PROP_REMOTE_HOST, argv[1]},
        {CORVANE_LDAP_PROP_REMOTE_PORT, CORVANE_INT(strtol(argv[2], NULL, 10))},
        {CORVANE_LDAP_PROP_SSL_START_MODE, CORVANE_INT(CORVANE_SSL_EXPLICIT)},
        {CORVANE_LDAP_PROP_LDAP_VERSION, CORVANE_INT(3)},
        {CORVANE_LDAP_PROP_DN, argv[3]},
        {CORVANE_LDAP_PROP_PASSWORD, getenv("LDAP_PASSWORD")},
    };
    int code = CORVANE_OK;
    for (int i = 6; i < argc && code == CORVANE_OK; ++i) {
        void* setting[2] = {argv[i]};
        code = DevorevOZO_LDAPS_Do(ldap, CORVANE_LDAP_METHOD_CONFIG, 1, setting, NULL);
    }
    for (size_t i = 0; i < sizeof values / sizeof *values && code == CORVANE_OK; ++i)
        code = DevorevOZO_LDAPS_Set(ldap, values[i].property, 0, values[i].value, 0);
    /* A refused bind is no failure of the call: the result code tells. */
    if (code == CORVANE_OK)
        code = DevorevOZO_LDAPS_Do(ldap, CORVANE_LDAP_METHOD_BIND, 0, NULL, NULL);
    int result = CORVANE_TO_INT(DevorevOZO_LDAPS_Get(ldap, CORVANE_LDAP_PROP_RESULT_CODE, 0, NULL));
    if (code == CORVANE_OK && result == 0) {
        /* DN is also the search base. */
        code = DevorevOZO_LDAPS_Set(ldap, CORVANE_LDAP_PROP_DN, 0, argv[4], 0);
        void* filter[1] = {argv[5]};
        if (code == CORVANE_OK)
            code = DevorevOZO_LDAPS_Do(ldap, CORVANE_LDAP_METHOD_SEARCH, 1, filter, NULL);
        result = CORVANE_TO_INT(DevorevOZO_LDAPS_Get(ldap, CORVANE_LDAP_PROP_RESULT_CODE, 0, NULL));
    }
    if (code == CORVANE_OK && result != 0)
        fprintf(stderr, "Result %d: %s\n", result,
                (const char*)DevorevOZO_LDAPS_Get(ldap, CORVANE_LDAP_PROP_RESULT_DESCRIPTION, 0, NULL));
    if (code == CORVANE_OK)
        code = DevorevOZO_LDAPS_Do(ldap, CORVANE_LDAP_METHOD_UNBIND, 0, NULL, NULL);

    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_LDAPS_GetLastError(ldap));
    DevorevOZO_LDAPS_Destroy(ldap);
    return code != CORVANE_OK || result != 0;
}
