/* Asks a web server for the head of its front page over TLS, and prints it line by line. What it waits for goes to
 * stderr.
 *
 *     tcp_client HOST PORT [FILE-OF-TRUSTED-ROOTS]
 *
 * Against tcp_server, which sends every line back, it prints its own request.
 */
#include <corvane/tcp_client.h>

#include <stdio.h>
#include <stdlib.h>

static int onEvent(void* context, int event, int count, void** params, int* lengths) {
    (void)context, (void)count, (void)lengths;
    if (event == CORVANE_TCP_CLIENT_EVENT_SSL_SERVER_AUTHENTICATION)
        printf("Certificate of %s: %s\n", (const char*)params[1], (const char*)params[3]);
    return 0;
}

static int get(void* client, int property) {
    return CORVANE_TO_INT(DevorevOZO_DUVariZ_Get(client, property, 0, NULL));
}

static int callWithText(void* client, int method, const char* prefix, const char* text) {
    char joined[1024];
    void* params[2] = {joined, NULL};
    snprintf(joined, sizeof joined, "%s%s", prefix, text);
    return DevorevOZO_DUVariZ_Do(client, method, 1, params, NULL);
}

/* Adds what went out to *sent. */
static int sendLine(void* client, const char* prefix, const char* text, int* sent) {
    const int code = callWithText(client, CORVANE_TCP_CLIENT_METHOD_SEND_LINE, prefix, text);
    *sent += get(client, CORVANE_TCP_CLIENT_PROP_LAST_SEND_COUNT);
    return code;
}

static int printHead(void* client, char* host, int port) {
    void* address[2] = {host, CORVANE_INT(port)};
    void* line[1];
    int sent = 0;

    fprintf(stderr, "connecting to %s:%d over TLS (timeout %d s)\n", host, port,
            get(client, CORVANE_TCP_CLIENT_PROP_TIMEOUT));
    if (DevorevOZO_DUVariZ_Do(client, CORVANE_TCP_CLIENT_METHOD_CONNECT, 2, address, NULL) ||
        DevorevOZO_DUVariZ_Set(client, CORVANE_TCP_CLIENT_PROP_LINE_MODE, 0, CORVANE_INT(1), 0) ||
        sendLine(client, "HEAD / HTTP/1.1", "", &sent) || sendLine(client, "Host: ", host, &sent) ||
        sendLine(client, "", "", &sent))
        return 1;

    fprintf(stderr, "connected; sent %d bytes, waiting for a line (timeout %d s)\n", sent,
            get(client, CORVANE_TCP_CLIENT_PROP_TIMEOUT));
    do {
        if (DevorevOZO_DUVariZ_Do(client, CORVANE_TCP_CLIENT_METHOD_GET_LINE, 0, line, NULL))
            return 1;
        puts(line[0]);
    } while (*(const char*)line[0]);
    return DevorevOZO_DUVariZ_Do(client, CORVANE_TCP_CLIENT_METHOD_DISCONNECT, 0, NULL, NULL);
}

int main(int argc, char** argv) {
    char* end = NULL;
    const long port = argc == 3 || argc == 4 ? strtol(argv[2], &end, 10) : 0;
    if (!end || *end || port < 1 || port > 65535) {
        fprintf(stderr, "usage: %s HOST PORT [FILE-OF-TRUSTED-ROOTS]\n", argv[0]);
        return 2;
    }
    void* client = DevorevOZO_DUVariZ_Create(onEvent, NULL);
    if (!client)
        return 1;

    const int failed =
        (argc > 3 && callWithText(client, CORVANE_TCP_CLIENT_METHOD_CONFIG, "OpenSSLCAFile=", argv[3])) ||
        printHead(client, argv[1], (int)port);
    if (failed)
        fprintf(stderr, "Error %d: %s\n", DevorevOZO_DUVariZ_GetLastErrorCode(client),
                DevorevOZO_DUVariZ_GetLastError(client));
    DevorevOZO_DUVariZ_Destroy(client);
    return failed;
}
