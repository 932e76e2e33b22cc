/*
 * Checks how a SOAP client takes an answer apart. Packets are evaluated without any network and
 * then seen in three ways: as a list of return values, as fault fields, and through a path that
 * moves a position in the parsed tree. Return values take the place of the request's parameters in
 * the same list, but not when the evaluation fails. Reading a fault field moves that same
 * position, so the order of reads matters.
 */
#include "support/hosts/soap.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::string response =
    soapAnswer(R"(<r:AddResponse xmlns:r="urn:calc" xmlns:x="urn:x"><sum x:type="int" unit='a&amp;"b"'>3</sum>)"
               R"(<r:note>caf&#233; &lt;ok&gt;</r:note><nested><a>1</a></nested></r:AddResponse>)");

class SoapAnswer : public testing::Test {
protected:
    // The parameter a=1 serves as a marker: finding a|1| in the list later means that an
    // evaluation left the request's parameters in place.
    SoapAnswer() {
        soap.describe("Add", "urn:calc");
        soap.call(CORVANE_SOAP_METHOD_ADD_PARAM, "a", "1");
    }

    SoapHost soap;
};

TEST_F(SoapAnswer, AMethodResponseGivesTheReturnValues) {
    ASSERT_EQ(soap.evaluate(response), success);
    // An entry reads name|value|attributes. The unit attribute came in single quotes and returns
    // in double ones, so its inner quotes have to be escaped, while the text of r:note is decoded.
    // The 1 belongs to the child of nested, whose own value is therefore empty.
    EXPECT_THAT(soap.params(),
                ElementsAre(R"(sum|3|x:type="int" unit="a&amp;&quot;b&quot;")", "r:note|café <ok>|", "nested||"));
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_RETURN_VALUE), "3");
    // The lookup ignores case, but the prefix is part of the name: R:NOTE finds r:note and note
    // alone finds nothing. A failed lookup empties the previous answer, and the next good one
    // clears the error.
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_VALUE, "R:NOTE"), success);
    EXPECT_EQ(soap.answer(), "café <ok>");
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_VALUE, "note"), (Outcome{174, "Parameter does not exist."}));
    EXPECT_EQ(soap.answer(), "");
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_VALUE, "sum"), success);
    EXPECT_EQ(soap.lastError(), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XELEMENT), "nested");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XPARENT), "AddResponse");

    // The attributes of an answer go back as they came.
    soap.set(CORVANE_SOAP_PROP_PARAM_COUNT, 1);
    // The kept attribute x:type needs its prefix bound in the new envelope, because the old
    // binding stood on the answer's AddResponse element, which is not sent back.
    soap.call(CORVANE_SOAP_METHOD_ADD_NAMESPACE, "x", "urn:x");
    EXPECT_EQ(soap.evaluate(soap.built()), success);
    ASSERT_EQ(soap.select("/Envelope/Body/[1]/sum"), success);
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_ATTRIBUTE_VALUE, "UNIT"), success);
    EXPECT_EQ(soap.answer(), "a&\"b\"");
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_ATTRIBUTE_VALUE, "none"), (Outcome{107, "Attribute does not exist."}));
}

TEST_F(SoapAnswer, AFaultKeepsTheRequestsParameters) {
    const std::string fault = soapAnswer("<s:Fault><faultcode>s:Client</faultcode><faultstring>No &amp; way"
                                         "</faultstring><detail><e>1</e></detail></s:Fault>");
    // Before an answer is evaluated, a fault field is empty without an error. After an answer that
    // holds no fault, as at the end of this test, it is empty with one.
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_FAULT_CODE), "");
    EXPECT_EQ(soap.lastError(), success);

    EXPECT_EQ(soap.evaluate(fault), soapFaulted);
    EXPECT_THAT(soap.params(), ElementsAre("a|1|"));
    soap.set(CORVANE_SOAP_PROP_XPATH, "/Envelope/Body");
    // Reading the fault string moves the position to faultstring, yet XPATH still returns the path
    // that was last set.
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_FAULT_STRING), "No & way");
    EXPECT_EQ(soap.lastError(), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XELEMENT), "faultstring");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XPATH), "/Envelope/Body");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_FAULT_CODE), "s:Client");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_FAULT_ACTOR), "");
    EXPECT_EQ(soap.lastError(), (Outcome{CORVANE_ERR_XML_NO_SUCH_CHILD, "No such child."}));
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_FAULT_CODE), "s:Client");
    EXPECT_EQ(soap.lastError(), success);

    EXPECT_EQ(soap.evaluate(response), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_FAULT_CODE), "");
    EXPECT_EQ(soap.lastError().code, CORVANE_ERR_XML_NO_SUCH_CHILD);
}

TEST_F(SoapAnswer, WhatIsNoMethodResponseFailsWithTheParsersText) {
    // An empty expected text means that just the code and the presence of some text are checked.
    // The failures leave the list alone, so one object can go through all the cases.
    const std::pair<std::string, Outcome> cases[] = {
        {soapAnswer(""), {CORVANE_ERR_XML_NO_SUCH_CHILD, "No such child."}},
        {"<html><body>Server Error</body></html>",
         {CORVANE_ERR_XML_TOP_MISMATCH, "Top element does not match start of path."}},
        {response.substr(0, response.size() - 8), {CORVANE_ERR_XML_UNCLOSED_ELEMENTS, ""}},
        {"<a><b></a>", {CORVANE_ERR_XML_UNBALANCED_TAG, ""}},
        {"", {CORVANE_ERR_XML_NO_TREE, ""}},
    };
    for (const auto& [packet, outcome] : cases) {
        const Outcome evaluated = soap.evaluate(packet);
        EXPECT_EQ(evaluated.code, outcome.code) << packet;
        EXPECT_FALSE(evaluated.text.empty()) << packet;
        if (!outcome.text.empty()) {
            EXPECT_EQ(evaluated.text, outcome.text) << packet;
        }
        EXPECT_THAT(soap.params(), ElementsAre("a|1|")) << packet;
    }
    // A method element without children is a success, so unlike the failures above it does replace
    // the list, with nothing. The position then rests on the method element itself.
    EXPECT_EQ(soap.evaluate(soapAnswer("<r:Done xmlns:r='urn:r'/>")), success);
    EXPECT_THAT(soap.params(), IsEmpty());
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XELEMENT), "r:Done");
}

TEST_F(SoapAnswer, XPathReadsBackAsItWasSet) {
    ASSERT_EQ(soap.evaluate(response), success);
    EXPECT_EQ(soap.select("/Envelope/Body/[1]/nested/a"), success);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XTEXT), "1");
    // Two steps up from a is AddResponse, which has no child called none. The failed path reads
    // back as it was set, but the position stays at a, whose text is 1.
    EXPECT_EQ(soap.select("../../none"), (Outcome{CORVANE_ERR_XML_NO_SUCH_CHILD, "No such child."}));
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XPATH), "../../none");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XTEXT), "1");

    // The call writes its result into the slot after the inputs, so the array has one place more
    // than the count of 1. Testing a path does not move the position, and an empty path counts as
    // not found.
    void* params[] = {const_cast<char*>("../../sum"), nullptr};
    ASSERT_EQ(DevorevOZO_DEZAV_Do(soap.handle(), CORVANE_SOAP_METHOD_HAS_XPATH, 1, params, nullptr), CORVANE_OK);
    EXPECT_EQ(CORVANE_TO_INT(params[1]), 1);
    params[0] = const_cast<char*>("");
    ASSERT_EQ(DevorevOZO_DEZAV_Do(soap.handle(), CORVANE_SOAP_METHOD_HAS_XPATH, 1, params, nullptr), CORVANE_OK);
    EXPECT_EQ(CORVANE_TO_INT(params[1]), 0);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XELEMENT), "a");

    ASSERT_EQ(soap.select("/Envelope/Body/[1]/sum"), success);
    EXPECT_EQ(soap.integer(CORVANE_SOAP_PROP_XATTR_COUNT), 2);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XATTR_PREFIX, 0) + " " + soap.text(CORVANE_SOAP_PROP_XATTR_NAMESPACE, 0) +
                  " " + soap.text(CORVANE_SOAP_PROP_XATTR_NAME, 0) + " " + soap.text(CORVANE_SOAP_PROP_XATTR_VALUE, 1),
              "x urn:x type a&\"b\"");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XATTR_NAME, 2), "");
    EXPECT_EQ(soap.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid attribute index."}));
    ASSERT_EQ(soap.select("../nested"), success);
    EXPECT_EQ(soap.checkIndex(CORVANE_SOAP_PROP_XATTR_NAME, 0), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(soap.lastError().text, "No attributes available.");
    EXPECT_EQ(soap.integer(CORVANE_SOAP_PROP_XCHILD_COUNT), 1);
    EXPECT_EQ(soap.config("XSubTree"), "<nested><a>1</a></nested>");
    // XContents leaves out the element's own tags, which XSubTree includes. A value given after
    // the equals sign has no effect on what is read.
    EXPECT_EQ(soap.config("XContents=ignored"), "<a>1</a>");
    // Without cached content the evaluation still succeeds, but there is no source text left to
    // give for a subtree.
    soap.config("CacheContent=false");
    EXPECT_EQ(soap.evaluate(response), success);
    EXPECT_EQ(soap.config("XSubTree"), "");
}

TEST_F(SoapAnswer, ResetKeepsTheDescriptionOfTheCall) {
    soap.call(CORVANE_SOAP_METHOD_ADD_NAMESPACE, "x", "urn:x");
    soap.set(CORVANE_SOAP_PROP_OTHER_HEADERS, "X-A: 1");
    soap.set(CORVANE_SOAP_PROP_URL, "http://127.0.0.1:1/");
    ASSERT_EQ(soap.evaluate(response), success);
    EXPECT_EQ(soap.call(CORVANE_SOAP_METHOD_RESET), success);
    EXPECT_THAT(soap.params(), IsEmpty());
    EXPECT_EQ(soap.packet() + soap.text(CORVANE_SOAP_PROP_OTHER_HEADERS) + soap.text(CORVANE_SOAP_PROP_URL), "");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_XELEMENT), "");
    // The two are the SOAP-ENV entry that a new object starts with and x, so an added namespace
    // outlives the reset just as the method and its URI do.
    EXPECT_EQ(soap.integer(CORVANE_SOAP_PROP_NAMESPACE_COUNT), 2);
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_METHOD) + soap.text(CORVANE_SOAP_PROP_METHOD_URI), "Addurn:calc");
    EXPECT_EQ(soap.text(CORVANE_SOAP_PROP_ACTION_URI), "urn:calc#Add");
}

} // namespace
} // namespace corvane::test
