// Front-panel display: the pages of the menu items PASSWORD, SET, ANALOG SET, LANGUAGE and INITIAL.
// Each page shows the stored settings, or while values are entered on it the values being entered.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "model/shared_codes.h"
#include "panel/lcd_menu_state.h"
#include "panel/pages/lcd_pages.h"
#include "panel/pages/menu_page_words.h"

namespace panel {
namespace {

constexpr int PAGE_CELLS = 192;           // lines 0..11
constexpr int LANGUAGE_LIST_CELLS = 169;  // lines 0..9 and the first nine cells of line 10
constexpr int INITIAL_PAGE_CELLS = 64;
constexpr int ANALOG_CHANNEL_LINES = 2;  // a channel has a gain line and an offset line
constexpr int LINE_OF_LADDER = 2;
constexpr int LINE_OF_FBD = 3;
constexpr int CHOICE_MARK_COLUMN = 11;
constexpr int PASSWORD_MARK_CELL = 11;
constexpr int PASSWORD_DIGITS_CELL = 36;  // line 2, columns 4..7
constexpr int PASSWORD_DIGIT_ELEMENT = 4;
constexpr int PASSWORD_DIGITS = 4;

// The slash of "I/O" is a picture of the device table that the plain-character reader has no cell
// for; the page words hand it over as that picture, so the LCD reads I/O and not "I O".
constexpr LcdGlyph LCD_GLYPH_SLASH = 294;
// The SET page marks a setting that is on with the picture of the lock notice.
constexpr LcdGlyph LCD_GLYPH_ON_MARK = LCD_GLYPH_LOCK;

constexpr int Cell(int nLine, int nColumn) {
    return LCD_LINE_CELLS * nLine + nColumn;
}

void BlankCells(PanelContext& ctx, int nCount) {
    std::fill(ctx.m_state.m_lcd, ctx.m_state.m_lcd + nCount, LCD_GLYPH_BLANK);
}

std::string WithSlashGlyph(std::string_view text) {
    std::string str;
    for (const char c : text)
        str += c == '/' ? "{" + std::to_string(LCD_GLYPH_SLASH) + "}" : std::string(1, c);
    return str;
}

void WriteText(PanelContext& ctx, int nCell, std::string_view text) {
    for (const LcdGlyph g : ParseLcdText(WithSlashGlyph(text)))
        SetCell(ctx, nCell++, g);
}

void WritePageWord(PanelContext& ctx, int nLine, PageWord word) {
    WriteText(ctx, Cell(nLine, word.nColumn), word.text);
}

int Language(const PanelContext& ctx) {
    return ctx.m_program.m_nLcdLanguage;
}

LcdGlyph DigitGlyph(int nValue) {
    return CharToGlyph(char('0' + (nValue % 10 + 10) % 10));
}

// ---- SET page ---------------------------------------------------------------------------------------

// How a SET value shows in its cell; a blank leaves the cell as the page was cleared.
LcdGlyph ShowDigit(int nValue) {
    return DigitGlyph(nValue);
}
LcdGlyph ShowRemoteIo(int nValue) {
    constexpr char REMOTE_IO_LETTERS[] = {'N', 'M', 'S'};  // REMOTE I/O 1..3
    return nValue >= 1 && nValue <= 3 ? CharToGlyph(REMOTE_IO_LETTERS[nValue - 1]) : LCD_GLYPH_BLANK;
}
LcdGlyph ShowOnWhenSet(int nValue) {
    return nValue != 0 ? LCD_GLYPH_ON_MARK : CharToGlyph('x');
}
// M KEEP and I/O ALARM store their setting the other way round: zero shows the mark.
LcdGlyph ShowOnWhenClear(int nValue) {
    return nValue != 0 ? CharToGlyph('x') : LCD_GLYPH_ON_MARK;
}
LcdGlyph ShowOnWhenOne(int nValue) {
    return nValue == 1 ? LCD_GLYPH_ON_MARK : CharToGlyph('x');
}
LcdGlyph ShowSignedUnsigned(int nValue) {
    return CharToGlyph(nValue != 0 ? 'S' : 'U');
}

// A value cell of a SET sub-page: the stored setting it shows and the form it shows in. While values
// are entered the cell shows its own element of m_lcdCellValue in the same form.
struct SetValueCell {
    int nSubPage;
    int nLine;
    int nColumn;
    int (*pStored)(PanelContext&);
    LcdGlyph (*pShow)(int);
};

int SysSet(PanelContext& ctx, int n) {
    return ctx.m_program.m_sysSet[n];
}

constexpr SetValueCell SET_VALUE_CELLS[] = {
    {1, 0, 13, [](PanelContext& ctx) { return ctx.m_hooks.StationNo() / 10; }, ShowDigit},
    {1, 0, 14, [](PanelContext& ctx) { return ctx.m_hooks.StationNo() % 10; }, ShowDigit},
    {1, 1, 14, [](PanelContext& ctx) { return SysSet(ctx, SYSSET_REMOTE_IO); }, ShowRemoteIo},
    {1, 2, 14, [](PanelContext& ctx) { return SysSet(ctx, SYSSET_BACKLIGHT); }, ShowOnWhenSet},
    {1, 3, 14, [](PanelContext& ctx) { return SysSet(ctx, SYSSET_M_KEEP); }, ShowOnWhenClear},
    {2, 0, 14, [](PanelContext& ctx) { return SysSet(ctx, SYSSET_IO_NUMBER); }, ShowDigit},
    {2, 1, 14, [](PanelContext& ctx) { return SysSet(ctx, SYSSET_IO_ALARM); }, ShowOnWhenClear},
    {2, 2, 14, [](PanelContext& ctx) { return SysSet(ctx, SYSSET_C_KEEP); }, ShowOnWhenOne},
    {2, 3, 14, [](PanelContext& ctx) { return SysSet(ctx, SYSSET_Z_SET); }, ShowOnWhenOne},
    {3, 0, 13, [](PanelContext& ctx) { return ctx.m_program.m_nDeviceSet[0]; }, ShowDigit},
    {3, 0, 14, [](PanelContext& ctx) { return ctx.m_program.m_nDeviceSet[1]; }, ShowDigit},
    {3, 1, 14, [](PanelContext& ctx) { return ctx.m_program.m_nDeviceSet[5]; }, ShowSignedUnsigned},
};

// The words of the sub-pages, line by line.
struct SetWordLine {
    int nSubPage;
    int nLine;
    SetWord word;
};
constexpr SetWordLine SET_WORD_LINES[] = {
    {1, 0, SetWord::Id},       {1, 1, SetWord::RemoteIo}, {1, 2, SetWord::Backlight}, {1, 3, SetWord::MKeep},
    {2, 0, SetWord::IoNumber}, {2, 1, SetWord::IoAlarm},  {2, 2, SetWord::CKeep},     {2, 3, SetWord::ZSet},
    {3, 0, SetWord::VComm},    {3, 1, SetWord::DataReg},
};

// ---- ANALOG SET page --------------------------------------------------------------------------------

struct AnalogValues {
    int nGain;
    bool bPositive;
    int nOffset;
};

// The pair the page shows, 0 for A01/A02 to 3 for A07/A08; the first slot that is set wins.
int AnalogPair(const LcdPanelState& s) {
    for (int k = 0; k < LCD_EDIT_ANALOG_PAIR_SLOTS; ++k)
        if (s.m_lcdEdit[LCD_EDIT_ANALOG_PAIR + k] != 0)
            return k + 1;
    return 0;
}

// Gain hundreds is a plain number, the tens and units and the offset packed BCD; the sign sits in the
// high nibble of byte 3.
AnalogValues StoredAnalogValues(const PanelContext& ctx, int nChannel) {
    const uint8_t* pRecord = ctx.m_program.m_blockTables.Record(BlockTable::A, nChannel);
    if (!pRecord)
        return {0, true, 0};
    return {pRecord[1] * 100 + BcdToInt(pRecord[2]), (pRecord[3] >> 4) == 0, BcdToInt(pRecord[4])};
}

// The values entered for the channel whose gain line is nLine: the gain digits in its columns 11..13,
// the sign (non-zero positive) and the offset digits in columns 11..13 of the line below.
AnalogValues EnteredAnalogValues(const LcdPanelState& s, int nLine) {
    const int* pGain = s.m_lcdCellValue + Cell(nLine, 11);
    const int* pOffset = s.m_lcdCellValue + Cell(nLine + 1, 11);
    return {100 * pGain[0] + 10 * pGain[1] + pGain[2], pOffset[0] != 0, 10 * pOffset[1] + pOffset[2]};
}

void DrawAnalogChannel(PanelContext& ctx, int nLine, int nChannel) {
    const AnalogValues v = EnteringValues(ctx.m_state) ? EnteredAnalogValues(ctx.m_state, nLine)
                                                       : StoredAnalogValues(ctx, nChannel);
    PutTwoDigits(ctx, Cell(nLine, 1), nChannel);
    SetCell(ctx, Cell(nLine, 11), DigitGlyph(v.nGain / 100));
    SetCell(ctx, Cell(nLine, 12), DigitGlyph(v.nGain / 10));
    SetCell(ctx, Cell(nLine, 13), DigitGlyph(v.nGain));
    PutText(ctx, Cell(nLine + 1, 11), v.bPositive ? "+" : "-");
    const int nOffset = std::abs(v.nOffset);
    SetCell(ctx, Cell(nLine + 1, 12), DigitGlyph(nOffset / 10));
    SetCell(ctx, Cell(nLine + 1, 13), DigitGlyph(nOffset));
}

}  // namespace

LcdGlyph HexDigitGlyph(int nValue) {
    return nValue >= 10 && nValue <= 15 ? CharToGlyph(char('A' + nValue - 10))
                                        : CharToGlyph(char('0' + nValue));
}

// A set password shows only as the mark and the stars; the digits the page shows are the ones entered.
void DrawLcdPasswordPage(PanelContext& ctx) {
    BlankCells(ctx, PAGE_CELLS);
    DrawLcdPasswordItem(ctx, 0, 0);
    const bool bPassword = ctx.m_program.m_nProgramPassword > 0;
    SetCell(ctx, PASSWORD_MARK_CELL, bPassword ? LCD_GLYPH_CHECK : CharToGlyph('x'));
    if (!EnteringValues(ctx.m_state)) {
        PutText(ctx, PASSWORD_DIGITS_CELL, bPassword ? "****" : "0000");
        return;
    }
    for (int i = 0; i < PASSWORD_DIGITS; ++i)
        SetCell(ctx, PASSWORD_DIGITS_CELL + i,
                HexDigitGlyph(ctx.m_state.m_lcdCellValue[PASSWORD_DIGIT_ELEMENT + i]));
}

void DrawLcdSetPage(PanelContext& ctx) {
    const int nSubPage = ctx.m_state.m_lcdEdit[LCD_EDIT_SET_PAGE];
    for (const SetWordLine& line : SET_WORD_LINES)
        if (line.nSubPage == nSubPage)
            WritePageWord(ctx, line.nLine, SetWordText(line.word, Language(ctx)));
}

void DrawLcdSetValues(PanelContext& ctx) {
    BlankCells(ctx, PAGE_CELLS);
    DrawLcdSetPage(ctx);
    const int nSubPage = ctx.m_state.m_lcdEdit[LCD_EDIT_SET_PAGE];
    const bool bEntering = EnteringValues(ctx.m_state);
    for (const SetValueCell& v : SET_VALUE_CELLS) {
        if (v.nSubPage != nSubPage)
            continue;
        const int nCell = Cell(v.nLine, v.nColumn);
        SetCell(ctx, nCell, v.pShow(bEntering ? ctx.m_state.m_lcdCellValue[nCell] : v.pStored(ctx)));
    }
}

void DrawLcdLanguageList(PanelContext& ctx) {
    BlankCells(ctx, LANGUAGE_LIST_CELLS);
    for (int nLanguage = 1; nLanguage <= LCD_LANGUAGES; ++nLanguage)
        WriteText(ctx, Cell(nLanguage - 1, 1), LanguageNameText(nLanguage));
}

void DrawLcdAnalogTexts(PanelContext& ctx) {
    for (int nLine = 0; nLine < 2 * ANALOG_CHANNEL_LINES; nLine += ANALOG_CHANNEL_LINES) {
        SetCell(ctx, Cell(nLine, 0), CharToGlyph('A'));
        PutText(ctx, Cell(nLine, 3), "=");
        WritePageWord(ctx, nLine, AnalogGainWord(Language(ctx)));
        WritePageWord(ctx, nLine + 1, AnalogOffsetWord(Language(ctx)));
    }
    for (int nLine = 0; nLine < 2 * ANALOG_CHANNEL_LINES; ++nLine)
        SetCell(ctx, Cell(nLine, 10), LCD_GLYPH_COLON);
}

void DrawLcdAnalogPage(PanelContext& ctx) {
    BlankCells(ctx, PAGE_CELLS);
    DrawLcdAnalogTexts(ctx);
    const int nFirstChannel = 2 * AnalogPair(ctx.m_state) + 1;
    DrawAnalogChannel(ctx, 0, nFirstChannel);
    DrawAnalogChannel(ctx, ANALOG_CHANNEL_LINES, nFirstChannel + 1);
}

void DrawLcdInitialPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    BlankCells(ctx, INITIAL_PAGE_CELLS);
    DrawLcdInitialItem(ctx, 0);
    DrawLcdLadderItem(ctx, Cell(LINE_OF_LADDER, 0));
    WriteText(ctx, Cell(LINE_OF_FBD, 1), FbdWordText(Language(ctx)));
    const int nChosenLine = s.m_lcdEdit[LCD_EDIT_INITIAL_CHOICE] != 0 ? LINE_OF_LADDER : LINE_OF_FBD;
    SetCell(ctx, Cell(nChosenLine, CHOICE_MARK_COLUMN), LCD_GLYPH_CHECK);
    s.m_nLcdCursor = Cell(nChosenLine, 0);
    s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
}

}  // namespace panel
