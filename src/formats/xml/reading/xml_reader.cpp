/*
 * Turns the tokenizer's callbacks into sink events and tree nodes. feed() and finish() run inside
 * attempt(), which refuses further work after a failure; decoded text goes to the kept text if
 * there is one, then to the tokenizer, which calls the overrides below. Events may call reset(),
 * so generation_ is compared after an event, and a change ends the running call with an error.
 * Names are resolved through scope_, which must hold a tag's namespace declarations before its
 * element starts.
 */
#include "formats/xml/reading/xml_reader.h"

#include "formats/xml/xml_error.h"
#include "foundation/scope.h"

namespace corvane {
namespace {

bool isScript(std::string_view name) {
    return equalsNoCase(name, "SCRIPT");
}

/// Attribute-value normalization of the text as written (XML 1.0 sections 2.11 and 3.3.3): each TAB, CR, LF or CR LF
/// becomes one blank. What a character reference gave is not the text as written.
void blankWhitespace(std::string& text, std::size_t from) {
    std::size_t kept = text.find_first_of("\t\n\r", from);
    if (kept == std::string::npos)
        return;
    // For "a\r\nb" the CR is skipped and the LF becomes the blank, giving "a b"; the write
    // position never passes the read position.
    for (std::size_t at = kept; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            continue;
        text[kept++] = c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    }
    text.resize(kept);
}

} // namespace

// ---- The owner's calls ----

void XmlReader::reset() {
    // An attempt() or call() still on the stack sees the new number and leaves the fresh state
    // alone.
    ++generation_;
    outcome_ = {};
    begun_ = raisingStartElement_ = false;
    decoder_ = {};
    tokenizer_.reset();
    scope_.clear();
    impliedElement_.clear();
    namespaceLiteral_ = 0;
}

template <typename Work>
Status XmlReader::attempt(Work work) {
    CORVANE_TRY(outcome_);
    // The options are copied at the first call after a reset, so an event that changes them cannot
    // switch tree building or text keeping halfway through a document.
    if (!std::exchange(begun_, true)) {
        building_ = options_.buildDom && options_.xmlMode;
        keepingText_ = options_.keepOriginalText;
        textForm_ = options_.charsetMode == CharsetMode::Japanese ? XmlTextForm::SingleByte : XmlTextForm::Utf8;
    }

    // This stands if the work throws, and refuses a call from one of its events.
    outcome_ = fail(CORVANE_ERR_XML_END_STATE);
    const std::uint64_t generation = generation_;
    Status status = work();
    // After a reset from within the work, outcome_ belongs to the new document and must not take
    // over the old one's failure.
    if (generation == generation_) {
        // After a failure the kept text ends where reading did.
        if (keepingText_ && store_.keptText().size() > tokenizer_.position())
            store_.keptText().cut(tokenizer_.position());
        outcome_ = status;
    }
    return status;
}

Status XmlReader::feed(std::string_view bytes, bool lent) {
    return attempt([&] {
        if (building_ && store_.elements().empty()) {
            // A tree whose elements may be taken out as they close stays small, and a lent text needs no room.
            if (!watchClosed_)
                store_.reserveFor(bytes);
            if (keepingText_ && !lent)
                store_.keptText().reserve(bytes.size());
        }
        const std::string_view text = decoder_.decode(bytes, options_.inputEncoding);
        // The decoded text can be lent when it is the bytes, or a part of them.
        return tokenize(text, lent && text.data() >= bytes.data() &&
                                  text.data() + text.size() <= bytes.data() + bytes.size());
    });
}

Status XmlReader::finish(XmlMarkup markup) {
    return attempt([&] {
        CORVANE_TRY(tokenize(decoder_.finish()));
        CORVANE_TRY(tokenizer_.finish());
        return checkEnd(markup);
    });
}

Status XmlReader::tokenize(std::string_view text, bool lent) {
    // Kept before it is read, so that the tree can refer to the texts in it.
    if (keepingText_)
        store_.keptText().append(text, lent);
    CORVANE_TRY(tokenizer_.feed(text));
    return passOnInput();
}

Status XmlReader::checkEnd(XmlMarkup markup) const {
    if (isXml() && scope_.hasOpenElement())
        return xmlFailure(CORVANE_ERR_XML_UNCLOSED_ELEMENTS);
    // Tested before the root count, which could otherwise report an empty tree as
    // CORVANE_ERR_XML_SEVERAL_ROOTS.
    if (building_ && markup == XmlMarkup::Required && store_.topLevelCount() == 0)
        return fail(CORVANE_ERR_XML_NO_TREE, "DOM tree unavailable: no XML markup was found in input text.");
    if (building_ && !options_.allowMoreThanOneRoot && store_.topLevelCount() != 1)
        return xmlFailure(CORVANE_ERR_XML_SEVERAL_ROOTS);
    return tokenizer_.isBetweenMarkup() ? Status() : xmlFailure(CORVANE_ERR_XML_END_STATE);
}

// ---- Raising events ----

template <typename Event>
Status XmlReader::call(Event event) {
    // The event may have reset the reader, so a failure makes the callers unwind instead of going
    // on with an emptied scope and tokenizer.
    const std::uint64_t generation = generation_;
    Status status;
    if constexpr (std::is_void_v<decltype(event())>)
        event();
    else
        status = event();
    return generation == generation_ ? status : fail(CORVANE_ERR_INTERRUPTED, "Interrupted.");
}

template <typename Event>
Status XmlReader::raise(Event event) {
    if (!sink_)
        return {};
    CORVANE_TRY(passOnInput());
    return call(event);
}

Status XmlReader::passOnInput() {
    // Uses call() directly, since raise() itself starts with this method and would recurse.
    const std::string_view input = tokenizer_.takeInput();
    return sink_ && !input.empty() ? call([&] { return sink_->onInput(input); }) : Status();
}

// ---- Text and other content ----

Status XmlReader::characters(std::string_view text, std::size_t at) {
    CORVANE_TRY(raise([&] { return sink_->onCharacters(text); }));
    if (!building_)
        return {};
    if (!scope_.hasOpenElement())
        return options_.allowTextOutsideRoot ? Status() : xmlFailure(CORVANE_ERR_XML_TEXT_OUTSIDE_ROOT);
    // The kept text holds the document as the tokenizer counts it.
    store_.addText(text, keepingText_ && at != pieced ? at : XmlNodeStore::notKept);
    return {};
}

Status XmlReader::whitespaceAfterMarkup(std::string_view text) {
    return raise([&] { sink_->onIgnorableWhitespace(text).ignore(); });
}

Status XmlReader::whitespaceBeforeMarkup(std::string_view text) {
    return raise([&] { return sink_->onIgnorableWhitespace(text); });
}

Status XmlReader::reference(std::string_view name, bool closed, std::string& out) {
    // A namespace is named by its declaration's value with the references replaced, tree or no tree.
    const bool inNamespaceName = readsNamespaceName();
    std::optional<std::string> value =
        building_ || inNamespaceName ? resolveXmlReference(name, textForm_) : std::nullopt;
    // An unknown reference, or one outside a namespace name when no tree is built, goes out as
    // written: "&foo;" stays "&foo;", and "&foo" gains no semicolon.
    if (!value)
        value = concat({"&", name, closed ? ";" : ""});
    CORVANE_TRY(raise([&] { return sink_->onEvalEntity(name, *value); }));
    // Only the text as written is blanked. For "a", a raw tab, "b", then &#9; and "c", the raw tab
    // becomes a blank here, the resolved tab is appended, and namespaceLiteral_ becomes 4, so
    // attribute() later starts behind that tab and leaves it alone.
    if (inNamespaceName)
        blankWhitespace(out, namespaceLiteral_);
    out += *value;
    if (inNamespaceName)
        namespaceLiteral_ = out.size();
    return {};
}

bool XmlReader::readsNamespaceName() const {
    const XmlAttributeToken* attribute = tokenizer_.valueBeingRead();
    return attribute && isXml() && XmlName::split(attribute->name).isDeclaration();
}

Status XmlReader::section(std::string_view id, std::string_view text) {
    CORVANE_TRY(raise([&] { return sink_->onSpecialSection(id, text); }));
    // CDATA outside an element reaches the sink but not the tree, and does not fail here, unlike
    // the text in characters().
    if (building_ && scope_.hasOpenElement() && id == "CDATA")
        store_.addText(text, XmlNodeStore::notKept);
    return {};
}

Status XmlReader::comment(std::string_view text) {
    return raise([&] { sink_->onComment(text); });
}

Status XmlReader::declarationBegins() {
    return raise([&] { return sink_->onMetaBegins(); });
}

Status XmlReader::declaration(std::string_view text) {
    return raise([&] { return sink_->onMeta(text); });
}

Status XmlReader::processingInstruction(std::string_view text) {
    if (options_.inputEncoding == XmlEncoding::Bytes && declaresOtherEncoding(text))
        textForm_ = XmlTextForm::SingleByte;
    return raise([&] { return sink_->onProcessingInstruction(text); });
}

// ---- Elements ----

Status XmlReader::startTagName(std::string_view name) {
    scope_.clearAttributes();
    if (options_.sgmlContainers.empty())
        return {};
    // With ul as the only container, a second li start tag ends the first li, and the end tag of
    // ul ends the second. This runs before the new tag's attributes are read, so the old element's
    // end event precedes the new prefix mappings.
    CORVANE_TRY(closeImpliedElement({}));
    if (!options_.isSgmlContainer(name))
        impliedElement_ = name;
    return {};
}

Status XmlReader::attribute(XmlAttributeToken& token) {
    const XmlName name = XmlName::split(token.name);
    // Other attributes wait in scope_ until the tag is complete, because a declaration may come
    // after the names that use it, as in a:b a:c="1" xmlns:a="u".
    if (!isXml() || !name.isDeclaration())
        return scope_.keepAttribute();
    blankWhitespace(token.value, std::exchange(namespaceLiteral_, 0));
    const std::string_view prefix = name.declaredPrefix();
    const XmlNodeStore::Index stored =
        building_ ? store_.addNamespace(prefix, token.value, token.source) : XmlNodeStore::none;
    CORVANE_TRY(scope_.bind(prefix, token.value, stored));
    return raise([&] { return sink_->onStartPrefixMapping(prefix, token.value); });
}

Status XmlReader::startTag(std::string_view name, bool isEmpty) {
    CORVANE_TRY(startElement(name, isEmpty));
    if (!isEmpty)
        return {};
    // An empty tag ends its own element just below, so the next tag must not end it again.
    impliedElement_.clear();
    return endElement(name, isEmpty, tokenizer_.markup());
}

Status XmlReader::endTag(std::string_view name) {
    CORVANE_TRY(closeImpliedElement(name));
    return endElement(name, false, tokenizer_.markup());
}

Status XmlReader::startElement(std::string_view name, bool isEmpty) {
    ResolvedName resolved{name};
    if (isXml()) {
        CORVANE_TRY(scope_.openElement(name));
        CORVANE_TRY(resolveElementName(name, resolved));
    } else if (isScript(name)) {
        tokenizer_.setInScript(true);
    }
    CORVANE_TRY(raise([&] {
        const ScopedValue raising(raisingStartElement_, true);
        return sink_->onStartElement({resolved.namespaceUri, resolved.localName, name, isEmpty});
    }));
    if (!building_)
        return {};
    store_.addElement(resolved.localName, resolved.declaration, isEmpty, tokenizer_.markup());
    return storeAttributes();
}

Status XmlReader::storeAttributes() {
    for (const XmlAttributeToken& token : scope_.attributes()) {
        const XmlName name = XmlName::split(token.name);
        // A bound name is stored as its local part plus the declaration's index; when an unknown
        // prefix is let through, x:y is stored under that whole name with no declaration.
        if (const XmlScope::Binding* binding = scope_.findForAttribute(name)) {
            store_.addAttribute(name.localName, binding->declaration, token.value, token.source);
            continue;
        }
        if (name.hasPrefix)
            CORVANE_TRY(reportUnknownPrefix(CORVANE_ERR_XML_ATTRIBUTE_PREFIX, name.prefix,
                                            options_.ignoreBadAttributePrefixes));
        store_.addAttribute(token.name, XmlNodeStore::none, token.value, token.source);
    }
    return {};
}

Status XmlReader::endElement(std::string_view name, bool isEmpty, XmlSpan tag) {
    const bool xml = isXml();
    const bool innermost = xml && scope_.isInnermost(name);
    ResolvedName resolved{name};
    if (xml) {
        // Only the event needs the name resolved again when it ends the element that its start tag opened.
        if (sink_ || !innermost)
            CORVANE_TRY(resolveElementName(name, resolved));
    } else if (isScript(name)) {
        tokenizer_.setInScript(false);
    }
    CORVANE_TRY(raise([&] { return sink_->onEndElement({resolved.namespaceUri, resolved.localName, name, isEmpty}); }));
    if (!xml)
        return {};

    XmlNodeStore::Index closed = XmlNodeStore::none;
    if (building_ && scope_.hasOpenElement())
        closed = store_.closeElement(tag);
    // A mismatched end tag fails only here: by now the sink has had its event, and a tree being
    // built has been told to close an element.
    if (!innermost)
        return xmlFailure(CORVANE_ERR_XML_UNBALANCED_TAG, name);
    scope_.closeElement();
    // Each prefix is taken off the scope before its event, and the mappings end after the
    // element's own end event.
    while (scope_.hasExpiredBinding()) {
        const std::string prefix = scope_.takeExpiredPrefix();
        CORVANE_TRY(raise([&] { return sink_->onEndPrefixMapping(prefix); }));
    }
    // This comes last because the watcher may take the element out of the tree, after which closed
    // must not be used.
    if (watchClosed_ && closed != XmlNodeStore::none)
        watchClosed_(closed);
    return {};
}

/// The kept text gains the end tag that the input lacks, in front of the tag being read.
Status XmlReader::closeImpliedElement(std::string_view spared) {
    if (impliedElement_.empty())
        return {};
    // Emptied before any event is raised, so that the element is not ended twice.
    const std::string name = std::exchange(impliedElement_, {});
    if (name == spared)
        return {};

    // If the next tag starts at 9 and the missing end tag has five bytes, the insertion moves the
    // next tag to 14, and the span {9, 14} covers the inserted bytes. Without kept text the span
    // is the empty {9, 9}.
    const std::size_t start = tokenizer_.markup().start;
    if (keepingText_) {
        // Pending input goes out first, while the offsets still match the text without the
        // inserted tag.
        CORVANE_TRY(passOnInput());
        const std::string tag = concat({"</", name, ">"});
        store_.keptText().insert(start, tag);
        tokenizer_.shiftOffsets(tag.size());
    }
    return endElement(name, false, {start, tokenizer_.markup().start});
}

/// `resolved` stays as it is for an element in no namespace.
Status XmlReader::resolveElementName(std::string_view name, ResolvedName& resolved) {
    const XmlName parts = XmlName::split(name);
    // When an unknown prefix is let through, resolved keeps the whole name, such as x:y, and an
    // empty URI.
    if (const XmlScope::Binding* binding = scope_.findForElement(parts))
        resolved = {parts.localName, binding->uri, binding->declaration};
    else if (parts.hasPrefix)
        return reportUnknownPrefix(CORVANE_ERR_XML_ELEMENT_PREFIX, parts.prefix, options_.ignoreBadElementPrefixes);
    return {};
}

Status XmlReader::reportUnknownPrefix(corvane_error code, std::string_view prefix, bool letThrough) {
    if (!letThrough)
        return xmlFailure(code, prefix);
    // The same failure goes to the sink as an event instead, and reading continues unless the
    // event resets the reader.
    return raise([&] { sink_->onError(xmlFailure(code, prefix)); });
}

} // namespace corvane
