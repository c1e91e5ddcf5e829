// Comments, data registers and text screens: the element comment table's kinds, rows, used marks and
// comment store writes.
#include "model/comment_table_model.h"

#include <array>
#include <cstdio>

#include "model/element_kinds.h"
#include "model/program_store.h"
#include "model/shared_codes.h"

namespace {

// The comment kind of each coil kind; the coil's kind comes from ElemKindFromCoil, so AR and DR coils
// never count as R, nor AS as S.
struct CoilNoteKind {
    int nElementKind;
    int nNoteKind;
};

// NoteKindOfCoil searches this table from the top, and a coil kind that has no entry here gets no
// comment kind, so its rows are never marked as used.
constexpr CoilNoteKind COIL_NOTE_KINDS[] = {
    {ekOutput, nkOutput},
    {ekExpOutput, nkExpOutput},
    {ekMarker, nkMarker},
    {ekNMarker, nkNMarker},
    {ekTimer, nkTimer},
    {ekCounter, nkCounter},
    {ekRtc, nkRtc},
    {ekAnalogCompare, nkAnalogCompare},
    {ekTextScreen, nkTextScreen},
    {ekPwm, nkPwm},
    {ekLink, nkLink},
    {ekAS, nkAS},
    {ekMD, nkMD},
    {ekPI, nkPI},
    {ekMX, nkMX},
    {ekAR, nkAR},
    {ekShift, nkShift},
    {ekDR, nkDR},
    {ekMU, nkMU},
};

// The contact letters of the kinds that have contacts (upper case; the inverted contact is lower case).
struct ContactNoteKind {
    char cLetter;
    int nNoteKind;
};

// Letters missing here, such as the edge contact D, name no element that carries a comment, so
// their cells mark nothing.
constexpr ContactNoteKind CONTACT_NOTE_KINDS[] = {
    {'I', nkInput},     {'X', nkExpInput}, {'Z', nkZInput},        {'Q', nkOutput},
    {'Y', nkExpOutput}, {'M', nkMarker},   {'N', nkNMarker},       {'T', nkTimer},
    {'C', nkCounter},   {'R', nkRtc},      {'G', nkAnalogCompare},
};

constexpr uint8_t PAIRED_TIMER_PREFIX = 'P';  // a T coil that occupies its number and the next

// Returns 0 when the coil has no comment kind; the NoteKind values start at 1, so 0 matches none
// of them.
int NoteKindOfCoil(uint8_t byPrefix, uint8_t byLetter) {
    const int nElementKind = ElemKindFromCoil(byPrefix, byLetter);
    for (const CoilNoteKind& entry : COIL_NOTE_KINDS)
        if (entry.nElementKind == nElementKind)
            return entry.nNoteKind;
    return 0;
}

int NoteKindOfContact(uint8_t byLetter, bool bInverted) {
    // Adding 32 turns an ASCII capital into its small letter: 'I' is 73 and 'i' is 105. Without
    // bInverted a small letter matches no entry and the result is 0.
    for (const ContactNoteKind& entry : CONTACT_NOTE_KINDS)
        if (byLetter == uint8_t(entry.cLetter) || (bInverted && byLetter == uint8_t(entry.cLetter + 32)))
            return entry.nNoteKind;
    return 0;
}

// Element numbers start at 1 and rows at 0, so number 5 sets row 4. Numbers outside the table are
// dropped, which keeps damaged digits in a program line from writing past the vector.
void MarkRow(std::vector<bool>& used, int nNumber) {
    if (nNumber >= 1 && nNumber <= int(used.size()))
        used[size_t(nNumber - 1)] = true;
}

// The run of ElemState that holds the live states of a kind, with its length; none for kinds without.
const int32_t* LiveFamilyOf(const ElemState& state, int nKind, int* pnCount) {
    struct Entry {
        int nKind;
        const int32_t* p;
        int n;
    };
    // Each length must match its ElemState array, because LiveRowState has no other bound when it
    // indexes the returned pointer.
    const Entry entries[] = {
        {nkInput, state.m_i, 12},   {nkExpInput, state.m_x, 12},      {nkZInput, state.m_z, 4},
        {nkOutput, state.m_q, 8},   {nkExpOutput, state.m_y, 12},     {nkMarker, state.m_m, 63},
        {nkNMarker, state.m_n, 63}, {nkTimer, state.m_t, 31},         {nkCounter, state.m_c, 31},
        {nkRtc, state.m_r, 31},     {nkAnalogCompare, state.m_g, 31}, {nkTextScreen, state.m_h, 31},
        {nkPwm, state.m_p, 2},      {nkLink, state.m_l, 8},
    };
    for (const Entry& entry : entries)
        if (entry.nKind == nKind) {
            *pnCount = entry.n;
            return entry.p;
        }
    *pnCount = 0;
    return nullptr;
}

}  // namespace

// Only the first eleven positions are fixed. AS sits at index 11 when H, P and L are all absent
// and at 14 when all three are offered, so a later entry has to be identified by its nKind, not by
// its position.
std::vector<CommentKindItem> CommentTableKinds(bool bHasH, bool bHasP, bool bHasL) {
    std::vector<CommentKindItem> items = {
        {"I", nkInput},     {"X", nkExpInput}, {"Z", nkZInput},        {"Q", nkOutput},
        {"Y", nkExpOutput}, {"M", nkMarker},   {"N", nkNMarker},       {"T", nkTimer},
        {"C", nkCounter},   {"R", nkRtc},      {"G", nkAnalogCompare},
    };
    if (bHasH)
        items.push_back({"H", nkTextScreen});
    if (bHasP)
        items.push_back({"P", nkPwm});
    if (bHasL)
        items.push_back({"L", nkLink});
    for (const CommentKindItem& item : {CommentKindItem{"AS", nkAS},
                                        {"MD", nkMD},
                                        {"PI", nkPI},
                                        {"MX", nkMX},
                                        {"AR", nkAR},
                                        {"DR", nkDR},
                                        {"S", nkShift}})
        items.push_back(item);
    // MU depends on the same flag as the link blocks.
    if (bHasL)
        items.push_back({"MU", nkMU});
    for (const CommentKindItem& item : {CommentKindItem{"AT", nkAT}, {"AQ", nkAQ}, {"A", nkA}, {"V", nkV}})
        items.push_back(item);
    return items;
}

int CommentRowCount(int nKind) {
    const NoteKindEntry* pEntry = NoteKindEntryOf(nKind);
    return pEntry ? pEntry->nElements : 0;
}

std::string CommentRowName(int nKind, int nRow) {
    const NoteKindEntry* pEntry = NoteKindEntryOf(nKind);
    if (!pEntry)
        return std::string();
    char sz[16];
    // The number is the row plus one in two upper-case hex digits: row 9 of the inputs reads I0A.
    // The mask holds it to two digits.
    std::snprintf(sz, sizeof sz, "%s%.2X", pEntry->pszLetters, unsigned(nRow + 1) & 0xFFu);
    return sz;
}

void MarkUsedRows(const uint8_t* pLines, int nKind, bool bInvertedContacts, std::vector<bool>& used) {
    // Resizing keeps the marks already set, so a vector last filled for another kind must be
    // cleared by the caller first. An unknown kind has 0 rows, and then MarkRow drops every
    // number.
    used.resize(size_t(CommentRowCount(nKind)), false);
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
        const uint8_t* pLine = pLines + 16 * nLine;
        for (int k = 0; k < 3; ++k) {
            const uint8_t* pCell = pLine + 4 * k;
            if (NoteKindOfContact(pCell[0], bInvertedContacts) != nKind)
                continue;
            // An input's number is its second digit alone: I01 .. I0C.
            MarkRow(used, nKind == nkInput ? HexDigitValue(char(pCell[2]))
                                           : HexNumberValue(char(pCell[1]), char(pCell[2])));
        }
        const uint8_t* pCoil = pLine + 12;
        if (NoteKindOfCoil(pCoil[0], pCoil[1]) != nKind)
            continue;
        const int nNumber = HexNumberValue(char(pCoil[2]), char(pCoil[3]));
        MarkRow(used, nNumber);
        // A paired timer with number 05 sets rows 4 and 5. The check on nNumber stops a coil
        // numbered 00 from marking timer 1 as its partner, and a partner past the last row is
        // dropped by MarkRow.
        if (nKind == nkTimer && pCoil[0] == PAIRED_TIMER_PREFIX && nNumber >= 1)
            MarkRow(used, nNumber + 1);
    }
}

bool CommentKindHasLiveState(int nKind) {
    // This relies on the NoteKind values from nkInput to nkLink being contiguous, and on
    // LiveFamilyOf having an entry for each kind in that range.
    return nKind >= nkInput && nKind <= nkLink;
}

int LiveRowState(const ElemState& state, int nKind, int nRow) {
    int nCount = 0;
    const int32_t* pFamily = LiveFamilyOf(state, nKind, &nCount);
    // Rows beyond the kind's live array read as off.
    return pFamily && nRow >= 0 && nRow < nCount ? pFamily[nRow] : 0;
}

bool StoreCommentRows(CElemNote& store, int nKind, const std::vector<std::string>& texts) {
    CElemNoteMap* pTable = store.FindTable(nKind);
    if (!pTable)
        pTable = store.AddTable(nKind);
    bool bChanged = false;
    // Rows past the end of texts are not visited and keep their stored comments.
    for (size_t nRow = 0; nRow < texts.size(); ++nRow) {
        const std::string& strText = texts[nRow];
        const size_t nFirst = strText.find_first_not_of(' ');
        // Only spaces are trimmed, so a tab stays. "  Pump 1 " has its first other character at 2
        // and its last at 7, giving 6 characters. The npos case must be caught first, since substr
        // throws when it starts past the end of the string.
        const std::string strTrimmed =
            nFirst == std::string::npos ? std::string()
                                        : strText.substr(nFirst, strText.find_last_not_of(' ') - nFirst + 1);
        // The store is keyed by the row counted from 0, so the comment of I01 lies under key 0.
        const int nKey = int(nRow);
        if (pTable->GetNote(nKey) == strTrimmed)
            continue;
        bChanged = true;
        if (strTrimmed.empty())
            pTable->RemoveNote(nKey);
        else
            pTable->SetNote(nKey, strTrimmed);
    }
    return bChanged;
}
