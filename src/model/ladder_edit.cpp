// Program model: the editing rules of the ladder: one line's wires, vertical links and deletions, lines
// and display rows moved as units, the line clipboard and the cells the element dialogs write.
#include "model/ladder_edit.h"

#include <algorithm>
#include <cstring>

#include "model/element_kinds.h"
#include "model/shared_codes.h"

namespace {

// Offsets within one cell's four bytes of a line's link record: the editor clears the first two when it
// writes a cell's link, and the third is the marker of a vertical link from the line above.
constexpr int LINK_REC_FIRST = 0;
constexpr int LINK_REC_SECOND = 1;
constexpr int LINK_REC_MARKER = 2;

uint8_t* LinkRecord(ProgramData& program, int nLine) {
    return program.m_links + PROG_LINE_BYTES * nLine;
}

uint8_t& Marker(ProgramData& program, int nLine, int k) {
    return program.m_links[LadderVLinkIndex(nLine, k)];
}

uint8_t Marker(const ProgramData& program, int nLine, int k) {
    return program.m_links[LadderVLinkIndex(nLine, k)];
}

ProgramLine::Contact& ContactOf(ProgramData& program, int nLine, int k) {
    return program.m_program.Line(nLine).m_contacts[k];
}

bool IsBlankByte(uint8_t by) {
    return by == ' ' || by == 0;
}

// When a vertical link leaves a position, the wire after the contact goes on if the contact holds
// something. The lower line of a link tells that by the contact's last digit (a wire's is '-'), the
// upper line by its letter.
uint8_t WireOrNothing(bool bHolds) {
    return bHolds ? LINK_WIRE : LINK_NONE;
}
bool HoldsByDigit(const ProgramLine::Contact& contact) {
    return contact.m_szNumber[1] != ' ';
}
bool HoldsByLetter(const ProgramLine::Contact& contact) {
    return !IsBlankByte(contact.m_byLetter);
}

// A line with no element: blanks, its three link bytes byLink, an empty link record.
void BlankLine(ProgramData& program, int nLine, uint8_t byLink) {
    ProgramLine& line = program.m_program.Line(nLine);
    std::memset(&line, ' ', sizeof line);
    for (ProgramLine::Contact& contact : line.m_contacts)
        contact.m_byLink = byLink;
    std::memset(LinkRecord(program, nLine), 0, PROG_LINE_BYTES);
}

// Lines nFrom.. move down by nCount, with their link records; the last nCount lines drop out. The lines
// nFrom..nFrom + nCount - 1 keep what they held, for the caller to fill. Returns the lines opened.
int OpenLines(ProgramData& program, int nFrom, int nCount) {
    if (nFrom < 0 || nFrom >= PROG_MAX_LINES || nCount <= 0)
        return 0;
    nCount = std::min(nCount, PROG_MAX_LINES - nFrom);
    const size_t nBytes = size_t(PROG_MAX_LINES - nFrom - nCount) * PROG_LINE_BYTES;
    const size_t nAt = size_t(nFrom) * PROG_LINE_BYTES;
    const size_t nTo = size_t(nFrom + nCount) * PROG_LINE_BYTES;
    std::memmove(program.m_lines + nTo, program.m_lines + nAt, nBytes);
    std::memmove(program.m_links + nTo, program.m_links + nAt, nBytes);
    return nCount;
}

// Lines nFrom + nCount.. move up to nFrom, with their link records; blank lines enter at the end.
void CloseLines(ProgramData& program, int nFrom, int nCount) {
    if (nFrom < 0 || nFrom >= PROG_MAX_LINES || nCount <= 0)
        return;
    nCount = std::min(nCount, PROG_MAX_LINES - nFrom);
    const size_t nBytes = size_t(PROG_MAX_LINES - nFrom - nCount) * PROG_LINE_BYTES;
    const size_t nAt = size_t(nFrom) * PROG_LINE_BYTES;
    const size_t nFromBytes = size_t(nFrom + nCount) * PROG_LINE_BYTES;
    std::memmove(program.m_lines + nAt, program.m_lines + nFromBytes, nBytes);
    std::memmove(program.m_links + nAt, program.m_links + nFromBytes, nBytes);
    for (int nLine = PROG_MAX_LINES - nCount; nLine < PROG_MAX_LINES; ++nLine)
        BlankLine(program, nLine, LINK_NONE);
}

// No vertical link can reach line 0 from above, so once lines have moved into it the first line keeps
// no marker and no code of a link from above; what runs to the right and downwards stays.
void DetachFirstLineFromAbove(ProgramData& program) {
    std::memset(LinkRecord(program, 0), 0, PROG_LINE_BYTES);
    for (ProgramLine::Contact& contact : program.m_program.Line(0).m_contacts) {
        if (contact.m_byLink == LINK_UP_END)
            contact.m_byLink = WireOrNothing(HoldsByDigit(contact));
        else if (contact.m_byLink == LINK_JUNCTION)
            contact.m_byLink = LINK_DOWN;
    }
}

// One array that holds a fixed number of bytes per display row.
struct RowArray {
    uint8_t* pBytes;
    size_t nRowBytes;
};

// The per-row arrays that move with the display rows: the flags, the comment texts and the caller's marks.
template <class Fn>
void ForEachRowArray(ProgramData& program, RowMarkArrays marks, Fn fn) {
    fn(RowArray{program.m_rowFlags, sizeof program.m_rowFlags[0]});
    fn(RowArray{&program.m_rowComments[0][0][0], sizeof program.m_rowComments[0]});
    for (int* pMarks : marks)
        fn(RowArray{reinterpret_cast<uint8_t*>(pMarks), sizeof pMarks[0]});
}

// Rows nAt.. move down by nCount; the rows pushed past the last one drop out; the rows opened are
// program-line rows with no text and no marks.
void OpenRows(ProgramData& program, RowMarkArrays marks, int nAt, int nCount) {
    if (nAt < 0 || nAt >= PROG_MAX_ROWS || nCount <= 0)
        return;
    nCount = std::min(nCount, PROG_MAX_ROWS - nAt);
    ForEachRowArray(program, marks, [&](RowArray rows) {
        const size_t w = rows.nRowBytes;
        std::memmove(rows.pBytes + (nAt + nCount) * w, rows.pBytes + nAt * w,
                     size_t(PROG_MAX_ROWS - nAt - nCount) * w);
        std::memset(rows.pBytes + nAt * w, 0, size_t(nCount) * w);
    });
}

// Rows nAt + nCount.. move up to nAt; the rows that free up at the end are program-line rows with no
// text and no marks.
void CloseRows(ProgramData& program, RowMarkArrays marks, int nAt, int nCount) {
    if (nAt < 0 || nAt >= PROG_MAX_ROWS || nCount <= 0)
        return;
    nCount = std::min(nCount, PROG_MAX_ROWS - nAt);
    ForEachRowArray(program, marks, [&](RowArray rows) {
        const size_t w = rows.nRowBytes;
        std::memmove(rows.pBytes + nAt * w, rows.pBytes + (nAt + nCount) * w,
                     size_t(PROG_MAX_ROWS - nAt - nCount) * w);
        std::memset(rows.pBytes + size_t(PROG_MAX_ROWS - nCount) * w, 0, size_t(nCount) * w);
    });
}

void SetRowText(ProgramData& program, int nRow, const RowCommentText& text) {
    std::memset(program.m_rowComments[nRow], 0, sizeof program.m_rowComments[nRow]);
    for (size_t k = 0; k < text.size(); ++k)
        std::memcpy(program.m_rowComments[nRow][k], text[k].data(),
                    std::min(text[k].size(), size_t(PROG_COMMENT_BYTES - 1)));
}

// The comment rows among all 800 row flags.
int CommentRowCount(const ProgramData& program) {
    return int(std::count(std::begin(program.m_rowFlags), std::end(program.m_rowFlags), ROW_COMMENT_FLAG));
}

// How the element dialog's kinds spell themselves in a coil cell. A prefix of 0 takes the prefix the
// dialog chose (the coil mode, or a paired timer's 'P').
struct CoilSpelling {
    int nKind;
    uint8_t byPrefix;
    uint8_t byLetter;
};

constexpr CoilSpelling COIL_SPELLINGS[] = {
    {ekOutput, 0, 'Q'},     {ekExpOutput, 0, 'Y'}, {ekMarker, 0, 'M'}, {ekNMarker, 0, 'N'},
    {ekTimer, 0, 'T'},      {ekCounter, 0, 'C'},   {ekRtc, 0, 'R'},    {ekAnalogCompare, 0, 'G'},
    {ekTextScreen, 0, 'H'}, {ekPwm, 0, 'P'},       {ekLink, 0, 'L'},   {ekAS, 'A', 'S'},
    {ekMD, 'M', 'D'},       {ekPI, 'P', 'I'},      {ekMX, 'M', 'X'},   {ekAR, 'A', 'R'},
    {ekDR, 'D', 'R'},       {ekMU, 'M', 'U'},      {ekShift, 0, 'S'},
};

// There is one shift block: its coil always shows the number 01.
constexpr int SHIFT_BLOCK_NUMBER = 1;

struct ToolLetter {
    int nTool;
    uint8_t byLetter;
};

constexpr ToolLetter TOOL_CONTACT_LETTERS[] = {
    {ekInput, 'I'},         {ekExpInput, 'X'}, {ekZInput, 'Z'},     {ekOutput, 'Q'},  {ekExpOutput, 'Y'},
    {ekMarker, 'M'},        {ekNMarker, 'N'},  {ekTimer, 'T'},      {ekCounter, 'C'}, {ekRtc, 'R'},
    {ekAnalogCompare, 'G'}, {ekEdge, 'D'},     {ekTextScreen, 'H'}, {ekPwm, 'P'},     {ekLink, 'L'},
};

}  // namespace

// ---- within one line ---------------------------------------------------------------------------

bool VerticalLinkTouches(const ProgramData& program, int nLine, int k) {
    if (Marker(program, nLine, k) != 0)
        return true;
    return nLine + 1 < PROG_MAX_LINES && Marker(program, nLine + 1, k) != 0;
}

void PlaceWire(ProgramData& program, int nLine, int k) {
    ProgramLine::Contact& contact = ContactOf(program, nLine, k);
    contact.m_byLetter = contact.m_szNumber[0] = contact.m_szNumber[1] = LINK_WIRE;
    if (!VerticalLinkTouches(program, nLine, k))
        contact.m_byLink = LINK_WIRE;
}

void ToggleVerticalLink(ProgramData& program, int nLine, int k) {
    if (nLine < 1 || nLine >= PROG_MAX_LINES)
        return;
    ProgramLine::Contact& lower = ContactOf(program, nLine, k);
    ProgramLine::Contact& upper = ContactOf(program, nLine - 1, k);
    uint8_t& byMarker = Marker(program, nLine, k);
    // The lower line's code tells whether a link from above arrives: then it goes, else it comes.
    byMarker = LINK_MARKER;
    switch (lower.m_byLink) {
        case LINK_DOWN:
            lower.m_byLink = LINK_JUNCTION;
            break;
        case LINK_JUNCTION:
            lower.m_byLink = LINK_DOWN;
            byMarker = 0;
            break;
        case LINK_UP_END:
            lower.m_byLink = WireOrNothing(HoldsByDigit(lower));
            byMarker = 0;
            break;
        default:
            lower.m_byLink = LINK_UP_END;
    }
    switch (upper.m_byLink) {
        case LINK_UP_END:
            upper.m_byLink = LINK_JUNCTION;
            break;
        case LINK_JUNCTION:
            upper.m_byLink = LINK_UP_END;
            break;
        case LINK_DOWN:
            upper.m_byLink = WireOrNothing(HoldsByLetter(upper));
            break;
        default:
            upper.m_byLink = LINK_DOWN;
    }
    uint8_t* pRecord = LinkRecord(program, nLine) + 4 * k;
    pRecord[LINK_REC_FIRST] = pRecord[LINK_REC_SECOND] = 0;
}

bool DeleteCellElement(ProgramData& program, int nLine, int nCell) {
    ProgramLine& line = program.m_program.Line(nLine);
    const bool bCoil = nCell == LINE_COIL_CELL;
    // The cell's first two bytes: a contact's letter and first digit, the coil's prefix and letter. A
    // wire is three '-', a lone '-' is no element.
    const uint8_t byFirst = bCoil ? line.m_byCoilPrefix : line.m_contacts[nCell].m_byLetter;
    const uint8_t bySecond = bCoil ? line.m_byCoilLetter : line.m_contacts[nCell].m_szNumber[0];
    if (IsBlankByte(byFirst) || (byFirst == LINK_WIRE && bySecond != LINK_WIRE))
        return false;
    const int nIndex = LadderCellIndex(nLine, nCell);
    program.m_links[nIndex] = 0;
    if (nIndex > 0)
        program.m_links[nIndex - 1] = 0;
    if (bCoil) {
        line.m_byCoilPrefix = line.m_byCoilLetter = line.m_szCoilNumber[0] = line.m_szCoilNumber[1] = ' ';
        return true;
    }
    ProgramLine::Contact& contact = line.m_contacts[nCell];
    contact.m_byLetter = contact.m_szNumber[0] = contact.m_szNumber[1] = ' ';
    // A vertical link that meets the contact keeps its code.
    if (contact.m_byLink == LINK_WIRE)
        contact.m_byLink = LINK_NONE;
    return true;
}

bool DeleteAtLinkPosition(ProgramData& program, int nLine, int k) {
    if (Marker(program, nLine, k) == 0)
        return false;
    if (nLine == 0)
        return DeleteCellElement(program, 0, k);
    uint8_t* pRecord = LinkRecord(program, nLine) + 4 * k;
    pRecord[LINK_REC_FIRST] = pRecord[LINK_REC_SECOND] = pRecord[LINK_REC_MARKER] = 0;
    // The link goes as the vertical-link tool takes it away: a junction keeps the link downwards.
    ProgramLine::Contact& lower = ContactOf(program, nLine, k);
    if (lower.m_byLink == LINK_UP_END)
        lower.m_byLink = WireOrNothing(HoldsByDigit(lower));
    else if (lower.m_byLink == LINK_JUNCTION)
        lower.m_byLink = LINK_DOWN;
    ProgramLine::Contact& upper = ContactOf(program, nLine - 1, k);
    if (upper.m_byLink == LINK_DOWN)
        upper.m_byLink = WireOrNothing(HoldsByLetter(upper));
    else if (upper.m_byLink == LINK_JUNCTION)
        upper.m_byLink = LINK_UP_END;
    return true;
}

// ---- lines and display rows --------------------------------------------------------------------

bool CanInsertLine(const ProgramData& program) {
    return program.IsLineEmpty(program.RowsInUse() - 1);
}

void InsertBlankLine(ProgramData& program, RowMarkArrays marks, int nLine, int nRow) {
    if (OpenLines(program, nLine, 1) > 0)
        BlankLine(program, nLine, ' ');
    OpenRows(program, marks, nRow, 1);
}

void DeleteLineRow(ProgramData& program, RowMarkArrays marks, int nRow) {
    const int nLine = LadderLineOfRow(LadderRowFlags(program.m_rowFlags), nRow);
    if (nLine < 0 || nLine >= PROG_MAX_LINES || nRow >= PROG_MAX_ROWS)
        return;
    CloseRows(program, marks, nRow, 1);
    CloseLines(program, nLine, 1);
    DetachFirstLineFromAbove(program);
}

bool CanInsertCommentRow(const ProgramData& program) {
    return program.RowsInUse() < PROG_MAX_ROWS;
}

void InsertCommentRow(ProgramData& program, RowMarkArrays marks, int nRow, const RowCommentText& text) {
    if (!CanInsertCommentRow(program) || nRow < 0 || nRow >= PROG_MAX_ROWS)
        return;
    program.m_nRows = program.RowsInUse() + 1;
    OpenRows(program, marks, nRow, 1);
    program.m_rowFlags[nRow] = ROW_COMMENT_FLAG;
    SetRowText(program, nRow, text);
}

void DeleteCommentRow(ProgramData& program, RowMarkArrays marks, int nRow) {
    if (!LadderIsCommentRow(LadderRowFlags(program.m_rowFlags), nRow))
        return;
    CloseRows(program, marks, nRow, 1);
    program.m_nRows = std::max(program.RowsInUse() - 1, 0);
    --program.m_nHeaderNum;
}

void RemoveCommentRows(ProgramData& program, RowMarkArrays marks) {
    // The marks of the program-line rows close up in their order, as the rows themselves do.
    for (int* pMarks : marks) {
        int nTo = 0;
        for (int nRow = 0; nRow < PROG_MAX_ROWS; ++nRow)
            if (program.m_rowFlags[nRow] != ROW_COMMENT_FLAG)
                pMarks[nTo++] = pMarks[nRow];
        std::fill(pMarks + nTo, pMarks + PROG_MAX_ROWS, 0);
    }
    program.m_nRows = g_nLineLimit;
    std::memset(program.m_rowFlags, 0, sizeof program.m_rowFlags);
    std::memset(program.m_rowComments, 0, sizeof program.m_rowComments);
}

std::optional<RowRange> CompleteRowSelection(int bStartSet, int nStartRow, int bEndSet, int nEndRow,
                                             int nRows) {
    if (nStartRow < 0 && bEndSet)
        nStartRow = nEndRow;
    if (nEndRow < 0 && bStartSet)
        nEndRow = nStartRow;
    if (nStartRow < 0 || nEndRow < 0 || ClampRows(nRows) == 0)
        return std::nullopt;
    // A row marked past the rows in use (they may have shrunk since) stands for the last row.
    return RowRange{ClampRowTo(std::min(nStartRow, nEndRow), nRows),
                    ClampRowTo(std::max(nStartRow, nEndRow), nRows)};
}

void DeleteRowRange(ProgramData& program, RowMarkArrays marks, RowRange range) {
    if (range.nFirst < 0 || range.nLast < range.nFirst || range.nLast >= PROG_MAX_ROWS)
        return;
    const int nCount = range.Count();
    const int nLines =
        int(std::count_if(program.m_rowFlags + range.nFirst, program.m_rowFlags + range.nLast + 1,
                          [](uint8_t by) { return by != ROW_COMMENT_FLAG; }));
    CloseLines(program, LadderLinesAbove(LadderRowFlags(program.m_rowFlags), range.nFirst), nLines);
    CloseRows(program, marks, range.nFirst, nCount);
    program.m_nRows = std::max(program.RowsInUse() - (nCount - nLines), 0);
    DetachFirstLineFromAbove(program);
}

// ---- the line clipboard ------------------------------------------------------------------------

void CopyRowsToClipboard(ProgramData& program, RowRange range, ClipboardImage& clip) {
    std::memset(clip.m_lines, ' ', sizeof clip.m_lines);
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine)
        for (int k = 0; k < 3; ++k)
            clip.m_lines[LadderLinkIndex(nLine, k)] = LINK_NONE;
    std::memset(clip.m_links, 0, sizeof clip.m_links);
    std::memset(clip.m_rowFlags, 0, sizeof clip.m_rowFlags);
    std::memset(clip.m_rowComments, 0, sizeof clip.m_rowComments);
    clip.m_nRowCount = 0;
    clip.m_nLineCount = 0;
    if (range.nFirst < 0 || range.nLast < range.nFirst || range.nLast >= PROG_MAX_ROWS)
        return;

    int nLine = LadderLinesAbove(LadderRowFlags(program.m_rowFlags), range.nFirst);
    int nCopied = 0;
    for (int nRow = range.nFirst; nRow <= range.nLast; ++nRow) {
        const int i = nRow - range.nFirst;
        if (program.m_rowFlags[nRow] == ROW_COMMENT_FLAG) {
            clip.m_rowFlags[i] = ROW_COMMENT_FLAG;
            --program.m_nHeaderNum;
        } else if (nLine < PROG_MAX_LINES) {
            std::memcpy(clip.m_lines + PROG_LINE_BYTES * nCopied, program.m_lines + PROG_LINE_BYTES * nLine,
                        PROG_LINE_BYTES);
            std::memcpy(clip.m_links + PROG_LINE_BYTES * nCopied, program.m_links + PROG_LINE_BYTES * nLine,
                        PROG_LINE_BYTES);
            ++nLine;
            ++nCopied;
        }
        std::memcpy(clip.m_rowComments[i], program.m_rowComments[nRow], sizeof clip.m_rowComments[i]);
    }
    clip.m_nRowCount = range.Count();
    clip.m_nLineCount = nCopied;
}

bool PasteFits(const ProgramData& program, const ClipboardImage& clip, int nRow) {
    const int nCount = clip.m_nRowCount;
    const int nLines = clip.m_nLineCount;
    if (nCount <= 0 || nCount > PROG_MAX_ROWS || nLines < 0 || nLines > nCount || nLines > PROG_MAX_LINES)
        return false;
    int nEmptyAtEnd = 0;
    for (int r = program.RowsInUse() - 1; r >= nRow && program.IsLineEmpty(r); --r)
        ++nEmptyAtEnd;
    return nEmptyAtEnd >= nLines && CommentRowCount(program) + (nCount - nLines) <= PROG_MAX_COMMENT_ROWS;
}

void PasteRows(ProgramData& program, RowMarkArrays marks, const ClipboardImage& clip, int nRow) {
    if (nRow < 0 || nRow >= PROG_MAX_ROWS || !PasteFits(program, clip, nRow))
        return;
    const int nCount = clip.m_nRowCount;
    const int nFirstLine = LadderLinesAbove(LadderRowFlags(program.m_rowFlags), nRow);
    const int nLines = OpenLines(program, nFirstLine, clip.m_nLineCount);
    std::memcpy(program.m_lines + PROG_LINE_BYTES * nFirstLine, clip.m_lines,
                size_t(nLines) * PROG_LINE_BYTES);
    std::memcpy(program.m_links + PROG_LINE_BYTES * nFirstLine, clip.m_links,
                size_t(nLines) * PROG_LINE_BYTES);
    DetachFirstLineFromAbove(program);

    OpenRows(program, marks, nRow, nCount);
    for (int i = 0; i < nCount && nRow + i < PROG_MAX_ROWS; ++i) {
        program.m_rowFlags[nRow + i] = clip.m_rowFlags[i];
        std::memcpy(program.m_rowComments[nRow + i], clip.m_rowComments[i], sizeof clip.m_rowComments[i]);
    }
    program.m_nRows = std::min(program.RowsInUse() + nCount - clip.m_nLineCount, PROG_MAX_ROWS);
}

// ---- the cells the element dialogs write ----------------------------------------------------------

CoilChoice CoilChoiceOf(const ProgramLine& line) {
    const int nHigh = HexDigitValue(char(line.m_szCoilNumber[0]));
    const int nLow = HexDigitValue(char(line.m_szCoilNumber[1]));
    const int nKind = line.m_byCoilLetter == ' ' ? int(ekBlankCoil)
                                                 : ElemKindFromCoil(line.m_byCoilPrefix, line.m_byCoilLetter);
    return {nKind, line.m_byCoilPrefix, nHigh < 0 || nLow < 0 ? -1 : 16 * nHigh + nLow};
}

bool WriteCoilCell(ProgramLine& line, int nKind, uint8_t byPrefix, int nNumber) {
    const auto* pSpelling = std::ranges::find(COIL_SPELLINGS, nKind, &CoilSpelling::nKind);
    if (pSpelling == std::end(COIL_SPELLINGS))
        return false;
    const uint8_t byNumber = uint8_t(nKind == ekShift ? SHIFT_BLOCK_NUMBER : nNumber);
    line.m_byCoilPrefix = pSpelling->byPrefix ? pSpelling->byPrefix : byPrefix;
    line.m_byCoilLetter = pSpelling->byLetter;
    line.m_szCoilNumber[0] = uint8_t(HexDigit(uint8_t(byNumber >> 4)));
    line.m_szCoilNumber[1] = uint8_t(HexDigit(uint8_t(byNumber & 0x0F)));
    return true;
}

uint8_t ContactLetterOfTool(int nTool) {
    const auto* pEntry = std::ranges::find(TOOL_CONTACT_LETTERS, nTool, &ToolLetter::nTool);
    return pEntry == std::end(TOOL_CONTACT_LETTERS) ? uint8_t(' ') : pEntry->byLetter;
}

void WriteContactCell(ProgramData& program, int nLine, int k, const ProgramLine::Contact& cell) {
    ProgramLine::Contact& contact = ContactOf(program, nLine, k);
    contact.m_byLetter = cell.m_byLetter;
    contact.m_szNumber[0] = cell.m_szNumber[0];
    contact.m_szNumber[1] = cell.m_szNumber[1];
    if (Marker(program, nLine, k) == LINK_MARKER)
        return;  // a vertical link from above keeps its code
    contact.m_byLink = cell.m_byLink;
    uint8_t* pRecord = LinkRecord(program, nLine) + 4 * k;
    pRecord[LINK_REC_FIRST] = pRecord[LINK_REC_SECOND] = 0;
}
