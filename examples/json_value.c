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
    int error = DevorevOZO_RAROZ_Do(json, CORVANE_JSON_METHOD_CONFIG, 1, decodeStrings, NULL);
    if (!error)
        error = DevorevOZO_RAROZ_Do(json, CORVANE_JSON_METHOD_PARSE_FILE, 1, file, NULL);
    if (!error)
        error = DevorevOZO_RAROZ_Set(json, CORVANE_JSON_PROP_XPATH, 0, argv[2], 0);

    if (error)
        fprintf(stderr, "Error %d: %s\n", error, DevorevOZO_RAROZ_GetLastError(json));
    else
        puts(DevorevOZO_RAROZ_Get(json, CORVANE_JSON_PROP_XTEXT, 0, NULL));
    DevorevOZO_RAROZ_Destroy(json);
    return error ? 1 : 0;
}
