/*
 * Turns a tree into the records of a DOM file and back. RecordWriter goes through the store's
 * elements in document order, writes the start of each as it opens, and fills in its end, child
 * count and text once the next element shows that it has closed. RecordReader replays the records
 * as calls on an empty store and closes elements by their End word. It believes what it reads;
 * fromDomFile() then lays the new tree out again and accepts it only when the bytes are equal.
 */
#include "formats/xml/tree/xml_dom_file.h"

#include "foundation/text/byte_order.h"

#include <map>

namespace corvane {
namespace {

using Index = XmlNodeStore::Index;
using Element = XmlNodeStore::Element;

constexpr std::string_view magic = "\x07\x01";
constexpr Index none = XmlNodeStore::none;
/// The offset that links to nothing: a placeholder declaration stands there.
constexpr Index noLink = 0;
// Written for an empty-element tag, so that it can be told from a start and an end tag with
// nothing between them, whose count is 0.
constexpr Index emptyTagChildCount = static_cast<Index>(-1);
constexpr std::size_t wordSize = sizeof(Index);

enum class RecordType : char { Declaration = 'P', Element = 'E', Attribute = 'A', Text = 'T' };

/// A record is a row of words, and then its texts, each with a NUL, padded to a whole word.
enum CommonWord { TypeWord, LengthWord, CommonWords };
enum DeclarationWord { ScopeEnd = CommonWords, DeclarationWords };
enum AttributeWord { AttributeNamespace = CommonWords, AttributeWords };
enum ElementWord {
    // The offset just behind everything that belongs to the element, its text record included. The
    // reader closes the element when it gets there.
    End = CommonWords,
    ChildCount,
    Parent,
    ElementNamespace,
    NamespacesInScope,
    FirstRecord,
    AttributeCount,
    TextRecord,
    SubtreeStart,
    SubtreeEnd,
    ContentsStart,
    ContentsEnd,
    ElementWords
};

/// An element is laid out as its declarations, itself, its attributes, its children and its text.
class RecordWriter {
public:
    explicit RecordWriter(const XmlNodeStore& store) : store_(store) {}

    XmlRecords run() {
        // The placeholder takes 3 words and 2 NULs, 14 bytes padded to 16, so the first real
        // record is at offset 16 and no link to one can be 0.
        add(RecordType::Declaration, DeclarationWords, {"", ""});
        for (Index index = 0; index < store_.elements().size(); ++index) {
            // An element has ended when the next one has a parent further up. For a top-level
            // element the parent is none, which closes everything.
            closeDownTo(store_.elements()[index].parent);
            open(index);
        }
        closeDownTo(none);
        return std::move(records_);
    }

private:
    struct OpenElement {
        Index index;
        std::vector<Index> declarations;
        Index childCount = 0;
    };

    void open(Index index) {
        const Element& element = store_.elements()[index];
        const std::span<const XmlNodeStore::Attribute> attributes = store_.attributesOf(index);
        // Taken before the declarations are written, so FirstRecord is the offset of the first of
        // them, or of the element itself when it has none.
        const Index firstRecord = size();
        std::vector<Index> declarations = addDeclarations(element);
        const XmlNodeStore::Name& name = store_.name(element.name);
        const Index record = add(RecordType::Element, ElementWords, {store_.text(name.localName)});
        set(record, Parent, element.parent == none ? noLink : records_.elementOffsets[element.parent]);
        set(record, ElementNamespace, linkTo(name.declaration));
        set(record, NamespacesInScope, store_.countInScope(element.scope));
        set(record, FirstRecord, firstRecord);
        set(record, AttributeCount, static_cast<Index>(attributes.size()));
        set(record, SubtreeStart, element.subtreeStart);
        set(record, SubtreeEnd, element.subtreeEnd);
        set(record, ContentsStart, element.contentsStart);
        set(record, ContentsEnd, element.contentsEnd);
        for (const XmlNodeStore::Attribute& attribute : attributes) {
            const XmlNodeStore::Name& attributeName = store_.name(attribute.name);
            const Index added = add(RecordType::Attribute, AttributeWords,
                                    {store_.text(attributeName.localName), store_.text(attribute.value)});
            set(added, AttributeNamespace, linkTo(attributeName.declaration));
        }

        if (!open_.empty())
            ++open_.back().childCount;
        // The number of offsets before the push below is this element's index in the store, since
        // elements are opened in the store's order.
        open_.push_back({static_cast<Index>(records_.elementOffsets.size()), std::move(declarations)});
        records_.elementOffsets.push_back(record);
    }

    /// The store numbers declarations in document order, so the element's own are those not yet written.
    std::vector<Index> addDeclarations(const Element& element) {
        std::vector<Index> added;
        // With 0 already written and a scope of 2, declarations 1 and 2 are the element's own. An
        // element that declares nothing has its parent's scope, which is written already, so the
        // loop does not run.
        while (element.scope != none && declarationOffsets_.size() <= element.scope) {
            const auto [prefix, uri] = store_.namespaceOf(static_cast<Index>(declarationOffsets_.size()));
            added.push_back(add(RecordType::Declaration, DeclarationWords, {prefix, uri}));
            declarationOffsets_.push_back(added.back());
        }
        return added;
    }

    void closeDownTo(Index parent) {
        // Works from the innermost element outwards. The text goes in first, because End and the
        // ends of the declarations' scopes must lie behind it. Without text, TextRecord keeps the
        // 0 that add() put there.
        for (; !open_.empty() && open_.back().index != parent; open_.pop_back()) {
            const OpenElement& closed = open_.back();
            const Element& element = store_.elements()[closed.index];
            const Index record = records_.elementOffsets[closed.index];
            if (element.text.length != 0)
                set(record, TextRecord, add(RecordType::Text, CommonWords, {store_.text(element.text)}));
            set(record, End, size());
            set(record, ChildCount,
                element.isEmptyTag && closed.childCount == 0 ? emptyTagChildCount : closed.childCount);
            for (const Index declaration : closed.declarations)
                set(declaration, ScopeEnd, size());
        }
    }

    // Appends a record whose words are zero except for type and length, and returns its offset,
    // which stays valid as the bytes grow. The length counts the padding: the text "abc" takes 8
    // bytes of words and 4 with its NUL, 12 in all.
    Index add(RecordType type, std::size_t words, std::initializer_list<std::string_view> texts) {
        std::string& bytes = records_.bytes;
        const Index record = size();
        bytes.append(words * wordSize, '\0');
        bytes[record] = static_cast<char>(type);
        for (const std::string_view text : texts)
            bytes.append(text).push_back('\0');
        while (bytes.size() % wordSize != 0)
            bytes += '\0';
        set(record, LengthWord, size() - record);
        return record;
    }

    void set(Index record, std::size_t word, Index value) {
        std::string bytes;
        appendBigEndian(bytes, value);
        records_.bytes.replace(record + word * wordSize, wordSize, bytes);
    }

    // A number that is not among the declarations written so far, as for a name without a
    // namespace, becomes noLink.
    Index linkTo(Index declaration) const {
        return declaration < declarationOffsets_.size() ? declarationOffsets_[declaration] : noLink;
    }

    Index size() const { return static_cast<Index>(records_.bytes.size()); }

    const XmlNodeStore& store_;
    XmlRecords records_;
    std::vector<Index> declarationOffsets_;
    std::vector<OpenElement> open_;
};

/// Reads never leave the record: what it lacks counts as zeros.
struct Record {
    Index word(std::size_t index) const { return readBigEndian<Index>(after(index)); }

    // The store throws on numbers above maxNumber, so they are cut down to it here. The tree then
    // differs from the file, and the comparison in fromDomFile() turns it down.
    XmlSpan span(ElementWord start, ElementWord end) const {
        return {std::min(word(start), XmlNodeStore::maxNumber), std::min(word(end), XmlNodeStore::maxNumber)};
    }

    std::pair<std::string_view, std::string_view> texts(std::size_t words) const {
        std::string_view rest = after(words);
        const std::string_view first = takeUntil(rest, '\0');
        return {first, takeUntil(rest, '\0')};
    }

    // The start is limited because substr() throws when it lies behind the end, which a truncated
    // record could cause.
    std::string_view after(std::size_t words) const { return bytes.substr(std::min(words * wordSize, bytes.size())); }

    std::string_view bytes;
};

/// Builds whatever tree the records suggest. Whether they were right is for the caller to judge.
class RecordReader {
public:
    XmlNodeStore run(std::string_view records) {
        for (std::size_t offset = 0; offset < records.size();) {
            // A length below one word counts as one word, so the loop moves on even over zeros.
            const Index length = std::max<Index>(Record{records.substr(offset)}.word(LengthWord), wordSize);
            if (offset != noLink)
                read({records.substr(offset, length)}, offset);
            offset += length;
            // Several elements may end at the same offset, the innermost first. Their text records
            // lie before that offset, so each text arrives while its element is still the last one
            // open.
            for (; !open_.empty() && open_.back().word(End) <= offset; open_.pop_back())
                store_.closeElement(open_.back().span(ContentsEnd, SubtreeEnd));
        }
        return std::move(store_);
    }

private:
    void read(Record record, std::size_t offset) {
        // There is a first byte, as run() stops before the end of the records. An unknown type
        // adds nothing to the tree, and so fails the later comparison.
        const auto type = static_cast<RecordType>(record.bytes.front());
        if (type == RecordType::Declaration) {
            const auto [prefix, uri] = record.texts(DeclarationWords);
            declarations_[offset] = store_.addNamespace(prefix, uri, {});
        } else if (type == RecordType::Element) {
            // Of the counts and links only the namespace and the mark for an empty-element tag are
            // used. The others follow from the tree and are checked when it is written again.
            store_.addElement(record.texts(ElementWords).first, declarationAt(record.word(ElementNamespace)),
                              record.word(ChildCount) == emptyTagChildCount, record.span(SubtreeStart, ContentsStart));
            open_.push_back(record);
        } else if (type == RecordType::Attribute && !open_.empty()) {
            const auto [name, value] = record.texts(AttributeWords);
            store_.addAttribute(name, declarationAt(record.word(AttributeNamespace)), value, {});
        } else if (type == RecordType::Text && !open_.empty()) {
            store_.addText(record.texts(CommonWords).first, XmlNodeStore::notKept);
        }
    }

    // The placeholder at offset 0 is never entered in the map, so noLink gives none, as does an
    // offset where no declaration has been read.
    Index declarationAt(Index offset) const {
        const auto found = declarations_.find(offset);
        return found == declarations_.end() ? none : found->second;
    }

    XmlNodeStore store_;
    std::map<std::size_t, Index> declarations_;
    std::vector<Record> open_;
};

} // namespace

XmlRecords layOutRecords(const XmlNodeStore& store) {
    return RecordWriter(store).run();
}

std::string toDomFile(const XmlNodeStore& store) {
    const XmlRecords records = layOutRecords(store);
    std::string file(magic);
    // Offsets count from the first record, not from the start of the file: a top element without
    // declarations has offset 16 and stands at byte 22. A store without elements gives noLink.
    appendBigEndian(file, records.elementOffsets.empty() ? noLink : records.elementOffsets.front());
    return file += records.bytes;
}

std::optional<XmlNodeStore> fromDomFile(std::string_view file) {
    // The size is tested too, since a file of 2 to 5 bytes can begin with the magic and substr()
    // would throw on it.
    if (!file.starts_with(magic) || file.size() < domFileHeaderSize)
        return std::nullopt;
    // A tree has only one file form, so writing it again checks every field at once.
    XmlNodeStore store = RecordReader().run(file.substr(domFileHeaderSize));
    return toDomFile(store) == file ? std::optional(std::move(store)) : std::nullopt;
}

} // namespace corvane
