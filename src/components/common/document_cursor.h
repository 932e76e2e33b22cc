// The selected node of a parsed document, as the X properties show it whatever the format. While no node is selected it
// reads as one without name, text, parent or children.
#pragma once

#include "foundation/status.h"

#include <string>
#include <string_view>

namespace corvane {

class DocumentCursor {
public:
    /// A failure leaves the selection as it was.
    virtual Status select(std::string_view path) = 0;
    /// Leaves the selection alone.
    virtual bool hasPath(std::string_view path) const = 0;
    virtual std::string path() const = 0;

    virtual std::string name() const = 0;
    virtual std::string_view text() const = 0;
    virtual std::string_view parentName() const = 0;
    /// The node as it was written. Empty unless the document's text is kept.
    virtual std::string_view subtree() const = 0;

    virtual int childCount() const = 0;
    virtual std::string childName(int index) const = 0;
    virtual std::string_view childText(int index) const = 0;

protected:
    ~DocumentCursor() = default;
};

} // namespace corvane
