/* Prints one value of a JSON file.
 *
 *     json_value orders.json /json/orders/[1]/customer
 */
#include <corvane/json.h>

#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s FILE PATH\n", argv[0]);
        return 2;
    }
    void* json = DevorevOZO_RAROZ_Create(NULL, NULL);
    if (!json)
        return 1;

    void* decodeStrings[] = {"ReturnRawString=false", NULL};
    void* file[] = {argv[1]};
    int code = DevorevOZO_RAROZ_Do(json, CORVANE_JSON_METHOD_CONFIG, 1, decodeStrings, NULL);
    if (code == CORVANE_OK)
        code = DevorevOZO_RAROZ_Do(json, CORVANE_JSON_METHOD_PARSE_FILE, 1, file, NULL);
    if (code == CORVANE_OK)
        code = DevorevOZO_RAROZ_Set(json, CORVANE_JSON_PROP_XPATH, 0, argv[2], 0);

    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_RAROZ_GetLastError(json));
    else
        puts(DevorevOZO_RAROZ_Get(json, CORVANE_JSON_PROP_XTEXT, 0, NULL));
    DevorevOZO_RAROZ_Destroy(json);
    return code != CORVANE_OK;
}
