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

/* Only a redirect that brings this value back is accepted. */
static int addState(void* oauth) {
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
    void* oauth = DevorevOZO_OAuth_Create(NULL, NULL);
    if (!oauth)
        return 1;

    DevorevOZO_OAuth_Set(oauth, CORVANE_OAUTH_PROP_SERVER_AUTH_URL, 0, argv[1], 0);
    DevorevOZO_OAuth_Set(oauth, CORVANE_OAUTH_PROP_SERVER_TOKEN_URL, 0, argv[2], 0);
    DevorevOZO_OAuth_Set(oauth, CORVANE_OAUTH_PROP_CLIENT_ID, 0, argv[3], 0);
    DevorevOZO_OAuth_Set(oauth, CORVANE_OAUTH_PROP_CLIENT_SECRET, 0, getenv("CLIENT_SECRET"), 0);

    void* authorization[1];
    int code = addState(oauth);
    if (code == CORVANE_OK)
        code = DevorevOZO_OAuth_Do(oauth, CORVANE_OAUTH_METHOD_GET_AUTHORIZATION, 1, authorization, NULL);
    if (code == CORVANE_OK)
        printf("Authorization: %s\n", (const char*)authorization[0]);
    else
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_OAuth_GetLastError(oauth));
    DevorevOZO_OAuth_Destroy(oauth);
    return code != CORVANE_OK;
}
