/**
 * What all components share: the ten functions, the event callback, and the numbers that mean the same everywhere.
 *
 * Values travel in pointer-sized slots:
 *
 *   int, bool   the number itself; write it with CORVANE_INT() and read it with CORVANE_TO_INT()
 *   text        a pointer to a NUL-terminated string; NULL counts as ""
 *   bytes       a pointer, with the length in the matching length argument; a negative length counts as 0
 *   int64       a pointer to an int64_t. Where an int64 property gives 0 (a bad index, a failure), the host gets a
 *               pointer to a 0, never NULL
 *
 * The library starts no thread. A method runs on the caller's thread and raises its events from there. One object is
 * used by one thread at a time; different objects may be used by different threads.
 */
#ifndef CORVANE_COMMON_H
#define CORVANE_COMMON_H

#include <stdint.h>

#include <corvane/errors.h>

/** Puts an int into a value or parameter slot. */
#define CORVANE_INT(number) ((void*)(intptr_t)(number))
/** Takes an int out of a value or parameter slot. */
#define CORVANE_TO_INT(slot) ((int)(intptr_t)(slot))

#ifdef __cplusplus
#define CORVANE_API extern "C" __attribute__((visibility("default")))
#else
#define CORVANE_API __attribute__((visibility("default")))
#endif

/**
 * Receives an object's events. `params` and `lengths` hold `count` slots, described with each event. They and what
 * they point to are valid until the callback returns; bytes are followed by a NUL. A slot marked "in/out" may be
 * overwritten to answer. The callback may call any function of the object, Destroy included. Return 0.
 */
typedef int (*corvane_callback)(void* context, int event, int count, void** params, int* lengths);

/**
 * Declares the ten functions of a component, each named DevorevOZO_<component>_<operation>.
 *
 * Create            makes an object, or gives NULL when memory runs out. `callback` may be NULL.
 * Destroy           frees it, and no further event is raised. From inside an event, the running call ends first (a
 *                   wait with CORVANE_ERR_INTERRUPTED).
 * Get               gives a property's value, or 0 for an unknown number. `index` picks the element of an array
 *                   property. `length` receives the length of bytes and may be NULL. A pointer stays valid until the
 *                   property changes. Sets the last error code, usually to 0.
 * Set               changes a property and gives 0 or an error code; CORVANE_ERR_UNKNOWN for an unknown or read-only
 *                   number.
 * Do                runs a method and gives 0 or an error code. An unknown number does nothing. An "out" slot needs
 *                   room in `params` but need not be counted; its text is valid until the method runs again.
 * CheckIndex        gives 0, or CORVANE_ERR_INDEX_OUT_OF_RANGE when an array property has no such element.
 * GetLastError      gives the text of the last failure, never NULL, valid until the next call on the object.
 * GetLastErrorCode  gives the result of the last Get, Set or Do.
 * StaticInit, StaticDestroy   do nothing and give 0; no host needs to call them.
 *
 * With a NULL handle Destroy does nothing and gives 0, and the others give CORVANE_ERR_INVALID_ARGUMENT or an empty
 * answer.
 */
#define CORVANE_DECLARE_COMPONENT(name)                                                                            \
    CORVANE_API void* DevorevOZO_##name##_Create(corvane_callback callback, void* context);                        \
    CORVANE_API int DevorevOZO_##name##_Destroy(void* handle);                                                     \
    CORVANE_API void* DevorevOZO_##name##_Get(void* handle, int property, int index, int* length);                 \
    CORVANE_API int DevorevOZO_##name##_Set(void* handle, int property, int index, const void* value, int length); \
    CORVANE_API int DevorevOZO_##name##_Do(void* handle, int method, int count, void** params, int* lengths);      \
    CORVANE_API int DevorevOZO_##name##_CheckIndex(void* handle, int property, int index);                         \
    CORVANE_API const char* DevorevOZO_##name##_GetLastError(void* handle);                                        \
    CORVANE_API int DevorevOZO_##name##_GetLastErrorCode(void* handle);                                            \
    CORVANE_API int DevorevOZO_##name##_StaticInit(void);                                                          \
    CORVANE_API int DevorevOZO_##name##_StaticDestroy(void)

/**
 * Every component has a CONFIG method. Slot [0] is "Name=value" to change a setting, or "Name" to ask for it; "Name[i]"
 * picks an element. Names ignore case, and blanks around the value and a pair of quotes are dropped. Numbers are
 * decimal or 0x hexadecimal; "true", "yes" and "1" are true. The answer arrives in the out slot [1], and is also what
 * GetLastError gives. An unknown name fails with CORVANE_ERR_UNKNOWN. Settings of every component:
 *
 *   CodePage      int, 0. The character set of the host's texts, where a component converts them, as a Windows
 *                 code page number such as 1252, 28591 (Latin-1) or 65001 (UTF-8). 0, the default, names no set,
 *                 nor do -1 and numbers that name none: texts then pass as bytes, unconverted, and the headers that
 *                 use CodePage say what their component takes such a text for.
 *   CharsetMode   int, 0. With 1, the host's texts are Shift_JIS and travel as ISO-2022-JP in mail.
 */

/** Properties of every component. */
enum corvane_property {
    /** text, read-only. The version marker. */
    CORVANE_PROP_VERSION = 0,
    /** int, read-only. The setting CodePage. */
    CORVANE_PROP_CODE_PAGE = 2010
};

/** Methods of every component. None of them changes the last error. */
enum corvane_method {
    /** Does nothing and gives 1. */
    CORVANE_METHOD_PROBE = 255,
    /** Ends what EXTERNAL_EVENTS_ON began. */
    CORVANE_METHOD_EXTERNAL_EVENTS_OFF = 2000,
    /** Lets the host's own event loop watch the object's sockets, through the three events below. */
    CORVANE_METHOD_EXTERNAL_EVENTS_ON = 2001,
    /** Serves whatever is ready on the object's sockets, without waiting. */
    CORVANE_METHOD_SOCKET_ACTIVITY = 2002
};

/** Events of every component, for a host with an event loop of its own. */
enum corvane_event {
    /** A blocking method is about to wait. [0] int, in/out: for how many milliseconds; a negative time interrupts. */
    CORVANE_EVENT_IDLE = 2000,
    /** Asks the host to watch a socket and to call SOCKET_ACTIVITY when it is ready.
     *  [0] int: the descriptor. [1] int: corvane_socket_event bits. [2] in/out: the host's handle for the watch. */
    CORVANE_EVENT_WATCH_SOCKET = 2001,
    /** Ends a watch. [0]: its handle. Destroy and EXTERNAL_EVENTS_OFF leave it to the host to end those that remain. */
    CORVANE_EVENT_UNWATCH_SOCKET = 2002
};

/** What a socket is watched for. With CLOSE alone there is nothing to serve, so the socket should not be polled. */
enum corvane_socket_event {
    CORVANE_SOCKET_READ = 1,
    CORVANE_SOCKET_WRITE = 2,
    CORVANE_SOCKET_ACCEPT = 8,
    CORVANE_SOCKET_CONNECT = 16,
    CORVANE_SOCKET_CLOSE = 32
};

/**
 * Added to a method's number, makes the method work on its own copy of byte parameters, so that an event handler may
 * reuse the host's buffer (texts are always copied). Get accepts a property's number with this added once or twice.
 */
#define CORVANE_COPY_PARAMETERS 10000

#endif
