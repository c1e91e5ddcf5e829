// Program model: the reader of old-layout program files (format versions up to 22) and the
// converter that turns old 12-byte lines, 15-block tables, text screens and names into the current layout.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/elem_note.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "model/shared_codes.h"
#include "platform/archive.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

constexpr int OLD_LINES = 200;
constexpr int OLD_LINE_BYTES = 12;
constexpr int OLD_CELL_BYTES = 3;
constexpr int OLD_CELLS_PER_LINE = 4;  // three contacts and the coil
constexpr int OLD_LINES_BYTES = OLD_LINES * OLD_LINE_BYTES;
constexpr int OLD_BLOCKS = 15;
constexpr int OLD_BLOCK_RECORD_BYTES = 10;
constexpr int OLD_P_BYTES = 56;
constexpr int OLD_SCREENS = 15;
constexpr int OLD_SCREEN_ROWS = 4;
constexpr int OLD_SCREEN_CHARS = 12;
constexpr int OLD_NAME_SLOT = 13;
constexpr int OLD_NAME_COUNT = 143;
constexpr int OLD_Z_NAMES = 4;
constexpr int OLD_USER_GLYPHS = 40;
constexpr int OLD_GLYPH_BYTES = 32;
constexpr int OLD_PASSWORD_CHARS = 4;
constexpr int OLD_HEADER_NUM_CHARS = 3;
constexpr uint8_t OLD_HIGH_BIT = 0x80;

// The editor's own header version opens the two newest optional items: glyphs above 21, rules above 22.
constexpr int OLD_GLYPHS_AFTER_VERSION = 21;
constexpr int OLD_RULES_AFTER_VERSION = 22;

// The records of one old block group, in file order; the old layout has no C extra byte.
constexpr std::array<BlockTable, 7> OLD_GROUP_TABLES = {
    BlockTable::T, BlockTable::C, BlockTable::G, BlockTable::R, BlockTable::H, BlockTable::L, BlockTable::A};

// The system-setting bytes arrive in three items, each a run of m_sysSetBytes (which is in file order).
struct OldSysSetRun {
    size_t nFirst;
    size_t nCount;
};
constexpr OldSysSetRun OLD_SYSSET_FIXED = {0, 2};    // REMOTE I/O, M KEEP
constexpr OldSysSetRun OLD_SYSSET_IO = {2, 3};       // I/O NUMBER, I/O ALARM, C KEEP
constexpr OldSysSetRun OLD_SYSSET_DISPLAY = {5, 2};  // BACKLIGHT, Z SET
static_assert(OLD_SYSSET_DISPLAY.nFirst + OLD_SYSSET_DISPLAY.nCount == SYSSET_COUNT);

// The element names the old format kept in the file, group by group, and the comment kind of each.
struct OldNameGroup {
    int nCount;
    NoteKind kind;
};
constexpr std::array<OldNameGroup, 12> OLD_NAME_GROUPS = {{
    {12, nkInput},
    {12, nkExpInput},
    {8, nkOutput},
    {12, nkExpOutput},
    {15, nkMarker},
    {15, nkTimer},
    {15, nkCounter},
    {15, nkRtc},
    {15, nkAnalogCompare},
    {15, nkTextScreen},
    {1, nkPwm},
    {8, nkLink},
}};
static_assert([] {
    int n = 0;
    for (const OldNameGroup& group : OLD_NAME_GROUPS)
        n += group.nCount;
    return n == OLD_NAME_COUNT;
}());

// Old comparator input kinds were letters; the current records hold the operand marker 0xF0 | kind.
struct OldInputKind {
    uint8_t byOld;
    uint8_t byNew;
};
constexpr std::array<OldInputKind, 4> OLD_G_INPUT_KINDS = {{
    {'A', 0xF0 | okA},
    {'V', 0xF0 | okV},
    {'T', 0xF0 | okT},
    {'C', 0xF0 | okC},
}};

// Byte positions of the converted records.
constexpr int OLD_T_PRESET_DIGIT = 5;
constexpr int OLD_C_MODE = 1;
constexpr std::array<int, 2> OLD_C_DIGITS = {5, 7};
constexpr uint8_t OLD_C_MODE_KEEPS_DIGITS = 8;  // high nibble of the counter mode byte
constexpr std::array<int, 2> OLD_G_INPUT_KIND_BYTES = {6, 7};
constexpr std::array<int, 2> OLD_G_INPUT_NUMBER_BYTES = {4, 5};
constexpr int OLD_L_NUMBER = 3;
constexpr int OLD_P_MODE = 1;
constexpr uint8_t OLD_P_MODE_STEP = 0x10;
constexpr std::array<int, 3> OLD_P_CONTACT_REFS = {50, 52, 54};
constexpr uint8_t CONTACT_REF_LOW = 'L';
constexpr uint8_t CONTACT_REF_NONE = 'o';

// Text-screen fields: the row markers widen the number at the row's start, the inline marker by letter.
constexpr int SCREEN_ROW_NUMBER = 2;  // the number of a row field starts here
constexpr uint8_t SCREEN_ANALOG_MARK = '#';

enum class FieldWidening {
    Overwrite,     // the digit moves one place right over the byte behind it
    Insert,        // the rest of the row moves one place right
    InsertAnalog,  // as Insert, and the byte after the two digits becomes the analog mark
};
struct InlineFieldRule {
    uint8_t byLetter;
    FieldWidening widening;
};
constexpr std::array<InlineFieldRule, 7> OLD_INLINE_FIELDS = {{
    {'T', FieldWidening::Overwrite},
    {'C', FieldWidening::Overwrite},
    {'I', FieldWidening::Insert},
    {'M', FieldWidening::Insert},
    {'X', FieldWidening::Insert},
    {'Z', FieldWidening::Insert},
    {'A', FieldWidening::InsertAnalog},
}};

bool IsAsciiLetter(uint8_t by) {
    return (by >= 'A' && by <= 'Z') || (by >= 'a' && by <= 'z');
}

// The hex value of a digit character, 0xFF for anything that is no hex digit.
uint8_t HexValueByte(uint8_t by) {
    return static_cast<uint8_t>(HexDigitValue(static_cast<char>(by)));
}

// The decimal value of the leading digits of a field (bit 7 cleared), as a plain decimal parse reads it.
int ReadDecimalField(CArchive& ar, int nChars) {
    std::array<uint8_t, std::max(OLD_PASSWORD_CHARS, OLD_HEADER_NUM_CHARS)> chars{};
    nChars = std::min(nChars, int(chars.size()));
    ar.ReadBytes(chars.data(), size_t(nChars));
    int nValue = 0;
    for (int i = 0; i < nChars; ++i) {
        const uint8_t c = chars[size_t(i)] & ~OLD_HIGH_BIT;
        if (c < '0' || c > '9')
            break;
        nValue = nValue * 10 + (c - '0');
    }
    return nValue;
}

// The old editor stored the password's hex digits as a decimal number: 1234 stands for 0x1234.
int DecimalDigitsAsHex(int nDecimal) {
    int nHex = 0;
    for (int nShift = 0; nShift < 4 * OLD_PASSWORD_CHARS; nShift += 4, nDecimal /= 10)
        nHex |= (nDecimal % 10) << nShift;
    return nHex;
}

void ReadSysSetRun(CArchive& ar, ProgramData& view, const OldSysSetRun& run) {
    ar.ReadBytes(view.m_sysSetBytes + run.nFirst, run.nCount);
}

// The old lines lie in the first 2,400 bytes of m_lines and m_links until they are converted.
void ReadOldLines(CArchive& ar, ProgramData& view) {
    ReadInterleavedLines(ar, view.m_lines, view.m_links, OLD_LINES_BYTES);
}

// A comment flag counts only while it fits: the rows stay within the store, and it lies no further down
// than directly behind the last program line, so every display row names a line the store holds. A flag
// that does not fit is cleared, and its row shows a program line.
void ReadRowFlags(CArchive& ar, ProgramData& view) {
    ar.ReadBytes(view.m_rowFlags, PROG_MAX_ROWS);
    const int nLimit = LineLimitOf(view.m_bLimit200 != 0);
    view.m_nRows = nLimit;
    const int nRoom = PROG_MAX_ROWS - nLimit;
    int nComments = 0;
    for (int nRow = 0; nRow < PROG_MAX_ROWS; ++nRow) {
        if (view.m_rowFlags[nRow] != 1)
            continue;
        if (nComments < nRoom && nRow - nComments <= nLimit)
            ++nComments;
        else
            view.m_rowFlags[nRow] = 0;
    }
    view.m_nRows += nComments;
}

void ReadOldBlocks(CArchive& ar, ProgramData& view) {
    for (int n = 1; n <= OLD_BLOCKS; ++n)
        for (BlockTable table : OLD_GROUP_TABLES)
            ar.ReadBytes(view.m_blockTables.Record(table, n), OLD_BLOCK_RECORD_BYTES);
    ar.ReadBytes(view.m_blockTables.Record(BlockTable::P, 1), OLD_P_BYTES);
}

// Old screens are 12 characters wide; the four bytes behind each row keep the new program's spaces.
static_assert(OLD_SCREEN_ROWS == sizeof(TextScreen::m_text) / sizeof(TextScreen::m_text[0]),
              "old and new screens have the same rows");
void ReadOldTextScreens(CArchive& ar, ProgramData& view) {
    for (int n = 1; n <= OLD_SCREENS; ++n) {
        for (auto& row : view.m_textScreens[n].m_text) {
            ar.ReadBytes(row, OLD_SCREEN_CHARS);
            std::replace(row, row + OLD_SCREEN_CHARS, uint8_t(0), uint8_t(' '));
        }
    }
}

void ReadNameSlots(CArchive& ar, uint8_t (*pSlots)[OLD_NAME_SLOT], int nCount) {
    for (int i = 0; i < nCount; ++i)
        ReadShortTextInto(ar, pSlots[i], OLD_NAME_SLOT);
}

void ReadRowComments(CArchive& ar, ProgramData& view) {
    for (auto& row : view.m_rowComments)
        for (auto& line : row)
            ReadShortTextInto(ar, line, PROG_COMMENT_BYTES);
}

void ReadTitleBlock(CArchive& ar, ProgramData& view) {
    for (size_t nSlot = 0; nSlot < TitleBlock::SLOT_BYTES.size(); ++nSlot)
        ReadShortTextInto(ar, view.m_titleBlock.Slot(int(nSlot)), size_t(TitleBlock::SLOT_BYTES[nSlot]));
}

// The version digits of the editor's own header text; -1 when they are not two digits.
int OwnHeaderVersion() {
    std::string strHeader = LoadResString(res::IDS_PROGRAM_HEADER).ToStdString();
    strHeader.resize(PROG_FILE_HEADER_CHARS, ' ');
    return ProgramFileVersion(strHeader.c_str());
}

// Later releases appended items to the old layout; a file ends after any of them. An item that has
// begun must be whole.
void ReadOptionalItems(CArchive& ar, ProgramData& view) {
    if (ar.AtEnd())
        return;
    ReadSysSetRun(ar, view, OLD_SYSSET_IO);
    if (ar.AtEnd())
        return;
    ReadSysSetRun(ar, view, OLD_SYSSET_DISPLAY);
    ReadNameSlots(ar, view.m_legacyZNames, OLD_Z_NAMES);
    const int nOwnVersion = OwnHeaderVersion();
    if (ar.AtEnd() || nOwnVersion <= OLD_GLYPHS_AFTER_VERSION)
        return;
    ar.ReadBytes(view.m_userGlyphs, OLD_USER_GLYPHS * OLD_GLYPH_BYTES);
    if (ar.AtEnd() || nOwnVersion <= OLD_RULES_AFTER_VERSION)
        return;
    ReadSimEventRules(ar, view.m_simEvents);
}

// The tens digit a one-digit cell gains: '0' before a digit of an element, a wire stays a wire.
uint8_t TensDigitFor(uint8_t byLetter) {
    if (IsAsciiLetter(byLetter))
        return '0';
    return byLetter == LINK_WIRE ? LINK_WIRE : ' ';
}

void ConvertLines(ProgramData& view) {
    std::vector<uint8_t> oldLines(view.m_lines, view.m_lines + OLD_LINES_BYTES);
    std::vector<uint8_t> oldLinks(view.m_links, view.m_links + OLD_LINES_BYTES);
    for (int k = 0; k < OLD_LINES; ++k) {
        const uint8_t* pOld = oldLines.data() + k * OLD_LINE_BYTES;
        const uint8_t* pOldLinks = oldLinks.data() + k * OLD_LINE_BYTES;
        ProgramLine& line = view.m_program.Line(k);
        for (int j = 0; j < 3; ++j) {
            const uint8_t* pCell = pOld + j * OLD_CELL_BYTES;
            line.m_contacts[j] = {pCell[0], {TensDigitFor(pCell[0]), pCell[1]}, pCell[2]};
        }
        const uint8_t* pCoil = pOld + 3 * OLD_CELL_BYTES;
        line.m_byCoilPrefix = pCoil[0];
        line.m_byCoilLetter = pCoil[1];
        line.m_szCoilNumber[0] = TensDigitFor(pCoil[1]);
        line.m_szCoilNumber[1] = pCoil[2];
        // The fourth byte of each new link record carries nothing; it is kept 0 as in a new program.
        uint8_t* pLinks = view.m_links + k * PROG_LINE_BYTES;
        for (int j = 0; j < OLD_CELLS_PER_LINE; ++j) {
            std::copy_n(pOldLinks + j * OLD_CELL_BYTES, OLD_CELL_BYTES, pLinks + 4 * j);
            pLinks[4 * j + 3] = 0;
        }
    }
}

// A preset digit that is blank or marks no input ('o') stays a character.
void HexValueUnlessUnset(uint8_t& by) {
    if (by != ' ' && by != CONTACT_REF_NONE)
        by = HexValueByte(by);
}

void ConvertComparatorInputs(uint8_t* pG) {
    for (int nByte : OLD_G_INPUT_KIND_BYTES) {
        const auto* pKind = std::find_if(OLD_G_INPUT_KINDS.begin(), OLD_G_INPUT_KINDS.end(),
                                         [&](const OldInputKind& k) { return k.byOld == pG[nByte]; });
        if (pKind != OLD_G_INPUT_KINDS.end())
            pG[nByte] = pKind->byNew;
    }
    for (int nByte : OLD_G_INPUT_NUMBER_BYTES)
        pG[nByte] = HexValueByte(pG[nByte]);
}

void ConvertBlockRecords(ProgramData& view) {
    BlockParamTables& tables = view.m_blockTables;
    for (int n = 1; n <= OLD_BLOCKS; ++n) {
        HexValueUnlessUnset(tables.Record(BlockTable::T, n)[OLD_T_PRESET_DIGIT]);
        uint8_t* pC = tables.Record(BlockTable::C, n);
        if ((pC[OLD_C_MODE] >> 4) != OLD_C_MODE_KEEPS_DIGITS)
            for (int nByte : OLD_C_DIGITS)
                HexValueUnlessUnset(pC[nByte]);
        ConvertComparatorInputs(tables.Record(BlockTable::G, n));
        uint8_t& byLink = tables.Record(BlockTable::L, n)[OLD_L_NUMBER];
        byLink = HexValueByte(byLink);
    }
}

void ConvertPRecord(ProgramData& view) {
    uint8_t* pP = view.m_blockTables.Record(BlockTable::P, 1);
    pP[OLD_P_MODE] = uint8_t(pP[OLD_P_MODE] + OLD_P_MODE_STEP);
    for (int nByte : OLD_P_CONTACT_REFS) {
        uint8_t& bySecond = pP[nByte + 1];
        bySecond = pP[nByte] == CONTACT_REF_LOW ? CONTACT_REF_NONE : HexValueByte(bySecond);
    }
}

// Moves the old row bytes from nFrom up to its last old character one place right and puts the new
// tens digit in the gap. The old row ends at byte 11, so nothing reaches past byte 12.
void InsertTensDigit(uint8_t* pRow, int nFrom) {
    if (nFrom < OLD_SCREEN_CHARS)
        std::copy_backward(pRow + nFrom, pRow + OLD_SCREEN_CHARS, pRow + OLD_SCREEN_CHARS + 1);
    pRow[nFrom] = '0';
}

void WidenInlineField(uint8_t* pRow, int i, FieldWidening widening) {
    switch (widening) {
        case FieldWidening::Overwrite:
            pRow[i + 3] = pRow[i + 2];
            pRow[i + 2] = '0';
            break;
        case FieldWidening::Insert:
            InsertTensDigit(pRow, i + 2);
            break;
        case FieldWidening::InsertAnalog:
            InsertTensDigit(pRow, i + 2);
            pRow[i + 4] = SCREEN_ANALOG_MARK;
            break;
    }
}

// One 16-byte screen row with its old 12 characters in front; field numbers gain a tens digit.
// Every write stays inside the row's 16 bytes: the last marker looked at is byte 11, its widest
// field writes byte 11 + 4.
void ConvertScreenRow(uint8_t* pRow) {
    if (pRow[0] == kScreenSetValueRow || pRow[0] == kScreenLiveValueRow) {
        InsertTensDigit(pRow, SCREEN_ROW_NUMBER);
        return;
    }
    for (int i = 0; i < OLD_SCREEN_CHARS; ++i) {
        if (pRow[i] != kScreenInlineField)
            continue;
        const auto* pRule = std::find_if(OLD_INLINE_FIELDS.begin(), OLD_INLINE_FIELDS.end(),
                                         [&](const InlineFieldRule& r) { return r.byLetter == pRow[i + 1]; });
        if (pRule != OLD_INLINE_FIELDS.end())
            WidenInlineField(pRow, i, pRule->widening);
    }
}

void ConvertTextScreens(ProgramData& view) {
    for (int n = 1; n <= OLD_SCREENS; ++n)
        for (auto& row : view.m_textScreens[n].m_text)
            ConvertScreenRow(row);
}

CElemNoteMap& NoteTable(CElemNote& notes, int nKind) {
    CElemNoteMap* pTable = notes.FindTable(nKind);
    return pTable ? *pTable : *notes.AddTable(nKind);
}

void StoreNameSlots(CElemNote& notes, int nKind, const uint8_t (*pSlots)[OLD_NAME_SLOT], int nCount) {
    for (int nKey = 0; nKey < nCount; ++nKey) {
        const auto* pText = reinterpret_cast<const char*>(pSlots[nKey]);
        const std::string strText(pText, strnlen(pText, OLD_NAME_SLOT - 1));
        if (!strText.empty())
            NoteTable(notes, nKind).SetNote(nKey, strText);
    }
}

void StoreNames(ProgramData& view) {
    if (!view.m_pElemNote)
        return;
    int nSlot = 0;
    for (const OldNameGroup& group : OLD_NAME_GROUPS) {
        StoreNameSlots(*view.m_pElemNote, group.kind, view.m_legacyNames + nSlot, group.nCount);
        nSlot += group.nCount;
    }
    StoreNameSlots(*view.m_pElemNote, nkZInput, view.m_legacyZNames, OLD_Z_NAMES);
}

}  // namespace

// Reads everything after the header into a fresh program, which is dropped when a read throws; the
// identity (the model code) is written only once the whole file has been read.
bool ReadProgramV1(CArchive& ar, ProgramData& view, ProgramIdentity& identity) {
    // The comments and rules of the file replace the program's own, also where an old file has none.
    view.m_simEvents.clear();
    view.m_pElemNote = std::make_unique<CElemNote>();
    view.m_byModelCode = ar.ReadByte() & ~OLD_HIGH_BIT;
    view.m_bHasPassword = ar.ReadByte();
    const int nPassword = DecimalDigitsAsHex(ReadDecimalField(ar, OLD_PASSWORD_CHARS));
    if (view.m_bHasPassword)
        view.m_nProgramPassword = nPassword;
    view.m_byHeaderSpare = ar.ReadByte();
    view.m_nHeaderNum = ReadDecimalField(ar, OLD_HEADER_NUM_CHARS);
    // Settings the file does not carry keep the new program's values through the unpacking below.
    PackSystemSettings(view.m_sysSet, view.m_sysSetBytes);
    ReadSysSetRun(ar, view, OLD_SYSSET_FIXED);

    ReadOldLines(ar, view);
    ReadRowFlags(ar, view);
    ReadOldBlocks(ar, view);
    ReadOldTextScreens(ar, view);
    ReadNameSlots(ar, view.m_legacyNames, OLD_NAME_COUNT);
    ReadRowComments(ar, view);
    ReadTitleBlock(ar, view);
    ReadOptionalItems(ar, view);

    UnpackSystemSettings(view.m_sysSetBytes, view.m_sysSet);
    identity.m_nModelCode = view.m_byModelCode;
    ConvertOldRungs(view);
    // Old files know one series only: the program keeps the new program's.
    const bool bSwitched = FollowSeries(view.m_bLimit200 != 0);
    view.m_nCells = 4 * g_nLineLimit;
    return bSwitched;
}

void ConvertOldRungs(ProgramData& view) {
    ConvertLines(view);
    ConvertBlockRecords(view);
    ConvertPRecord(view);
    ConvertTextScreens(view);
    StoreNames(view);
}
