/* Asks a web server for the head of its front page over TLS, and prints it line by line.
 *
 *     tcp_client HOST PORT [FILE-OF-TRUSTED-ROOTS]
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

static int callWithText(void* client, int method, const char* prefix, const char* text) {
    char joined[1024];
    void* params[2] = {joined, NULL};
    snprintf(joined, sizeof joined, "%s%s", prefix, text);
    return DevorevOZO_DUVariZ_Do(client, method, 1, params, NULL);
}

static int printHead(void* client, char* host, int port) {
    void* address[2] = {host, CORVANE_INT(port)};
    void* line[1];

    if (DevorevOZO_DUVariZ_Do(client, CORVANE_TCP_CLIENT_METHOD_CONNECT, 2, address, NULL) ||
        DevorevOZO_DUVariZ_Set(client, CORVANE_TCP_CLIENT_PROP_LINE_MODE, 0, CORVANE_INT(1), 0) ||
        callWithText(client, CORVANE_TCP_CLIENT_METHOD_SEND_LINE, "HEAD / HTTP/1.1", "") ||
        callWithText(client, CORVANE_TCP_CLIENT_METHOD_SEND_LINE, "Host: ", host) ||
        callWithText(client, CORVANE_TCP_CLIENT_METHOD_SEND_LINE, "", ""))
        return 1;

    do {
        if (DevorevOZO_DUVariZ_Do(client, CORVANE_TCP_CLIENT_METHOD_GET_LINE, 0, line, NULL))
            return 1;
        puts(line[0]);
    } while (*(const char*)line[0]);
    return DevorevOZO_DUVariZ_Do(client, CORVANE_TCP_CLIENT_METHOD_DISCONNECT, 0, NULL, NULL);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s HOST PORT [FILE-OF-TRUSTED-ROOTS]\n", argv[0]);
        return 2;
    }
    void* client = DevorevOZO_DUVariZ_Create(onEvent, NULL);
    if (!client)
        return 1;

    const int failed =
        (argc > 3 && callWithText(client, CORVANE_TCP_CLIENT_METHOD_CONFIG, "OpenSSLCAFile=", argv[3])) ||
        printHead(client, argv[1], (int)strtol(argv[2], NULL, 10));
    if (failed)
        fprintf(stderr, "Error %d: %s\n", DevorevOZO_DUVariZ_GetLastErrorCode(client),
                DevorevOZO_DUVariZ_GetLastError(client));
    DevorevOZO_DUVariZ_Destroy(client);
    return failed;
}
