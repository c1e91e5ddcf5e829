// Program model: the text-screen editor's field lists, field writing and preview, without a window.
#include "model/screen_field_model.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/screen_set_value.h"
#include "model/shared_codes.h"
#include "panel/text_screen_render.h"
#include "platform/res_archive.h"
#include "res/screen_field_ids.h"

namespace {

// Offers the fields a text screen can hold and writes the chosen one into the screen's 64 cells, 4
// rows of 16. The blocks found on the program's coils become list entries, and each entry carries
// the FieldChoice that ApplyChoice later carries out. The writers work at m_edit.nCursor: they
// first clear the fields in the way, then write the marker, kind and number bytes, have
// LayoutField refresh the preview glyphs, and move the cursor on. Bytes and glyphs run in
// parallel, one of each per cell, so blanking has to touch both.
constexpr int COLS = 16;
constexpr int CELLS = 64;
constexpr int COUNTER_MODE_WINDOW = 8;
constexpr uint8_t MODE_BYTE_USED = 0x10;  // a record mode byte below this has no mode
constexpr int INLINE_LOOK_BACK = 6;       // the widest inline field less its marker cell
constexpr int CLOCK_SET_ROWS = 3;         // a clock switch's setting: its days, on and off rows

// Indexes FieldListLabels::text, so the order must match the six consecutive string resources that
// start at IDS_FIELD_SET_VALUE.
enum Label { SET_VALUE, LIVE_VALUE, INLINE, ROW, COMPARE, SETTING };

// The number is shown as two upper-case hex digits: 12 with kind "I" gives "I0C", and 31 with kind
// "T" gives "T1F".
std::string Name(const char* pszKind, int n) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%s%.2X", pszKind, unsigned(n));
    return sz;
}

// The counts of the element lists that offer every number of their family.
struct ElementList {
    FieldList list;
    const char* pszKind;
    char cKind;
    int nCount;
};
// Counts are decimal while the names are hex, so the 63 markers run from M01 to M3F.
constexpr ElementList ELEMENT_LISTS[] = {
    {FieldList::I, "I", 'I', 12},
    {FieldList::M, "M", 'M', 63},
    {FieldList::X, "X", 'X', 12},
    {FieldList::Z, "Z", 'Z', 4},
};

// The bytes an inline field of a kind writes after its number, and the last column it may start in.
struct InlineShape {
    char cKind;
    int nTrailing;  // '#' bytes after the number
};
constexpr InlineShape INLINE_SHAPES[] = {{'T', 1}, {'C', 2}, {'D', 2}, {'A', 1}, {'O', 1},
                                         {'W', 1}, {'I', 0}, {'M', 0}, {'X', 0}, {'Z', 0}};

}  // namespace

// Walks the coils in program order and adds a block for each matching coil line, without sorting
// or merging.
UsedBlocks CollectUsedBlocks(const ProgramData& program) {
    UsedBlocks used;
    const BlockParamTables& tables = program.m_blockTables;
    // The mode sits in the high half of byte 1, so 0x80 is mode 8 and 0x0F is no mode. A null
    // record counts as unused.
    auto hasMode = [&](BlockTable table, int n) {
        const uint8_t* rec = tables.Record(table, n);
        return rec && rec[1] >= MODE_BYTE_USED;
    };
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
        const ProgramLine& line = program.m_program.Line(nLine);
        const uint8_t byPrefix = line.m_byCoilPrefix;
        const int n = HexNumberValue(char(line.m_szCoilNumber[0]), char(line.m_szCoilNumber[1]));
        switch (line.m_byCoilLetter) {
            case 'T':
                if (byPrefix != 'A' && hasMode(BlockTable::T, n)) {
                    used.timers.push_back(n);
                    // A timer with prefix P also lists the following number, so T05 adds 5 and 6.
                    // The next number's own mode is not looked at, but it must still lie inside
                    // the timer table.
                    if (byPrefix == 'P' && n + 1 <= BlockTableOf(BlockTable::T).nRecords)
                        used.timers.push_back(n + 1);
                }
                break;
            case 'C':
                if (hasMode(BlockTable::C, n))
                    used.counters.emplace_back(n, tables.Record(BlockTable::C, n)[1] >> 4);
                break;
            case 'R':
                if (byPrefix != 'A' && byPrefix != 'D' && hasMode(BlockTable::R, n))
                    used.clocks.push_back(n);
                break;
            case 'G':
                if (hasMode(BlockTable::G, n))
                    used.comparators.push_back(n);
                break;
            default:
                break;
        }
    }
    return used;
}

FieldListLabels LoadFieldListLabels() {
    FieldListLabels labels;
    for (unsigned i = 0; i < 6; ++i)
        labels.text[i] = LoadResString(res::IDS_FIELD_SET_VALUE + i).utf8_string();
    return labels;
}

// The analog kind and the register number matter just for their own lists. A register outside
// 1..240, or a list without used blocks, still yields the closing Clear entry, so the result is
// never empty.
std::vector<FieldListEntry> FieldListEntries(FieldList list, const UsedBlocks& used,
                                             const FieldListLabels& labels, AnalogKind analog, int nDataReg) {
    const auto& s = labels.text;
    std::vector<FieldListEntry> entries;
    // nSub picks one of several settings of the same block; blocks with a single setting keep the
    // default 1.
    auto add = [&](std::string strText, FieldForm form, char cKind, int n, int nSub = 1) {
        entries.push_back({std::move(strText), {form, cKind, n, nSub}});
    };
    auto blockForms = [&](const char* pszKind, char cKind, int n) {
        add(Name(pszKind, n) + " " + s[SET_VALUE], FieldForm::SetValueRow, cKind, n);
        add(Name(pszKind, n) + " " + s[LIVE_VALUE], FieldForm::LiveValueRow, cKind, n);
        add(Name(pszKind, n) + " " + s[INLINE], FieldForm::Inline, cKind, n);
    };
    switch (list) {
        case FieldList::T:
            for (int n : used.timers)
                blockForms("T", 'T', n);
            break;
        case FieldList::C:
            for (auto [n, nMode] : used.counters) {
                if (nMode != COUNTER_MODE_WINDOW) {
                    blockForms("C", 'C', n);
                    continue;
                }
                // A counter in mode 8 has three settings, so it gets three rows with nSub 1 to 3
                // in place of the single set-value row.
                for (int k = 1; k <= 3; ++k)
                    add(Name("C", n) + " " + s[SETTING] + " " + std::to_string(k) + s[ROW],
                        FieldForm::SetValueRow, 'C', n, k);
                add(Name("C", n) + " " + s[LIVE_VALUE], FieldForm::LiveValueRow, 'C', n);
                add(Name("C", n) + " " + s[INLINE], FieldForm::Inline, 'C', n);
            }
            break;
        case FieldList::R:
            for (int n : used.clocks) {
                add(Name("R", n) + " " + s[SETTING], FieldForm::ClockSetRows, 'R', n);
                add(Name("R", n) + " " + s[INLINE], FieldForm::LiveValueRow, 'R', n);
            }
            break;
        case FieldList::G:
            for (int n : used.comparators) {
                // nSub does not follow the list order: the compare row is 3, while Ax is 1 and Ay
                // is 2.
                add(Name("G", n) + " " + s[COMPARE] + s[ROW], FieldForm::SetValueRow, 'G', n, 3);
                add(Name("G", n) + " Ax", FieldForm::SetValueRow, 'G', n, 1);
                add(Name("G", n) + " Ay", FieldForm::SetValueRow, 'G', n, 2);
            }
            break;
        case FieldList::DataReg:
            if (nDataReg >= 1 && nDataReg <= RUN_DATA_REGS) {
                add(s[SET_VALUE], FieldForm::SetValueRow, 'D', nDataReg);
                add(s[LIVE_VALUE], FieldForm::LiveValueRow, 'D', nDataReg);
                add(s[INLINE], FieldForm::Inline, 'D', nDataReg);
            }
            break;
        case FieldList::Analog: {
            const char* pszKind = analog == AnalogKind::A ? "A" : analog == AnalogKind::AT ? "AT" : "AQ";
            // The kind takes one byte in the screen, so the two-letter families are stored as 'W'
            // for AT and 'O' for AQ.
            const char cKind = analog == AnalogKind::A ? 'A' : analog == AnalogKind::AT ? 'W' : 'O';
            for (int n = 1; n <= (analog == AnalogKind::A ? 8 : 4); ++n) {
                if (analog == AnalogKind::AQ)
                    add(Name(pszKind, n) + s[SET_VALUE], FieldForm::SetValueRow, cKind, n);
                add(Name(pszKind, n) + s[ROW], FieldForm::LiveValueRow, cKind, n);
                add(Name(pszKind, n), FieldForm::Inline, cKind, n);
            }
            break;
        }
        default:
            for (const ElementList& e : ELEMENT_LISTS) {
                if (e.list != list)
                    continue;
                for (int n = 1; n <= e.nCount; ++n) {
                    add(Name(e.pszKind, n) + s[ROW], FieldForm::LiveValueRow, e.cKind, n);
                    add(Name(e.pszKind, n), FieldForm::Inline, e.cKind, n);
                }
            }
            break;
    }
    add(" ", FieldForm::Clear, ' ', 0);
    return entries;
}

// A counter in mode 8 takes 4 cells: marker, kind and two digits. The number matters for counters
// alone, and -1 may be passed when the digits are cut off by the row end.
int CScreenFieldModel::InlineWidth(uint8_t byKind, int n) const {
    if (byKind == 'C') {
        const uint8_t* rec = m_program.m_blockTables.Record(BlockTable::C, n);
        if (rec && rec[1] >> 4 == COUNTER_MODE_WINDOW)
            return 4;
    }
    return InlineFieldWidth(byKind);
}

std::string CScreenFieldModel::FormatSetValue(char cKind, int n, int nSub) const {
    return ScreenSetValueText(m_program.m_blockTables, m_program.m_runState, cKind, n, nSub);
}

// The range is clipped to cells 0..63, and a zero or negative count does nothing.
void CScreenFieldModel::BlankCells(int nCell, int nCount) {
    for (int i = std::max(nCell, 0); i < std::min(nCell + nCount, CELLS); ++i) {
        Bytes()[i] = ' ';
        Glyphs()[i] = LCD_GLYPH_BLANK;
    }
}

// The inline field whose marker stands at nCell, to the end of its row at most.
void CScreenFieldModel::RemoveInlineAt(int nCell) {
    const uint8_t* b = Bytes();
    const int nCol = nCell % COLS;
    // The column checks keep the reads inside the row. A marker in column 14 still has its kind in
    // column 15 but no number, so n becomes -1 and at most 2 cells are blanked.
    const uint8_t byKind = nCol + 1 < COLS ? b[nCell + 1] : 0;
    const int n = nCol + 3 < COLS ? HexNumberValue(char(b[nCell + 2]), char(b[nCell + 3])) : -1;
    BlankCells(nCell, std::min(InlineWidth(byKind, n), COLS - nCol));
}

// Clears row-wide fields only; plain text and inline fields stay, and a row outside 0..3 is
// ignored.
void CScreenFieldModel::ClearRowField(int nRow) {
    if (nRow < 0 || nRow > 3)
        return;
    const uint8_t* row = Bytes() + COLS * nRow;
    if (row[0] == kScreenSetValueRow && row[1] == 'R') {
        // The rows of a clock setting belong together, so clearing one removes them all, wherever
        // they stand on the screen.
        for (int r = 0; r < 4; ++r)
            if (Bytes()[COLS * r] == kScreenSetValueRow && Bytes()[COLS * r + 1] == 'R')
                BlankCells(COLS * r, COLS);
    } else if (row[0] == kScreenSetValueRow || row[0] == kScreenLiveValueRow || row[0] == kScreenPhoneRow) {
        BlankCells(COLS * nRow, COLS);
    }
}

// Makes room for nWidth cells at the cursor. It also removes the inline fields already in the row,
// so the new one does not share the row with an older one.
void CScreenFieldModel::PrepareInlineField(int nWidth) {
    const int p = m_edit.nCursor;
    const int nRowStart = p - p % COLS;
    uint8_t* b = Bytes();
    // These bytes start a two-cell character. Overwriting one half would leave the other behind,
    // so a pair cut by either end of the new field is blanked whole.
    auto isPair = [](uint8_t by) { return by == 0xFF || by == 0xFE; };
    if (p % COLS != 0 && isPair(b[p - 1]))
        BlankCells(p - 1, 2);
    const int nLast = p + nWidth - 1;
    // A lead byte in the last column is left out, as its second cell would fall in the next row.
    if (nLast < CELLS && nLast % COLS != COLS - 1 && isPair(b[nLast]))
        BlankCells(nLast, 2);
    ClearRowField(p / COLS);
    for (int c = 0; c <= COLS - 3; ++c)
        if (b[nRowStart + c] == kScreenInlineField)
            RemoveInlineAt(nRowStart + c);
}

// Removes the inline field that covers the cursor and those that start within the next nCells
// cells of the row.
void CScreenFieldModel::ClearFieldsAtCursor(int nCells) {
    const int p = m_edit.nCursor;
    const int nRowStart = p - p % COLS;
    const uint8_t* b = Bytes();
    for (int i = 0; i <= INLINE_LOOK_BACK && p - i >= nRowStart; ++i) {
        if (b[p - i] != kScreenInlineField)
            continue;
        const int nCol = (p - i) % COLS;
        const int n = nCol + 3 < COLS ? HexNumberValue(char(b[p - i + 2]), char(b[p - i + 3])) : -1;
        // The nearest marker to the left decides, and the search stops there. With a 4-cell field
        // at column 5, a cursor at column 8 is 3 cells in and removes it; at column 9 the distance
        // is 4 and the field stays.
        if (i < InlineWidth(nCol + 1 < COLS ? b[p - i + 1] : 0, n))
            RemoveInlineAt(p - i);
        break;
    }
    for (int c = p; c < std::min(p + nCells, nRowStart + COLS); ++c)
        if (b[c] == kScreenInlineField)
            RemoveInlineAt(c);
}

void CScreenFieldModel::NextRow() {
    // Goes to the start of the next row and wraps from the last to the first: 20 becomes 32, and
    // 50 becomes 0.
    m_edit.nCursor = (m_edit.nCursor / COLS + 1) % 4 * COLS;
}

void CScreenFieldModel::WriteRow(const FieldChoice& choice) {
    const int nRow = m_edit.nCursor / COLS;
    // Runs before the row is blanked, because it recognises a clock setting by the row's bytes and
    // then removes its other rows too.
    ClearRowField(nRow);
    BlankCells(COLS * nRow, COLS);
    uint8_t* row = Bytes() + COLS * nRow;
    row[0] = choice.form == FieldForm::SetValueRow ? kScreenSetValueRow : kScreenLiveValueRow;
    row[1] = uint8_t(choice.cKind);
    const bool bOneDigit = choice.cKind == 'A' || choice.cKind == 'W';
    // The number is stored as two hex digits, so data register 240 is written as 'F' and '0'.
    row[2] = bOneDigit ? '0' : uint8_t(HexDigit(uint8_t(choice.n >> 4)));
    row[3] = uint8_t(HexDigit(uint8_t(choice.n & 0x0F)));
    const bool bBit =
        choice.cKind == 'I' || choice.cKind == 'M' || choice.cKind == 'X' || choice.cKind == 'Z';
    // Byte 5 carries nSub for the kinds that are neither single bits nor A or W channels; for
    // those it stays blank, as byte 4 does for all.
    if (!bBit && !bOneDigit)
        row[5] = uint8_t('0' + choice.nSub);
    LayoutField(COLS * nRow);
    NextRow();
}

void CScreenFieldModel::WriteClockRows(const FieldChoice& choice) {
    // The three rows start at the cursor's row, or where they still fit on the screen and hold it.
    const int nRow = std::min(m_edit.nCursor / COLS, 4 - CLOCK_SET_ROWS);
    // Old clock rows go first, even those outside the new three, so the screen holds one clock
    // setting at a time.
    for (int r = 0; r < 4; ++r)
        if (Bytes()[COLS * r] == kScreenSetValueRow && Bytes()[COLS * r + 1] == 'R')
            BlankCells(COLS * r, COLS);
    BlankCells(COLS * nRow, CLOCK_SET_ROWS * COLS);
    for (int k = 0; k < CLOCK_SET_ROWS; ++k) {
        uint8_t* row = Bytes() + COLS * (nRow + k);
        row[0] = kScreenSetValueRow;
        row[1] = 'R';
        row[2] = uint8_t(HexDigit(uint8_t(choice.n >> 4)));
        row[3] = uint8_t(HexDigit(uint8_t(choice.n & 0x0F)));
        row[5] = uint8_t('1' + k);
    }
    // One call lays out all three rows, because LayoutField takes a clock row with '1' in byte 5
    // as the head of the group.
    LayoutField(COLS * nRow);
    m_edit.nCursor = nRow + CLOCK_SET_ROWS >= 4 ? 0 : COLS * (nRow + CLOCK_SET_ROWS);
}

void CScreenFieldModel::WriteInline(const FieldChoice& choice) {
    const int p = m_edit.nCursor;
    const int nWidth = InlineWidth(uint8_t(choice.cKind), choice.n);
    // An inline field may not cross the row end: 4 cells can start no later than column 12.
    // Otherwise nothing is written, and the cursor moves to the next row except for a counter,
    // where it stays.
    if (p % COLS > COLS - nWidth) {
        if (choice.cKind != 'C')
            NextRow();
        return;
    }
    const uint8_t byFirst = Bytes()[p - p % COLS];
    // Clearing a row-wide field blanks the whole row, so no split pair or older inline field can
    // be left in it.
    if (byFirst == kScreenSetValueRow || byFirst == kScreenLiveValueRow)
        ClearRowField(p / COLS);
    else
        PrepareInlineField(nWidth);
    uint8_t* b = Bytes() + p;
    b[0] = kScreenInlineField;
    b[1] = uint8_t(choice.cKind);
    b[2] = uint8_t(HexDigit(uint8_t(choice.n >> 4)));
    b[3] = uint8_t(HexDigit(uint8_t(choice.n & 0x0F)));
    const auto* pShape = std::ranges::find(INLINE_SHAPES, choice.cKind, &InlineShape::cKind);
    // A 4-cell field ends with its number, so a mode 8 counter gets no '#' although its kind has
    // two in the table.
    const int nTrailing = pShape == std::end(INLINE_SHAPES) || nWidth == 4 ? 0 : pShape->nTrailing;
    for (int i = 0; i < nTrailing; ++i)
        b[4 + i] = '#';
    LayoutField(p);
    // A field that ends in the last cell sends the cursor back to the top left.
    m_edit.nCursor = p + nWidth >= CELLS ? 0 : p + nWidth;
}

// Carries out one list entry at the cursor and marks the edit as modified if it took effect.
void CScreenFieldModel::ApplyChoice(const FieldChoice& choice) {
    const int nBefore = m_edit.nCursor;
    switch (choice.form) {
        case FieldForm::SetValueRow:
        case FieldForm::LiveValueRow:
            WriteRow(choice);
            break;
        case FieldForm::ClockSetRows:
            WriteClockRows(choice);
            break;
        case FieldForm::Inline:
            WriteInline(choice);
            // No marker at the old cursor means the field did not fit, so the modified flag is
            // left alone. The old position is needed because WriteInline moves the cursor.
            if (Bytes()[nBefore] != kScreenInlineField)
                return;
            break;
        case FieldForm::Clear:
            ClearRowField(m_edit.nCursor / COLS);
            BlankCells(m_edit.nCursor - m_edit.nCursor % COLS, COLS);
            NextRow();
            break;
    }
    m_edit.bModified = true;
}

// Renders the whole screen into a scratch buffer but copies back just the cells of the field at
// nCell, so the other preview glyphs stay as they are.
void CScreenFieldModel::LayoutField(int nCell) {
    static const ElemState NO_STATES{};
    const TextScreenSource source{m_program, NO_STATES, nullptr, m_charToGlyph};
    LcdGlyph cells[CELLS];
    std::fill(std::begin(cells), std::end(cells), LCD_GLYPH_BLANK);
    RenderScreenBytes(source, m_edit.screens[m_edit.nScreen], ScreenForm::Preview, cells, nullptr);
    const uint8_t* b = Bytes();
    // Stays 0 when no field starts at nCell, and then nothing is copied.
    int nCount = 0;
    if (nCell % COLS == 0 && (b[nCell] == kScreenSetValueRow || b[nCell] == kScreenLiveValueRow))
        nCount =
            b[nCell] == kScreenSetValueRow && b[nCell + 1] == 'R' && b[nCell + 5] == '1' ? 3 * COLS : COLS;
    else if (b[nCell] == kScreenInlineField && nCell % COLS + 1 < COLS)
        nCount = std::min(InlineWidth(b[nCell + 1], HexNumberValue(char(b[nCell + 2]), char(b[nCell + 3]))),
                          COLS - nCell % COLS);
    // Keeps the copy inside the screen; a clock setting at row 1 just fits, as 16 + 48 is 64.
    nCount = std::min(nCount, CELLS - nCell);
    std::copy(cells + nCell, cells + nCell + nCount, Glyphs() + nCell);
}

// Renders all previews afresh from the stored bytes, with every element off. Screen 0 has no
// preview, so screen s is held at index s - 1.
void CScreenFieldModel::RebuildPreview() {
    static const ElemState NO_STATES{};
    const TextScreenSource source{m_program, NO_STATES, nullptr, m_charToGlyph};
    for (int s = 1; s < TEXT_SCREEN_COUNT; ++s) {
        std::fill(m_edit.preview[s - 1], m_edit.preview[s - 1] + CELLS, LCD_GLYPH_BLANK);
        RenderScreenBytes(source, m_edit.screens[s], ScreenForm::Preview, m_edit.preview[s - 1], nullptr);
    }
}
