/* Three components at work without a network: CertMgr makes a certificate, RERiveziZ serves a page with it over TLS on
 * loopback, and HTTPS fetches that page.
 *
 *     demo          does all that
 *     demo URL      only fetches, from that URL
 */
#define _POSIX_C_SOURCE 200809L

#include <corvane/corvane.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void* manager;
static void* server;
static void* client;

static void check(int code, const char* (*lastError)(void*), void* object) {
    if (code != CORVANE_OK) {
        fflush(stdout);
        fprintf(stderr, "Error %d: %s\n", code, lastError(object));
        exit(EXIT_FAILURE);
    }
}

/* The certificate */

static void runManager(int method, void* first, void* second) {
    void* params[] = {first, second};
    check(DevorevOZO_CertMgr_Do(manager, method, 2, params, NULL), DevorevOZO_CertMgr_GetLastError, manager);
}

static void makeCertificate(char* file) {
    manager = DevorevOZO_CertMgr_Create(NULL, NULL);
    runManager(CORVANE_CERT_MANAGER_METHOD_CREATE_CERTIFICATE, "O=Corvane demo,CN=localhost", CORVANE_INT(1));
    runManager(CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE_WITH_KEY, file, "");
    printf("certificate  made for%s\n",
           (const char*)DevorevOZO_CertMgr_Get(manager, CORVANE_CERT_MANAGER_PROP_CERT_SUBJECT, 0, NULL));
}

/* The server */

static void setServer(int property, const void* value, size_t length) {
    check(DevorevOZO_RERiveziZ_Set(server, property, 0, value, (int)length), DevorevOZO_RERiveziZ_GetLastError, server);
}

static int onServerEvent(void* context, int event, int count, void** params, int* lengths) {
    static char page[] = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 30\r\n\r\n"
                         "Hello from Corvane, over TLS.\n";
    (void)context, (void)count;
    /* An empty line ends the request. */
    if (event == CORVANE_TCP_SERVER_EVENT_DATA_IN && lengths[1] == 0) {
        void* idAndPage[] = {params[0], page};
        int sizes[] = {0, (int)strlen(page)};
        check(DevorevOZO_RERiveziZ_Do(server, CORVANE_TCP_SERVER_METHOD_SEND, 2, idAndPage, sizes),
              DevorevOZO_RERiveziZ_GetLastError, server);
    }
    return 0;
}

/* Gives the port. */
static int startServer(const char* certificateFile) {
    server = DevorevOZO_RERiveziZ_Create(onServerEvent, NULL);
    setServer(CORVANE_TCP_SERVER_PROP_CERT_STORE_TYPE, CORVANE_INT(CORVANE_CERT_STORE_PEM_FILE), 0);
    setServer(CORVANE_TCP_SERVER_PROP_CERT_STORE, certificateFile, strlen(certificateFile));
    setServer(CORVANE_TCP_SERVER_PROP_CERT_SUBJECT, "*", 0);
    setServer(CORVANE_TCP_SERVER_PROP_DEFAULT_SPLIT_CRLF, CORVANE_INT(1), 0);
    setServer(CORVANE_TCP_SERVER_PROP_LOCAL_HOST, "127.0.0.1", 0);
    setServer(CORVANE_TCP_SERVER_PROP_LISTENING, CORVANE_INT(1), 0);

    const int port = CORVANE_TO_INT(DevorevOZO_RERiveziZ_Get(server, CORVANE_TCP_SERVER_PROP_LOCAL_PORT, 0, NULL));
    printf("server       listening on 127.0.0.1:%d\n", port);
    return port;
}

/* The client */

static int onClientEvent(void* context, int event, int count, void** params, int* lengths) {
    (void)context, (void)count, (void)lengths;
    switch (event) {
    case CORVANE_HTTPS_EVENT_CONNECTION_STATUS:
        printf("connection   %s\n", (const char*)params[0]);
        break;
    case CORVANE_HTTPS_EVENT_SSL_SERVER_AUTHENTICATION:
        printf("certificate  %s: %s\n", (const char*)params[1], (const char*)params[3]);
        break;
    case CORVANE_HTTPS_EVENT_STATUS:
        printf("status       %d %s\n", CORVANE_TO_INT(params[1]), (const char*)params[2]);
        break;
    case CORVANE_HTTPS_EVENT_HEADER:
        printf("header       %s: %s\n", (const char*)params[0], (const char*)params[1]);
        break;
    case CORVANE_HTTPS_EVENT_REDIRECT:
        printf("redirect     %s\n", (const char*)params[0]);
        break;
    case CORVANE_EVENT_IDLE:
        /* Both share one thread, so the time that the client would sleep goes to the server. */
        DevorevOZO_RERiveziZ_Do(server, CORVANE_TCP_SERVER_METHOD_DO_EVENTS, 0, NULL, NULL);
        params[0] = CORVANE_INT(0);
        break;
    }
    return 0;
}

static void fetch(char* url) {
    void* params[] = {url};
    printf("request      GET %s\n", url);
    check(DevorevOZO_HTTPS_Set(client, CORVANE_HTTPS_PROP_FOLLOW_REDIRECTS, 0, CORVANE_INT(CORVANE_REDIRECT_ALWAYS), 0),
          DevorevOZO_HTTPS_GetLastError, client);
    check(DevorevOZO_HTTPS_Do(client, CORVANE_HTTPS_METHOD_GET, 1, params, NULL), DevorevOZO_HTTPS_GetLastError,
          client);

    int length = 0;
    const char* body = DevorevOZO_HTTPS_Get(client, CORVANE_HTTPS_PROP_TRANSFERRED_DATA, 0, &length);
    putchar('\n');
    fwrite(body, 1, (size_t)length, stdout);
}

static void fetchFromOwnServer(void) {
    char file[] = "/tmp/corvane-demo-XXXXXX";
    const int descriptor = mkstemp(file);
    if (descriptor < 0) {
        perror(file);
        exit(EXIT_FAILURE);
    }
    close(descriptor);
    makeCertificate(file);
    const int port = startServer(file);
    remove(file);

    /* No authority has signed the certificate, so the client is told to trust this very one. */
    int length = 0;
    const void* certificate = DevorevOZO_CertMgr_Get(manager, CORVANE_CERT_MANAGER_PROP_CERT_ENCODED, 0, &length);
    check(DevorevOZO_HTTPS_Set(client, CORVANE_HTTPS_PROP_SSL_ACCEPT_SERVER_CERT, 0, certificate, length),
          DevorevOZO_HTTPS_GetLastError, client);
    check(DevorevOZO_HTTPS_Do(client, CORVANE_METHOD_EXTERNAL_EVENTS_ON, 0, NULL, NULL), DevorevOZO_HTTPS_GetLastError,
          client);

    char url[64];
    snprintf(url, sizeof url, "https://localhost:%d/", port);
    fetch(url);

    DevorevOZO_RERiveziZ_Destroy(server);
    DevorevOZO_CertMgr_Destroy(manager);
}

int main(int argc, char** argv) {
    if (argc > 2) {
        fprintf(stderr, "usage: %s [URL]\n", argv[0]);
        return 2;
    }
    client = DevorevOZO_HTTPS_Create(onClientEvent, NULL);
    if (argc > 1)
        fetch(argv[1]);
    else
        fetchFromOwnServer();
    DevorevOZO_HTTPS_Destroy(client);
    return EXIT_SUCCESS;
}
