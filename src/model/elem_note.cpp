// Application core: the element comment store and its tables, and their image in the program file.
// Images are read into a copy first, so a file that ends inside them leaves the store as it was.
#include "model/elem_note.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/archive.h"

wxIMPLEMENT_DYNAMIC_CLASS(CElemNote, wxObject);

namespace {

// The two-letter kinds are matched on both letters first; every other name goes by its first letter.
struct NoteLetterPair {
    char c1;
    char c2;
    NoteKind nKind;
};

constexpr NoteLetterPair NOTE_LETTER_PAIRS[] = {
    {'A', 'S', nkAS}, {'M', 'D', nkMD}, {'M', 'X', nkMX},
    {'M', 'U', nkMU}, {'P', 'I', nkPI}, {'D', 'R', nkDR},
};

struct NoteLetter {
    char c1;
    NoteKind nKind;
};

// AT and AQ fall to AR here: their comments are reached only through the comment table.
constexpr NoteLetter NOTE_LETTERS[] = {
    {'I', nkInput},     {'X', nkExpInput}, {'Z', nkZInput},        {'Q', nkOutput},
    {'Y', nkExpOutput}, {'M', nkMarker},   {'N', nkNMarker},       {'T', nkTimer},
    {'C', nkCounter},   {'R', nkRtc},      {'G', nkAnalogCompare}, {'H', nkTextScreen},
    {'P', nkPwm},       {'L', nkLink},     {'S', nkShift},         {'A', nkAR},
};

// The smallest images: a table is its entry count and kind, an entry its key and length.
constexpr size_t NOTE_TABLE_MIN_BYTES = 8;
constexpr size_t NOTE_ENTRY_MIN_BYTES = 8;

// How many elements the kind has (keys 0 .. count - 1); a value that is no kind has none.
int KeyCount(int nKind) {
    const NoteKindEntry* pEntry = NoteKindEntryOf(nKind);
    return pEntry ? pEntry->nElements : 0;
}

// A count read from a file is refused before anything is done with it when even the smallest items
// it announces could not fit in what the archive still holds.
void RequireCount(const CArchive& ar, int32_t nCount, size_t nItemBytes) {
    if (nCount > 0 && static_cast<size_t>(nCount) > ar.GetRemaining() / nItemBytes)
        throw CArchiveException(CArchiveException::Cause::EndOfFile, "comment store longer than the file");
}

}  // namespace

bool CElemNoteMap::SetNote(int nKey, const std::string& strText) {
    std::string strKept = strText.substr(0, std::min(strText.find('\0'), NOTE_TEXT_MAX));
    if (strKept.empty()) {
        RemoveNote(nKey);
        return false;
    }
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), nKey,
                                     [](const ElemNoteEntry& entry, int n) { return entry.m_nKey < n; });
    if (it != m_entries.end() && it->m_nKey == nKey)
        it->m_strText = std::move(strKept);
    else
        m_entries.insert(it, ElemNoteEntry{nKey, std::move(strKept)});
    return true;
}

void CElemNoteMap::RemoveNote(int nKey) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [nKey](const ElemNoteEntry& entry) { return entry.m_nKey == nKey; });
    if (it != m_entries.end())
        m_entries.erase(it);
}

std::string CElemNoteMap::GetNote(int nKey) const {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [nKey](const ElemNoteEntry& entry) { return entry.m_nKey == nKey; });
    return it == m_entries.end() ? std::string() : it->m_strText;
}

void CElemNoteMap::Write(CArchive& ar) const {
    ar.WriteInt32(static_cast<int32_t>(m_entries.size()));
    ar.WriteInt32(m_nKind);
    for (const ElemNoteEntry& entry : m_entries) {
        ar.WriteInt32(entry.m_nKey);
        ar.WriteInt32(static_cast<int32_t>(entry.m_strText.size()));
        ar.WriteBytes(entry.m_strText.data(), entry.m_strText.size());
    }
}

void CElemNoteMap::Read(CArchive& ar) {
    CElemNoteMap loaded(*this);
    const int32_t nCount = ar.ReadInt32();
    loaded.m_nKind = ar.ReadInt32();
    RequireCount(ar, nCount, NOTE_ENTRY_MIN_BYTES);
    const int nKeys = KeyCount(loaded.m_nKind);
    for (int32_t i = 0; i < nCount; ++i) {
        const int32_t nKey = ar.ReadInt32();
        const int32_t nLength = ar.ReadInt32();
        std::string strText;
        if (nLength > 0) {
            const size_t nBytes = static_cast<size_t>(nLength);
            if (nBytes > ar.GetRemaining())
                throw CArchiveException(CArchiveException::Cause::EndOfFile, "comment longer than the file");
            // Only what the store can hold is taken; the rest is passed over so the next entry is
            // read from its own start.
            strText.resize(std::min(nBytes, NOTE_TEXT_MAX));
            ar.ReadBytes(strText.data(), strText.size());
            ar.Skip(nBytes - strText.size());
        }
        // A key that names no element of the kind would later index past the kind's rows.
        if (nKey >= 0 && nKey < nKeys)
            loaded.SetNote(nKey, strText);
    }
    *this = std::move(loaded);
}

CElemNote::~CElemNote() {
    RemoveAll();
}

std::string CElemNote::GetComment(const std::string& strName) const {
    const char c1 = strName.size() > 0 ? strName[0] : '\0';
    const char c2 = strName.size() > 1 ? strName[1] : '\0';
    const int nKind = ElemKindFromLetters(c1, c2);
    const CElemNoteMap* pTable = FindTable(nKind);
    if (!pTable)
        return {};

    const std::string strDigits = strName.substr(strName.size() > 2 ? strName.size() - 2 : 0);
    char* pszEnd = nullptr;
    const unsigned long nNumber = std::strtoul(strDigits.c_str(), &pszEnd, 16);
    if (pszEnd == strDigits.c_str() || *pszEnd != '\0')
        return {};
    if (nNumber < 1 || nNumber > static_cast<unsigned long>(KeyCount(nKind)))
        return {};
    return pTable->GetNote(static_cast<int>(nNumber) - 1);
}

CElemNoteMap* CElemNote::FindTable(int nKind) {
    return const_cast<CElemNoteMap*>(std::as_const(*this).FindTable(nKind));
}

const CElemNoteMap* CElemNote::FindTable(int nKind) const {
    for (const auto& pTable : m_tables)
        if (pTable && pTable->GetKind() == nKind)
            return pTable.get();
    return nullptr;
}

CElemNoteMap* CElemNote::AddTable(int nKind) {
    m_tables.push_back(std::make_unique<CElemNoteMap>(nKind));
    return m_tables.back().get();
}

void CElemNote::RemoveAll() {
    m_tables.clear();
}

const CElemNoteMap* CElemNote::GetTable(size_t nIndex) const {
    return nIndex < m_tables.size() ? m_tables[nIndex].get() : nullptr;
}

void CElemNote::Write(CArchive& ar) const {
    ar.WriteInt32(static_cast<int32_t>(m_tables.size()));
    for (const auto& pTable : m_tables)
        pTable->Write(ar);
}

void CElemNote::Read(CArchive& ar) {
    const int32_t nCount = ar.ReadInt32();
    RequireCount(ar, nCount, NOTE_TABLE_MIN_BYTES);
    std::vector<std::unique_ptr<CElemNoteMap>> loaded;
    for (int32_t i = 0; i < nCount; ++i) {
        // The kind is provisional: the table image carries its own.
        auto pTable = std::make_unique<CElemNoteMap>(0);
        pTable->Read(ar);
        loaded.push_back(std::move(pTable));
    }
    m_tables.reserve(m_tables.size() + loaded.size());
    for (auto& pTable : loaded)
        m_tables.push_back(std::move(pTable));
}

int CElemNote::ElemKindFromLetters(char c1, char c2) {
    for (const NoteLetterPair& pair : NOTE_LETTER_PAIRS)
        if (pair.c1 == c1 && pair.c2 == c2)
            return pair.nKind;
    for (const NoteLetter& letter : NOTE_LETTERS)
        if (letter.c1 == c1)
            return letter.nKind;
    return static_cast<unsigned char>(c2);
}

std::string CElemNote::ElemLettersFromKind(int nKind) {
    // Only the kinds reached from ladder cells by their letters are named; MU and the kinds kept by
    // the comment table alone are never asked for.
    const bool bNamed = (nKind >= nkInput && nKind <= nkLink) || (nKind >= nkAS && nKind <= nkDR);
    const NoteKindEntry* pEntry = bNamed ? NoteKindEntryOf(nKind) : nullptr;
    return pEntry ? pEntry->pszLetters : "I";
}
