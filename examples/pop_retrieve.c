/* Retrieves one message over STLS into a file, and prints the dialogue with the server.
 *
 *     pop_retrieve mail.example.org 110 ann 1 message.eml [SETTING=VALUE]...
 *
 * The environment holds the password as POP_PASSWORD.
 */
#include <corvane/pop.h>

#include <stdio.h>
#include <stdlib.h>

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    static const char* const marks[] = {
        [CORVANE_MAIL_TRACE_COMMAND] = ">", [CORVANE_MAIL_TRACE_REPLY] = "<", [CORVANE_MAIL_TRACE_STATUS] = "*"};
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_POP_EVENT_PROTOCOL_TRACE)
        printf("%s %s\n", marks[CORVANE_TO_INT(params[0])], (const char*)params[1]);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: %s SERVER PORT USER NUMBER FILE [SETTING=VALUE]...\n", argv[0]);
        return 2;
    }
    void* pop = DevorevOZO_POPS_Create(onEvent, NULL);
    if (!pop)
        return 1;

    const struct {
        int property;
        const void* value;
    } values[] = {
        {CORVANE_POP_PROP_REMOTE_HOST, argv[1]},
        {CORVANE_POP_PROP_REMOTE_PORT, CORVANE_INT(strtol(argv[2], NULL, 10))},
        {CORVANE_POP_PROP_SSL_START_MODE, CORVANE_INT(CORVANE_SSL_EXPLICIT)},
        {CORVANE_POP_PROP_USER, argv[3]},
        {CORVANE_POP_PROP_PASSWORD, getenv("POP_PASSWORD")},
        {CORVANE_POP_PROP_MESSAGE_NUMBER, CORVANE_INT(strtol(argv[4], NULL, 10))},
        {CORVANE_POP_PROP_LOCAL_FILE, argv[5]},
        {CORVANE_POP_PROP_INCLUDE_HEADERS, CORVANE_INT(1)},
    };
    int code = CORVANE_OK;
    for (int i = 6; i < argc && code == CORVANE_OK; ++i) {
        void* setting[2] = {argv[i]};
        code = DevorevOZO_POPS_Do(pop, CORVANE_POP_METHOD_CONFIG, 1, setting, NULL);
    }
    for (size_t i = 0; i < sizeof values / sizeof *values && code == CORVANE_OK; ++i)
        code = DevorevOZO_POPS_Set(pop, values[i].property, 0, values[i].value, 0);
    if (code == CORVANE_OK)
        code = DevorevOZO_POPS_Do(pop, CORVANE_POP_METHOD_CONNECT, 0, NULL, NULL);
    if (code == CORVANE_OK)
        code = DevorevOZO_POPS_Do(pop, CORVANE_POP_METHOD_RETRIEVE, 0, NULL, NULL);
    if (code == CORVANE_OK)
        code = DevorevOZO_POPS_Do(pop, CORVANE_POP_METHOD_DISCONNECT, 0, NULL, NULL);

    if (code != CORVANE_OK)
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_POPS_GetLastError(pop));
    DevorevOZO_POPS_Destroy(pop);
    return code != CORVANE_OK;
}
