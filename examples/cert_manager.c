/* Makes a key and a self-signed certificate, and writes both to a file that a TLS server can use as its PEM store. The
 * key is encrypted with the password, unless that is "".
 *
 *     cert_manager O=Example,CN=example.org server.pem secret
 *
 * tcp_server.c shows the file at work.
 */
#include <corvane/cert_manager.h>

#include <stdio.h>

static void show(void* manager, const char* label, int property) {
    printf("%s%s\n", label, (const char*)DevorevOZO_CertMgr_Get(manager, property, 0, NULL));
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s SUBJECT FILE PASSWORD\n", argv[0]);
        return 2;
    }
    void* manager = DevorevOZO_CertMgr_Create(NULL, NULL);
    if (!manager)
        return 1;

    void* subjectAndSerial[] = {argv[1], CORVANE_INT(1)};
    void* fileAndPassword[] = {argv[2], argv[3]};
    int code =
        DevorevOZO_CertMgr_Do(manager, CORVANE_CERT_MANAGER_METHOD_CREATE_CERTIFICATE, 2, subjectAndSerial, NULL);
    if (code == CORVANE_OK)
        code = DevorevOZO_CertMgr_Do(manager, CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE_WITH_KEY, 2,
                                     fileAndPassword, NULL);

    if (code != CORVANE_OK) {
        fprintf(stderr, "Error %d: %s\n", code, DevorevOZO_CertMgr_GetLastError(manager));
    } else {
        show(manager, "Subject:", CORVANE_CERT_MANAGER_PROP_CERT_SUBJECT);
        show(manager, "Expires: ", CORVANE_CERT_MANAGER_PROP_CERT_EXPIRATION_DATE);
        show(manager, "SHA-1:   ", CORVANE_CERT_MANAGER_PROP_CERT_SHA1_FINGERPRINT);
    }
    DevorevOZO_CertMgr_Destroy(manager);
    return code != CORVANE_OK;
}
