/* A server that sends every line back to its client, until one says "shutdown".
 *
 *     tcp_server PORT [PEM-FILE [PASSWORD]]
 *
 * With a file that holds a certificate and its key it speaks TLS, and PASSWORD opens the key. PORT 0 takes any free
 * port. With the file that cert_manager writes:
 *
 *     cert_manager CN=localhost server.pem secret
 *     tcp_server 4433 server.pem secret
 *     tcp_client localhost 4433 server.pem         in another terminal
 */
#include <corvane/tcp_server.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void* server;

static void onLine(void* id, char* line) {
    void* params[] = {id, line};
    if (strcmp(line, "shutdown") == 0)
        DevorevOZO_RERiveziZ_Do(server, CORVANE_TCP_SERVER_METHOD_SHUTDOWN, 0, NULL, NULL);
    else if (DevorevOZO_RERiveziZ_Do(server, CORVANE_TCP_SERVER_METHOD_SEND_LINE, 2, params, NULL) != CORVANE_OK)
        /* The client does not read its answers. A more patient server would wait for READY_TO_SEND. */
        DevorevOZO_RERiveziZ_Do(server, CORVANE_TCP_SERVER_METHOD_DISCONNECT, 1, params, NULL);
}

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_TCP_SERVER_EVENT_CONNECTED)
        printf("client %d is here\n", CORVANE_TO_INT(params[0]));
    else if (event == CORVANE_TCP_SERVER_EVENT_DATA_IN)
        onLine(params[0], params[1]);
    else if (event == CORVANE_TCP_SERVER_EVENT_DISCONNECTED)
        printf("client %d has left\n", CORVANE_TO_INT(params[0]));
    else if (event == CORVANE_TCP_SERVER_EVENT_ERROR)
        fprintf(stderr, "%s\n", (const char*)params[2]);
    return 0;
}

static int set(int property, const void* value) {
    return DevorevOZO_RERiveziZ_Set(server, property, 0, value, 0);
}

static int useCertificate(const char* file, const char* password) {
    return set(CORVANE_TCP_SERVER_PROP_CERT_STORE_TYPE, CORVANE_INT(CORVANE_CERT_STORE_PEM_FILE)) ||
           DevorevOZO_RERiveziZ_Set(server, CORVANE_TCP_SERVER_PROP_CERT_STORE, 0, file, (int)strlen(file)) ||
           set(CORVANE_TCP_SERVER_PROP_CERT_STORE_PASSWORD, password) || set(CORVANE_TCP_SERVER_PROP_CERT_SUBJECT, "*");
}

int main(int argc, char** argv) {
    char* end = NULL;
    const long port = argc >= 2 && argc <= 4 ? strtol(argv[1], &end, 10) : -1;
    if (!end || end == argv[1] || *end || port < 0 || port > 65535) {
        fprintf(stderr, "usage: %s PORT [PEM-FILE [PASSWORD]]\n", argv[0]);
        return 2;
    }
    server = DevorevOZO_RERiveziZ_Create(onEvent, NULL);
    if (!server)
        return 1;

    const int tls = argc > 2;
    const int failed = (tls ? useCertificate(argv[2], argc > 3 ? argv[3] : "")
                            : set(CORVANE_TCP_SERVER_PROP_TLS_START_MODE, CORVANE_INT(CORVANE_SSL_NONE))) ||
                       set(CORVANE_TCP_SERVER_PROP_DEFAULT_SPLIT_CRLF, CORVANE_INT(1)) ||
                       set(CORVANE_TCP_SERVER_PROP_LOCAL_HOST, "127.0.0.1") ||
                       set(CORVANE_TCP_SERVER_PROP_LOCAL_PORT, CORVANE_INT(port)) ||
                       set(CORVANE_TCP_SERVER_PROP_LISTENING, CORVANE_INT(1));
    if (failed)
        fprintf(stderr, "Error %d: %s\n", DevorevOZO_RERiveziZ_GetLastErrorCode(server),
                DevorevOZO_RERiveziZ_GetLastError(server));
    else
        fprintf(stderr, "listening on 127.0.0.1:%d%s, waiting for clients until one sends \"shutdown\"\n",
                CORVANE_TO_INT(DevorevOZO_RERiveziZ_Get(server, CORVANE_TCP_SERVER_PROP_LOCAL_PORT, 0, NULL)),
                tls ? " with TLS" : "");

    while (DevorevOZO_RERiveziZ_Get(server, CORVANE_TCP_SERVER_PROP_LISTENING, 0, NULL))
        DevorevOZO_RERiveziZ_Do(server, CORVANE_TCP_SERVER_METHOD_DO_EVENTS, 0, NULL, NULL);

    DevorevOZO_RERiveziZ_Destroy(server);
    return failed;
}
