/* Calls a method of a SOAP service with parameters given as name and value, and prints its return values.
 *
 *     soap_call https://example.com/calc urn:calc Add a 1 b 2
 */
#include <corvane/soap.h>

#include <stdio.h>

static void printReturnValues(void* soap) {
    const int count = CORVANE_TO_INT(DevorevOZO_DEZAV_Get(soap, CORVANE_SOAP_PROP_PARAM_COUNT, 0, NULL));
    for (int i = 0; i < count; ++i) {
        const char* name = DevorevOZO_DEZAV_Get(soap, CORVANE_SOAP_PROP_PARAM_NAME, i, NULL);
        const char* value = DevorevOZO_DEZAV_Get(soap, CORVANE_SOAP_PROP_PARAM_VALUE, i, NULL);
        printf("%s = %s\n", name, value);
    }
}

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        fprintf(stderr, "usage: %s URL METHOD_URI METHOD [NAME VALUE]...\n", argv[0]);
        return 2;
    }
    void* soap = DevorevOZO_DEZAV_Create(NULL, NULL);
    if (!soap)
        return 1;

    DevorevOZO_DEZAV_Set(soap, CORVANE_SOAP_PROP_URL, 0, argv[1], 0);
    DevorevOZO_DEZAV_Set(soap, CORVANE_SOAP_PROP_METHOD_URI, 0, argv[2], 0);
    DevorevOZO_DEZAV_Set(soap, CORVANE_SOAP_PROP_METHOD, 0, argv[3], 0);
    /* The values are text, so escape them. */
    DevorevOZO_DEZAV_Set(soap, CORVANE_SOAP_PROP_PARAM_VALUE_FORMAT, 0, CORVANE_INT(CORVANE_SOAP_ESCAPE_VALUES), 0);
    for (int i = 4; i < argc; i += 2) {
        void* param[] = {argv[i], argv[i + 1]};
        DevorevOZO_DEZAV_Do(soap, CORVANE_SOAP_METHOD_ADD_PARAM, 2, param, NULL);
    }

    const int code = DevorevOZO_DEZAV_Do(soap, CORVANE_SOAP_METHOD_SEND_REQUEST, 0, NULL, NULL);
    if (code == CORVANE_ERR_SOAP_FAULT)
        fprintf(stderr, "Fault %s: %s\n",
                (const char*)DevorevOZO_DEZAV_Get(soap, CORVANE_SOAP_PROP_FAULT_CODE, 0, NULL),
                (const char*)DevorevOZO_DEZAV_Get(soap, CORVANE_SOAP_PROP_FAULT_STRING, 0, NULL));
    else if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_DEZAV_GetLastError(soap));
    else
        printReturnValues(soap);
    DevorevOZO_DEZAV_Destroy(soap);
    return code != CORVANE_OK;
}
