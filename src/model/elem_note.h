// Application core: the element comment store of the open program.
// One keyed text table per comment kind; saved with the program as one section of the file.
#pragma once

#include <wx/object.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/element_kinds.h"

class CArchive;

// Kinds are passed as ints holding a NoteKind, since they also come from files and from letters of no
// kind: any int may be asked for, and a value that is no kind has no elements.

// The longest comment text the store holds, in bytes; longer texts are cut to it.
constexpr size_t NOTE_TEXT_MAX = 1999;

// One comment: key = element number - 1, text never empty and free of zero bytes.
struct ElemNoteEntry {
    int m_nKey;
    std::string m_strText;
};

// The comments of one element kind, in ascending key order with unique keys.
class CElemNoteMap {
public:
    explicit CElemNoteMap(int nKind) : m_nKind(nKind) {}
    virtual ~CElemNoteMap() = default;
    CElemNoteMap(const CElemNoteMap&) = default;
    CElemNoteMap& operator=(const CElemNoteMap&) = default;
    CElemNoteMap(CElemNoteMap&&) = default;
    CElemNoteMap& operator=(CElemNoteMap&&) = default;

    int GetKind() const { return m_nKind; }
    const std::vector<ElemNoteEntry>& GetEntries() const { return m_entries; }

    // Stores the text under the key, replacing an earlier one. The text is cut at its first zero
    // byte and to NOTE_TEXT_MAX bytes; when nothing is left the key's entry is removed and the
    // result is false, otherwise true.
    bool SetNote(int nKey, const std::string& strText);
    // Removes the key's entry; a key not present changes nothing.
    void RemoveNote(int nKey);
    // The key's text, or an empty text.
    std::string GetNote(int nKey) const;

    // One table image: entry count, kind, then key, length and bytes of each entry.
    void Write(CArchive& ar) const;
    // Reads one table image: its kind replaces this table's and its entries are set in turn, so a
    // repeated key replaces the earlier text and a length of 0 or below removes it. Texts are cut
    // as SetNote cuts them, the rest of a long text is skipped; an entry whose key names no element
    // of the kind is skipped. Throws CArchiveException when the image claims more than the archive
    // holds, and then leaves the table as it was.
    void Read(CArchive& ar);

private:
    int m_nKind;
    std::vector<ElemNoteEntry> m_entries;
};

// The store: the tables in the order they were added. Two tables may carry the same kind (a file
// may hold both); lookups and edits use the first.
class CElemNote : public wxObject {
public:
    CElemNote() = default;
    ~CElemNote() override;

    // The comment of an element name such as "I03", "T1A" or "DRF0": its kind from the first two
    // letters, its number from the last two characters as hex. A name without a table, without a
    // hex number at its end or whose number names no element of the kind gives an empty text.
    std::string GetComment(const std::string& strName) const;

    // The first table of the kind, or none.
    CElemNoteMap* FindTable(int nKind);
    const CElemNoteMap* FindTable(int nKind) const;
    // Appends a new empty table of the kind and returns it; callers look for an existing one first.
    CElemNoteMap* AddTable(int nKind);
    void RemoveAll();

    size_t GetTableCount() const { return m_tables.size(); }
    // The table at a place in store order, or none past the end.
    const CElemNoteMap* GetTable(size_t nIndex) const;

    // The store image: table count, then every table image in store order.
    void Write(CArchive& ar) const;
    // Reads a store image and appends its tables to those already held. Throws CArchiveException
    // when the image claims more than the archive holds; the store then keeps exactly what it had.
    void Read(CArchive& ar);

    // The kind of an element name's first two letters. Letters of no kind give the character code
    // of the second letter, which for a letter or digit is never a kind.
    static int ElemKindFromLetters(char c1, char c2);
    // The letters of the kinds 1..14 and 20..26; every other value gives "I".
    static std::string ElemLettersFromKind(int nKind);

private:
    std::vector<std::unique_ptr<CElemNoteMap>> m_tables;

    // Run-time class "CElemNote", dynamically creatable; the store is never copied.
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CElemNote);
};
