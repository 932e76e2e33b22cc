/**
 * What the components that parse XML or JSON share: how a document is read, and how a host walks it. Each component's
 * own header has its numbers.
 *
 * A parse:
 *
 * A text is read up to its first NUL byte. An empty one is no fault, but one that ends before its document does is,
 * unless TRANSFERRED_DATA_LIMIT cut it. After a fault, the nodes built before it can be read all the same. XML may nest
 * 256 deep, and an element inside 256 others fails with CORVANE_ERR_XML_TOO_DEEP; JSON may nest to any depth. Entities
 * that a DTD declares are neither expanded nor fetched.
 *
 * The events of a parse may read the document and select in it. Another request, another parse or a reset fails with
 * CORVANE_ERR_BUSY and changes nothing. With a negative TIMEOUT an answer is parsed when it comes, and any outcome but
 * CORVANE_OK goes to the ERROR event.
 *
 * The selected node:
 *
 * The X properties read the node that XPATH has selected. After a parse none is, and they read as empty. A path that
 * fails leaves the selection as it was. A bad index gives the empty text and CORVANE_ERR_INVALID_INDEX.
 *
 * The nodes of XML are its elements; the text of one is all the text directly inside it. The nodes of JSON are the
 * root, which is named "json", the members of objects, and the items of arrays, which have no name. Only strings,
 * numbers and keywords have a text.
 *
 * Paths:
 *
 * A path is a row of steps between slashes. One that begins with a slash starts at the top, and its first step names
 * the top node; "/" alone will do. Any other starts at the selected node.
 *
 *   name                     The first child of that name. XML takes the local or the qualified name. JSON takes any
 *                            case, but prefers the same.
 *   name[2]                  The second child of that name.
 *   [2], [last()-1]          A child of any name, by its position.
 *   ..                       The parent.
 *   name[@a], name[@a='v']   XML only: the first such child with that attribute, or with that value in it.
 *
 * For example, /feed/entry[2]/link[@rel='self'] or /json/orders/[last()]/id.
 */
#ifndef CORVANE_DOCUMENTS_H
#define CORVANE_DOCUMENTS_H

/* The codes of a parse and of a path are in the XML and JSON sections of corvane/errors.h. */
#include <corvane/errors.h>

#endif
