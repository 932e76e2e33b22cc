/* A TCP server and its client in one epoll loop of the program's own. The client sends each word as a line, and the
 * server answers with its length.
 *
 *     event_loop WORD...
 */
#include <corvane/tcp_client.h>
#include <corvane/tcp_server.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/epoll.h>

typedef struct {
    void* handle;
    int (*run)(void* handle, int method, int count, void** params, int* lengths);
    const char* (*lastError)(void* handle);
} Object;

static Object server = {NULL, DevorevOZO_RERiveziZ_Do, DevorevOZO_RERiveziZ_GetLastError};
static Object client = {NULL, DevorevOZO_DUVariZ_Do, DevorevOZO_DUVariZ_GetLastError};

static void die(const char* reason) {
    fprintf(stderr, "%s\n", reason);
    exit(EXIT_FAILURE);
}

static void check(const Object* object, int code) {
    if (code != CORVANE_OK)
        die(object->lastError(object->handle));
}

static void run(const Object* object, int method, int count, void** params) {
    check(object, object->run(object->handle, method, count, params, NULL));
}

/* The loop, which is the same for every component */

typedef struct {
    const Object* owner;
    int descriptor;
} Watch;

static int epoll;

static Watch* beginWatch(const Object* owner, int descriptor, int wanted) {
    Watch* watch = malloc(sizeof *watch);
    struct epoll_event request = {.data.ptr = watch};
    if (wanted & (CORVANE_SOCKET_READ | CORVANE_SOCKET_ACCEPT))
        request.events |= EPOLLIN;
    if (wanted & CORVANE_SOCKET_WRITE)
        request.events |= EPOLLOUT;
    /* Even without events epoll would report a reset, over and over. */
    if (!watch || (request.events && epoll_ctl(epoll, EPOLL_CTL_ADD, descriptor, &request) != 0))
        die("Cannot watch a socket.");
    *watch = (Watch){owner, descriptor};
    return watch;
}

static void endWatch(Watch* watch) {
    epoll_ctl(epoll, EPOLL_CTL_DEL, watch->descriptor, NULL);
    free(watch);
}

static void onLoopEvent(const Object* owner, int event, void** params) {
    if (event == CORVANE_EVENT_WATCH_SOCKET)
        params[2] = beginWatch(owner, CORVANE_TO_INT(params[0]), CORVANE_TO_INT(params[1]));
    else if (event == CORVANE_EVENT_UNWATCH_SOCKET)
        endWatch(params[0]);
}

/* One socket a turn, because serving it may end the watch of another. */
static void turnLoop(void) {
    struct epoll_event ready;
    if (epoll_wait(epoll, &ready, 1, -1) == 1) {
        const Watch* watch = ready.data.ptr;
        void* params[] = {CORVANE_INT(watch->descriptor)};
        run(watch->owner, CORVANE_METHOD_SOCKET_ACTIVITY, 1, params);
    } else if (errno != EINTR) {
        die("Cannot wait for the sockets.");
    }
}

/* The server */

static int onServerEvent(void* context, int event, int count, void** params, int* lengths) {
    (void)count;
    onLoopEvent(context, event, params);
    if (event == CORVANE_TCP_SERVER_EVENT_DATA_IN) {
        char answer[32];
        void* idAndAnswer[] = {params[0], answer};
        snprintf(answer, sizeof answer, "%d bytes", lengths[1]);
        run(&server, CORVANE_TCP_SERVER_METHOD_SEND_LINE, 2, idAndAnswer);
    } else if (event == CORVANE_TCP_SERVER_EVENT_DISCONNECTED) {
        run(&server, CORVANE_TCP_SERVER_METHOD_SHUTDOWN, 0, NULL);
    }
    return 0;
}

static void setServer(int property, const void* value) {
    check(&server, DevorevOZO_RERiveziZ_Set(server.handle, property, 0, value, 0));
}

static int getServer(int property) {
    return CORVANE_TO_INT(DevorevOZO_RERiveziZ_Get(server.handle, property, 0, NULL));
}

static void startServer(void) {
    server.handle = DevorevOZO_RERiveziZ_Create(onServerEvent, &server);
    run(&server, CORVANE_METHOD_EXTERNAL_EVENTS_ON, 0, NULL);
    setServer(CORVANE_TCP_SERVER_PROP_TLS_START_MODE, CORVANE_INT(CORVANE_SSL_NONE));
    setServer(CORVANE_TCP_SERVER_PROP_DEFAULT_SPLIT_CRLF, CORVANE_INT(1));
    setServer(CORVANE_TCP_SERVER_PROP_LOCAL_HOST, "127.0.0.1");
    setServer(CORVANE_TCP_SERVER_PROP_LISTENING, CORVANE_INT(1));
}

/* The client */

static char** word;

static void sendWordOrLeave(void) {
    void* params[] = {*word};
    if (*word)
        run(&client, CORVANE_TCP_CLIENT_METHOD_SEND_LINE, 1, params);
    else
        run(&client, CORVANE_TCP_CLIENT_METHOD_DISCONNECT, 0, NULL);
}

static int onClientEvent(void* context, int event, int count, void** params, int* lengths) {
    (void)count, (void)lengths;
    onLoopEvent(context, event, params);
    if (event == CORVANE_TCP_CLIENT_EVENT_CONNECTED) {
        if (CORVANE_TO_INT(params[0]) != CORVANE_OK)
            die(params[1]);
        sendWordOrLeave();
    } else if (event == CORVANE_TCP_CLIENT_EVENT_DATA_IN) {
        printf("%s: %s\n", *word++, (const char*)params[0]);
        sendWordOrLeave();
    }
    return 0;
}

static void setClient(int property, const void* value, int length) {
    check(&client, DevorevOZO_DUVariZ_Set(client.handle, property, 0, value, length));
}

static void startClient(int port) {
    void* address[] = {"127.0.0.1", CORVANE_INT(port)};
    client.handle = DevorevOZO_DUVariZ_Create(onClientEvent, &client);
    run(&client, CORVANE_METHOD_EXTERNAL_EVENTS_ON, 0, NULL);
    setClient(CORVANE_TCP_CLIENT_PROP_START_MODE, CORVANE_INT(CORVANE_SSL_NONE), 0);
    setClient(CORVANE_TCP_CLIENT_PROP_TIMEOUT, CORVANE_INT(0), 0);
    setClient(CORVANE_TCP_CLIENT_PROP_EOL, "\r\n", 2);
    run(&client, CORVANE_TCP_CLIENT_METHOD_CONNECT, 2, address);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s WORD...\n", argv[0]);
        return 2;
    }
    word = argv + 1;
    epoll = epoll_create1(EPOLL_CLOEXEC);

    startServer();
    startClient(getServer(CORVANE_TCP_SERVER_PROP_LOCAL_PORT));
    while (getServer(CORVANE_TCP_SERVER_PROP_LISTENING))
        turnLoop();

    DevorevOZO_DUVariZ_Destroy(client.handle);
    DevorevOZO_RERiveziZ_Destroy(server.handle);
    return EXIT_SUCCESS;
}
