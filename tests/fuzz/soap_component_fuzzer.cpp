// The input is a byte each for the login and the HTTP settings, and the script of a SOAP service, which is called
// twice. The answer's return values, fault and elements are read after each call.
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/soap.h"

using namespace corvane;
using fuzz::require;
using fuzz::succeeded;

namespace {

void readAnswer(test::SoapHost& soap, const test::Outcome& outcome) {
    if (outcome.code == CORVANE_ERR_SOAP_FAULT) {
        for (const int fault :
             {CORVANE_SOAP_PROP_FAULT_CODE, CORVANE_SOAP_PROP_FAULT_STRING, CORVANE_SOAP_PROP_FAULT_ACTOR})
            soap.text(fault);
        return;
    }
    if (!succeeded(soap, outcome))
        return;
    soap.text(CORVANE_SOAP_PROP_RETURN_VALUE);
    soap.params();
    soap.call(CORVANE_SOAP_METHOD_VALUE, "price");
    for (const char* path : {"/[1]/[last()]/[1]", "/Envelope/Body/*", "//price"})
        if (soap.select(path) == test::success)
            for (const int property : {CORVANE_SOAP_PROP_XELEMENT, CORVANE_SOAP_PROP_XTEXT,
                                       CORVANE_SOAP_PROP_XCHILD_COUNT, CORVANE_SOAP_PROP_XATTR_COUNT})
                soap.text(property);
}

void call(test::SoapHost& soap, std::string_view item) {
    soap.set(CORVANE_SOAP_PROP_URL, "http://shop.example/soap");
    soap.describe("GetPrice", "urn:shop");
    soap.call(CORVANE_SOAP_METHOD_ADD_PARAM, "item", item);
    const test::Outcome outcome = soap.call(CORVANE_SOAP_METHOD_SEND_REQUEST);
    require(outcome.code == CORVANE_ERR_SOAP_FAULT ? soap.lastError() == outcome : true, "a fault is the last error");
    readAnswer(soap, outcome);
    require(soap.integer(CORVANE_SOAP_PROP_IDLE) != 0, "the component is idle again");
}

} // namespace

CORVANE_FUZZ(input) {
    const fuzz::HttpLogin login(input);

    fuzz::Player server(input);
    test::SoapHost soap;
    login.apply(soap, {CORVANE_SOAP_PROP_AUTH_SCHEME, CORVANE_SOAP_PROP_USER, CORVANE_SOAP_PROP_PASSWORD});
    call(soap, "apple");
    call(soap, "pear & plum");
}
