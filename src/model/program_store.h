// Program model: the byte records of the program store that reach a file, the relay, the undo
// ring or the clipboard. Each is a plain block of fixed layout, moved as a unit. The rules that read
// a line or a row (which line a row shows, whether a line holds anything) live beside them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

// The program line limit: 300, or 200 on the small models. It follows the series of the program
// that is made or loaded, through FollowSeries alone.
extern int g_nLineLimit;

constexpr int LINE_LIMIT_FULL = 300;
constexpr int LINE_LIMIT_SMALL = 200;
// The line limit of a series.
constexpr int LineLimitOf(bool bLimit200) {
    return bLimit200 ? LINE_LIMIT_SMALL : LINE_LIMIT_FULL;
}
// Makes g_nLineLimit the limit of the series; true when it changed.
bool FollowSeries(bool bLimit200);

constexpr int PROG_MAX_LINES = 300;     // program lines held by the store
constexpr int PROG_LINE_BYTES = 16;     // three contact cells and the coil cell, 4 bytes each
constexpr int PROG_LINES_BYTES = 5000;  // capacity of m_lines; 4,800 bytes are used
constexpr int PROG_MAX_ROWS = 800;      // display rows: program lines and comment rows
constexpr int PROG_COMMENT_LINES = 4;   // lines of text on one comment row
constexpr int PROG_COMMENT_BYTES = 52;  // one comment line, zero-terminated
constexpr int PROG_CELLS = PROG_MAX_LINES * 4;
// The display rows left beside the store's program lines: the most comment rows a program can have.
constexpr int PROG_MAX_COMMENT_ROWS = PROG_MAX_ROWS - PROG_MAX_LINES;

// Link byte values (bytes 3, 7 and 11 of a line; bytes 2, 6 and 10 of its m_links record).
constexpr uint8_t LINK_NONE = 0;
constexpr uint8_t LINK_WIRE = '-';
constexpr uint8_t LINK_DOWN = 3;  // a vertical link leaves downwards
constexpr uint8_t LINK_UP_END = 13;
constexpr uint8_t LINK_JUNCTION = 5;
// The marker of a vertical link in a line's m_links record (bytes 2, 6 and 10): the link joins the line
// to the line above it.
constexpr uint8_t LINK_MARKER = 3;

// The prefix byte of a one-letter Q, Y, M or N coil.
enum class CoilMode : uint8_t { Normal = 7, Set = 0xE2, Reset = 0xE3, Toggle = 'P' };

// The block coils spelled by two letters: the coil cell's prefix byte and its letter.
inline constexpr std::array<std::array<uint8_t, 2>, 7> TWO_LETTER_COILS = {
    {{'A', 'S'}, {'A', 'R'}, {'M', 'D'}, {'M', 'X'}, {'M', 'U'}, {'P', 'I'}, {'D', 'R'}}};

constexpr bool IsTwoLetterCoil(uint8_t byPrefix, uint8_t byLetter) {
    return std::ranges::find(TWO_LETTER_COILS, std::array<uint8_t, 2>{byPrefix, byLetter}) !=
           TWO_LETTER_COILS.end();
}

// One program line as it lies in m_lines.
struct ProgramLine {
    struct Contact {
        uint8_t m_byLetter;     // upper case normally open, lower case inverted, 'D'/'d' edges, ' ' empty
        uint8_t m_szNumber[2];  // two upper-case hex digits
        uint8_t m_byLink;       // wiring to the right of the contact
    };
    Contact m_contacts[3];
    uint8_t m_byCoilPrefix;  // CoilMode, or 'A', 'M', 'P', 'D' of a two-letter block
    uint8_t m_byCoilLetter;
    uint8_t m_szCoilNumber[2];

    bool HasTwoLetterCoil() const { return IsTwoLetterCoil(m_byCoilPrefix, m_byCoilLetter); }
};
static_assert(sizeof(ProgramLine) == PROG_LINE_BYTES);

// Byte offsets within a line, for code that walks m_lines as bytes (the usage strip, the hit test).
constexpr int LINE_COIL_PREFIX = offsetof(ProgramLine, m_byCoilPrefix);
constexpr int LINE_COIL_LETTER = offsetof(ProgramLine, m_byCoilLetter);
static_assert(LINE_COIL_PREFIX == 12 && LINE_COIL_LETTER == 13);

// The cells of a line: contacts 0..2, then the coil.
constexpr int LINE_CONTACT_CELLS = 3;
constexpr int LINE_COIL_CELL = 3;

// Byte indexes of a line's cells in m_lines (and of its link record in m_links).
constexpr int LadderCellIndex(int nLine, int nCell) {  // nCell 0..2 contacts, 3 the coil (prefix byte)
    return PROG_LINE_BYTES * nLine + 4 * nCell;
}
constexpr int LadderCoilLetterIndex(int nLine) {  // the coil's letter, after its prefix byte
    return PROG_LINE_BYTES * nLine + LINE_COIL_LETTER;
}
constexpr int LadderLinkIndex(int nLine, int k) {  // byte 3, 7 or 11: the wiring after contact k
    return PROG_LINE_BYTES * nLine + 3 + 4 * k;
}
constexpr int LadderVLinkIndex(int nLine, int k) {  // byte 2, 6 or 10 of the m_links record
    return PROG_LINE_BYTES * nLine + 2 + 4 * k;
}

// ---- display rows and program lines ------------------------------------------------------------

constexpr uint8_t ROW_COMMENT_FLAG = 1;  // m_rowFlags value of a comment row

// The display rows in use, whatever a file or an edit left in the count: 0..800.
constexpr int ClampRows(int nRows) {
    return std::clamp(nRows, 0, PROG_MAX_ROWS);
}
// Row nRow kept to the first nRows rows (the last one when it lies below them, 0 when there are none).
constexpr int ClampRowTo(int nRow, int nRows) {
    return std::clamp(nRow, 0, std::max(ClampRows(nRows) - 1, 0));
}

// Row flags of a page: rowFlags[r] == 1 marks display row r as a comment row. Spans shorter than a
// row asked for treat that row as a program line.
using LadderRowFlags = std::span<const uint8_t>;

constexpr bool LadderIsCommentRow(LadderRowFlags rowFlags, int nRow) {
    return nRow >= 0 && size_t(nRow) < rowFlags.size() && rowFlags[size_t(nRow)] == ROW_COMMENT_FLAG;
}
// The number of program lines in display rows 0..nRow - 1: the line that the first program row at
// or after nRow shows. 0 for nRow <= 0.
int LadderLinesAbove(LadderRowFlags rowFlags, int nRow);
// The program line that display row nRow shows: nRow less the comment rows above it; -1 for a
// comment row or a negative row.
int LadderLineOfRow(LadderRowFlags rowFlags, int nRow);
// The display row that shows program line nLine among the first nRows rows, or -1 when none does.
int LadderRowOfLine(LadderRowFlags rowFlags, int nLine, int nRows);

// The 17 parameter tables, one after the other; each starts with a reserved lead byte and holds
// 1-based records whose byte 0 is the block number byte (0x80 | n while the block is unused).
enum class BlockTable : uint8_t { T, C, G, R, H, L, A, P, AS, MD, MX, AR, PI, SHIFT, DR, AQ, MU, Count };

struct BlockTableInfo {
    BlockTable table;
    uint16_t nOffset;     // within m_blockTables
    uint16_t nAreaBytes;  // the table's whole area, lead byte included
    uint8_t nRecordBytes;
    uint8_t nRecords;  // DR holds 240 records; the byte fits
};

inline constexpr std::array<BlockTableInfo, size_t(BlockTable::Count)> BLOCK_TABLES = {{
    {BlockTable::T, 0, 400, 10, 31},
    {BlockTable::C, 400, 400, 10, 31},
    {BlockTable::G, 800, 400, 10, 31},
    {BlockTable::R, 1200, 400, 10, 31},
    {BlockTable::H, 1600, 400, 10, 31},
    {BlockTable::L, 2000, 400, 10, 31},
    {BlockTable::A, 2400, 400, 10, 31},
    {BlockTable::P, 2800, 400, 100, 2},
    {BlockTable::AS, 3200, 800, 20, 31},
    {BlockTable::MD, 4000, 800, 20, 31},
    {BlockTable::MX, 4800, 400, 20, 15},
    {BlockTable::AR, 5200, 600, 30, 15},
    {BlockTable::PI, 5800, 500, 30, 15},
    {BlockTable::SHIFT, 6300, 20, 10, 1},
    {BlockTable::DR, 6320, 2500, 10, 240},
    {BlockTable::AQ, 8820, 50, 10, 4},
    {BlockTable::MU, 8870, 200, 10, 15},
}};

// Every table's records and the C table's extra bytes lie inside its area, and the areas tile the block.
static_assert([] {
    int nNext = 0;
    for (const BlockTableInfo& info : BLOCK_TABLES) {
        if (info.nOffset != nNext || 1 + info.nRecordBytes * info.nRecords > info.nAreaBytes)
            return false;
        nNext += info.nAreaBytes;
    }
    return nNext == 9070;
}());

constexpr const BlockTableInfo& BlockTableOf(BlockTable table) {
    return BLOCK_TABLES[size_t(table)];
}

// The C table carries one extra byte per counter after its records, at table offset 349 + n.
constexpr int BLOCK_C_EXTRA_OFFSET = 349;

struct BlockParamTables {
    uint8_t m_T[400];
    uint8_t m_C[400];
    uint8_t m_G[400];
    uint8_t m_R[400];
    uint8_t m_H[400];
    uint8_t m_L[400];
    uint8_t m_A[400];
    uint8_t m_P[400];
    uint8_t m_AS[800];
    uint8_t m_MD[800];
    uint8_t m_MX[400];
    uint8_t m_AR[600];
    uint8_t m_PI[500];
    uint8_t m_SHIFT[20];
    uint8_t m_DR[2500];
    uint8_t m_AQ[50];
    uint8_t m_MU[200];

    // The tables as one block of bytes. The pointer is to the whole object, not to its first table:
    // the other tables are reached from it, which a pointer into m_T alone does not allow.
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }
    // The whole area of one table (lead byte first).
    uint8_t* Area(BlockTable table) { return Bytes() + BlockTableOf(table).nOffset; }
    const uint8_t* Area(BlockTable table) const { return Bytes() + BlockTableOf(table).nOffset; }
    // Record n (1-based) of a table, or null when n names no record of it. Element numbers that come
    // from a file, a reply or a cell go through here, so a bad number can never reach outside a table.
    uint8_t* Record(BlockTable table, int n);
    const uint8_t* Record(BlockTable table, int n) const;
    // The C table's extra byte of counter n (1..31), or null.
    uint8_t* CounterExtra(int n);
};
static_assert(sizeof(BlockParamTables) == 9070 && std::is_standard_layout_v<BlockParamTables>);
static_assert(offsetof(BlockParamTables, m_T) == 0);
static_assert(offsetof(BlockParamTables, m_C) == 400 && offsetof(BlockParamTables, m_P) == 2800);
static_assert(offsetof(BlockParamTables, m_AS) == 3200 && offsetof(BlockParamTables, m_MX) == 4800);
static_assert(offsetof(BlockParamTables, m_AR) == 5200 && offsetof(BlockParamTables, m_PI) == 5800);
static_assert(offsetof(BlockParamTables, m_SHIFT) == 6300 && offsetof(BlockParamTables, m_DR) == 6320);
static_assert(offsetof(BlockParamTables, m_AQ) == 8820 && offsetof(BlockParamTables, m_MU) == 8870);

// The user program: moved as one unit by undo, compare, reset, transfers and the file code.
struct ProgramImage {
    uint8_t m_lines[PROG_LINES_BYTES];
    uint8_t m_links[PROG_LINES_BYTES];
    uint8_t m_rowFlags[PROG_MAX_ROWS];  // 1 = comment row
    BlockParamTables m_blockTables;

    ProgramLine& Line(int n) { return reinterpret_cast<ProgramLine*>(m_lines)[n]; }
    const ProgramLine& Line(int n) const { return reinterpret_cast<const ProgramLine*>(m_lines)[n]; }
};
static_assert(sizeof(ProgramImage) == 5000 + 5000 + 800 + 9070);

// True when program line nLine holds no element (no letter or number in any cell) and no link;
// a line beyond the store's 300 holds nothing.
bool LineHoldsNothing(const ProgramImage& program, int nLine);

// One LCD text screen: 4 rows of 16 device characters with field markers 0xF0..0xF3 and the
// double-width prefixes 0xFE, 0xFF, then six bytes of screen settings.
struct TextScreen {
    uint8_t m_text[4][16];
    uint8_t m_settings[6];
};
static_assert(sizeof(TextScreen) == 70);
constexpr int TEXT_SCREEN_COUNT = 32;  // record 0 holds no screen; H01..H1F use 1..31

// The field markers of a screen row. A row field (set value or live value) and the phone row fill the
// whole row from its byte 0; an inline field stands anywhere in a plain row.
constexpr uint8_t kScreenSetValueRow = 0xF0;
constexpr uint8_t kScreenLiveValueRow = 0xF1;
constexpr uint8_t kScreenInlineField = 0xF2;
constexpr uint8_t kScreenPhoneRow = 0xF3;
constexpr bool IsScreenFieldMarker(uint8_t by) {
    return by >= kScreenSetValueRow && by <= kScreenPhoneRow;
}

// An inline field is the marker, the kind letter and the element number as two hex digits, then the
// bytes that fill it out to its width.
constexpr int SCREEN_INLINE_HEADER_BYTES = 4;

struct InlineFieldKind {
    char cKind;
    int nWidth;  // the cells the field takes on the display, from its marker
};
inline constexpr InlineFieldKind INLINE_FIELD_KINDS[] = {
    {'T', 5}, {'C', 6}, {'D', 6}, {'O', 6}, {'A', 5}, {'W', 7},
    {'I', 4}, {'X', 4}, {'Z', 4}, {'M', 4}, {'N', 4},
};

// The cells an inline field of kind byKind takes. A marker before any other letter (the clock switch
// and the comparator have no inline field) takes only its own cell, and the bytes after it are plain
// characters.
constexpr int InlineFieldWidth(uint8_t byKind) {
    for (const InlineFieldKind& kind : INLINE_FIELD_KINDS)
        if (uint8_t(kind.cKind) == byKind)
            return kind.nWidth;
    return 1;
}

// Four comment lines of every display row.
using RowComments = uint8_t[PROG_MAX_ROWS][PROG_COMMENT_LINES][PROG_COMMENT_BYTES];
static_assert(sizeof(RowComments) == 166400);

// The printed title block: eight zero-terminated text slots.
struct TitleBlock {
    static constexpr std::array<int, 8> SLOT_BYTES = {27, 21, 25, 11, 11, 51, 51, 51};
    uint8_t m_bytes[248];

    static constexpr int SlotOffset(int nSlot) {
        int n = 0;
        for (int i = 0; i < nSlot; ++i)
            n += SLOT_BYTES[size_t(i)];
        return n;
    }
    uint8_t* Slot(int nSlot) { return m_bytes + SlotOffset(nSlot); }
    const uint8_t* Slot(int nSlot) const { return m_bytes + SlotOffset(nSlot); }
};
static_assert(sizeof(TitleBlock) == 248 && TitleBlock::SlotOffset(8) == 248);

// The internal clipboard of display rows.
struct ClipboardImage {
    uint8_t m_lines[PROG_LINES_BYTES];
    uint8_t m_links[PROG_LINES_BYTES];
    int32_t m_nRowCount;
    uint8_t m_rowFlags[PROG_MAX_ROWS];
    RowComments m_rowComments;
    int32_t m_nLineCount;
};
static_assert(sizeof(ClipboardImage) == 177208);

constexpr int UNDO_SLOTS = 4;
// The undo tables: T, C, G, R, H, L and P, in this order, 400 bytes each.
inline constexpr std::array<BlockTable, 7> UNDO_BLOCK_TABLES = {
    BlockTable::T, BlockTable::C, BlockTable::G, BlockTable::R, BlockTable::H, BlockTable::L, BlockTable::P};

// Four snapshots of the ladder, the basic block tables, the text screens and the cursor.
struct UndoRing {
    uint8_t m_lines[UNDO_SLOTS][PROG_LINES_BYTES];
    uint8_t m_links[UNDO_SLOTS][PROG_LINES_BYTES];
    uint8_t m_rowFlags[UNDO_SLOTS][PROG_MAX_ROWS];
    uint8_t m_blockTables[UNDO_BLOCK_TABLES.size()][UNDO_SLOTS][400];
    RowComments m_rowComments[UNDO_SLOTS];
    int32_t m_nRows[UNDO_SLOTS];
    int32_t m_cellMark[UNDO_SLOTS][7 * PROG_MAX_ROWS];
    int32_t m_nUndoCount;
    int32_t m_nRedoCount;
    int32_t m_nUndoSlot;
    TextScreen m_textScreens[UNDO_SLOTS][TEXT_SCREEN_COUNT];
    // After the four snapshots: the steps that replaced the whole program store (the panel's CLEAR
    // PROG.), by the slot they lead into. Such a step also moves what no snapshot keeps, so one Undo
    // gives back the whole program it replaced.
    struct WholeStoreStep {
        struct Store {
            BlockParamTables m_tables;
            int32_t m_nProgramPassword;
        };
        uint8_t m_bWhole;  // 0: the step into this slot is a normal one
        Store m_before;
        Store m_after;
    } m_wholeSteps[UNDO_SLOTS];
};
static_assert(offsetof(UndoRing, m_wholeSteps) == 818588);

// Which blocks the program's coils use, one flag per block number (1-based; index 0 is unused).
// Only blocks marked here are sent to the relay.
struct BlockUsage {
    uint8_t m_T[32];
    uint8_t m_C[32];
    uint8_t m_R[32];
    uint8_t m_G[32];
    uint8_t m_H[32];
    uint8_t m_L[9];
    uint8_t m_P[3];
    uint8_t m_AS[32];
    uint8_t m_MD[32];
    uint8_t m_PI[16];
    uint8_t m_MX[16];
    uint8_t m_AR[16];
    uint8_t m_MU[16];
    uint8_t m_DR[241];
    uint8_t m_S;
};
