// Fetches documents from nginx over TLS, and compares every node with what Python's parsers find.
#include "support/hosts/documents.h"
#include "support/peers/nginx.h"
#include "support/pki.h"

namespace corvane::test {
namespace {

// Gathers what parsers may disagree on: a default namespace, the prefix m bound anew on an inner
// element, a namespace taken away with xmlns="", CDATA, character references, names beyond ASCII,
// and a comment that splits a text.
constexpr const char* feed = R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xmlns="urn:feed" xmlns:m="urn:media" xml:lang="de">
  <title type="a &amp; b">Caf&#233; &lt;Größe&gt; &#x1F600;</title>
  <entry m:id="1" rank='"2"'>
    <m:clip><![CDATA[<b>bold</b> & more]]></m:clip>
    <empty/><größe></größe>
    <m:clip xmlns:m="urn:other" m:id="日本">one<!-- none -->two</m:clip>
  </entry>
  <plain xmlns="">text</plain>
</feed>)";

// Prints the lines that walk() below must match. ElementTree writes names as {uri}local, and a
// name without a namespace gets an empty {} in front to fit expandedName(). Texts are stripped of
// surrounding blanks, and the parent is passed on by its local name.
constexpr const char* describeXml = R"(
import sys, xml.etree.ElementTree as tree
def expanded(name): return name if name[0] == '{' else '{}' + name
def walk(node, parent):
    attributes = ''.join(f' {expanded(name)}={value}' for name, value in node.items())
    print(f"{parent}/{expanded(node.tag)}{attributes}: {(node.text or '').strip()}")
    for child in node:
        print(f"child {expanded(child.tag)}: {(child.text or '').strip()}")
        walk(child, node.tag.split('}')[-1])
walk(tree.parse(sys.stdin.buffer).getroot(), '')
)";

// Covers escapes with a surrogate pair, a number whose spelling matters, the literals true and
// null, empty containers, and an array within an array.
constexpr const char* orders = R"({
  "shop": "Caf\u00e9 \"Größe\" \ud83d\ude00\t\\", "gr\u00f6\u00dfe": -1.50e+3,
  "orders": [{"id": 1, "paid": true, "note": null}, {}, [], [[0], ""]],
  "none": {}
})";

// Reading floats as strings keeps -1.50e+3 as written, where Python would print -1500.0. Objects
// and arrays have an empty text, array elements have an empty name, and json.dumps turns True and
// None back into true and null.
constexpr const char* describeJson = R"(
import json, sys
def text(value): return '' if isinstance(value, (dict, list)) else value if isinstance(value, str) else json.dumps(value)
def walk(parent, name, value):
    print(f'{parent}/{name}: {text(value)}')
    children = value.items() if isinstance(value, dict) else [('', v) for v in value] if isinstance(value, list) else []
    for key, child in children:
        print(f'child {key}: {text(child)}')
        walk(name, key, child)
walk('', 'json', json.load(sys.stdin.buffer, parse_float=str))
)";

// Cuts the prefix and its colon off: "m:clip" with the prefix "m" loses two characters, and with
// "urn:media" becomes "{urn:media}clip". Without a prefix the name stays whole.
std::string expandedName(const std::string& uri, const std::string& prefix, const std::string& qualifiedName) {
    return "{" + uri + "}" + qualifiedName.substr(prefix.empty() ? 0 : prefix.size() + 1);
}

// Describes the node at the host's current path and then its children, depth first. The path is
// state shared by the whole recursion, so a call must leave it where it found it.
std::string walk(RestHost& rest) {
    std::string lines = rest.text(CORVANE_REST_PROP_XPARENT) + "/" +
                        expandedName(rest.text(CORVANE_REST_PROP_XNAMESPACE), rest.text(CORVANE_REST_PROP_XPREFIX),
                                     rest.text(CORVANE_REST_PROP_XELEMENT));
    // Attribute names come without their prefix, so they need no cutting.
    for (int i = 0; i < rest.integer(CORVANE_REST_PROP_XATTR_COUNT); ++i)
        lines += " {" + rest.text(CORVANE_REST_PROP_XATTR_NAMESPACE, i) + "}" +
                 rest.text(CORVANE_REST_PROP_XATTR_NAME, i) + "=" + rest.text(CORVANE_REST_PROP_XATTR_VALUE, i);
    lines += ": " + rest.text(CORVANE_REST_PROP_XTEXT) + "\n";

    for (int i = 0; i < rest.integer(CORVANE_REST_PROP_XCHILD_COUNT); ++i) {
        lines +=
            "child " +
            expandedName(rest.text(CORVANE_REST_PROP_XCHILD_NAMESPACE, i),
                         rest.text(CORVANE_REST_PROP_XCHILD_PREFIX, i), rest.text(CORVANE_REST_PROP_XCHILD_NAME, i)) +
            ": " + rest.text(CORVANE_REST_PROP_XCHILD_TEXT, i) + "\n";
        // Moves into the child; path positions count from 1 and the property indexes from 0.
        rest.set(CORVANE_REST_PROP_XPATH, "[" + std::to_string(i + 1) + "]");
        lines += walk(rest);
        // Goes back to the parent, as the loop's condition and the next child's properties are
        // read from the current node.
        rest.set(CORVANE_REST_PROP_XPATH, "..");
    }
    return lines;
}

// The same walk without namespaces and attributes. The order of lines must stay that of
// describeJson, since the outputs are compared as one string.
std::string walk(JsonHost& json) {
    std::string lines = json.text(CORVANE_JSON_PROP_XPARENT) + "/" + json.text(CORVANE_JSON_PROP_XELEMENT) + ": " +
                        json.text(CORVANE_JSON_PROP_XTEXT) + "\n";
    for (int i = 0; i < json.integer(CORVANE_JSON_PROP_XCHILD_COUNT); ++i) {
        lines += "child " + json.text(CORVANE_JSON_PROP_XCHILD_NAME, i) + ": " +
                 json.text(CORVANE_JSON_PROP_XCHILD_TEXT, i) + "\n";
        json.set(CORVANE_JSON_PROP_XPATH, "[" + std::to_string(i + 1) + "]");
        lines += walk(json);
        // Undoes the step into the child before the next one is read.
        json.set(CORVANE_JSON_PROP_XPATH, "..");
    }
    return lines;
}

class TreeWalk : public testing::Test {
protected:
    // Puts the document on the server and gets it over TLS with the test's own root trusted. The
    // assertion ends this method alone, so a test goes on to its own check of select().
    void fetch(Host& host, int method, const std::string& name, const std::string& document) const {
        nginx.write(name, document);
        host.config("OpenSSLCAFile=" + pki.rootFile());
        ASSERT_EQ(host.call(method, nginx.url("/" + name)), success);
    }

    const Pki pki;
    const Identity identity = pki.issue();
    // Needs the identity's files, and that needs the PKI, so the three members must keep this
    // order. The types block gives .xml files a type ending in +xml, which the component must also
    // take for XML.
    const Nginx nginx{"types { application/atom+xml xml; application/json json; }",
                      {identity.chainFile, identity.keyFile}};
};

TEST_F(TreeWalk, XmlAgreesWithPython) {
    RestHost rest;
    fetch(rest, CORVANE_REST_METHOD_GET, "feed.xml", feed);
    ASSERT_EQ(rest.select("/"), success);
    EXPECT_EQ(walk(rest), python(describeXml, feed));
    // The walk ended at the root, whose first attribute is xml:lang: the two xmlns declarations
    // before it don't count as attributes.
    EXPECT_EQ(rest.text(CORVANE_REST_PROP_XATTR_PREFIX, 0), "xml");
    EXPECT_EQ(rest.count(CORVANE_REST_EVENT_SSL_SERVER_AUTHENTICATION), 1);
}

TEST_F(TreeWalk, JsonAgreesWithPython) {
    JsonHost json;
    // Texts then come unquoted and decoded, as Python gives them.
    json.config("ReturnRawString=false");
    fetch(json, CORVANE_JSON_METHOD_GET, "orders.json", orders);
    ASSERT_EQ(json.select("/"), success);
    EXPECT_EQ(walk(json), python(describeJson, orders));
    EXPECT_EQ(json.count(CORVANE_JSON_EVENT_SSL_SERVER_AUTHENTICATION), 1);
}

} // namespace
} // namespace corvane::test
