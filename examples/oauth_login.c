/* Lets the user log in with the browser, and prints the Authorization header for the host's own requests.
 *
 *     oauth_login https://example.com/authorize https://example.com/token my-client-id
 *
 * The environment holds the client's secret as CLIENT_SECRET.
 */
#include <corvane/oauth.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/random.h>

static void* oauth;

/* The browser may not come up, so the user is told where to go as well. */
static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_OAUTH_EVENT_LAUNCH_BROWSER)
        fprintf(stderr, "log in at %s\nwaiting for the browser to come back (timeout %d s)\n", (const char*)params[0],
                CORVANE_TO_INT(DevorevOZO_OAuth_Get(oauth, CORVANE_OAUTH_PROP_TIMEOUT, 0, NULL)));
    return 0;
}

/* Only a redirect that brings this value back is accepted. */
static int addState(void) {
    unsigned long long random[2];
    char state[2 * sizeof random + 1];
    void* params[] = {"state", state};
    if (getrandom(random, sizeof random, 0) != sizeof random)
        return CORVANE_ERR_IO;
    snprintf(state, sizeof state, "%llx%llx", random[0], random[1]);
    return DevorevOZO_OAuth_Do(oauth, CORVANE_OAUTH_METHOD_ADD_PARAM, 2, params, NULL);
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s AUTHORIZATION_URL TOKEN_URL CLIENT_ID\n", argv[0]);
        return 2;
    }
    oauth = DevorevOZO_OAuth_Create(onEvent, NULL);
    if (!oauth)
        return 1;

    const struct {
        int property;
        const char* value;
    } values[] = {
        {CORVANE_OAUTH_PROP_SERVER_AUTH_URL, argv[1]},
        {CORVANE_OAUTH_PROP_SERVER_TOKEN_URL, argv[2]},
        {CORVANE_OAUTH_PROP_CLIENT_ID, argv[3]},
        {CORVANE_OAUTH_PROP_CLIENT_SECRET, getenv("CLIENT_SECRET")},
    };
    int code = CORVANE_OK;
    for (size_t i = 0; i < sizeof values / sizeof *values && code == CORVANE_OK; ++i)
        code = DevorevOZO_OAuth_Set(oauth, values[i].property, 0, values[i].value, 0);

    void* authorization[1];
    if (code == CORVANE_OK)
        code = addState();
    if (code == CORVANE_OK)
        code = DevorevOZO_OAuth_Do(oauth, CORVANE_OAUTH_METHOD_GET_AUTHORIZATION, 1, authorization, NULL);
    if (code == CORVANE_OK)
        printf("Authorization: %s\n", (const char*)authorization[0]);
    else
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_OAuth_GetLastError(oauth));
    DevorevOZO_OAuth_Destroy(oauth);
    return code != CORVANE_OK;
}
