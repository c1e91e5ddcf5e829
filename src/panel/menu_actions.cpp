// Front-panel keypad: what OK stores from the settings pages and the DATA REGISTER list, the CLEAR
// PROG. question, and the program write and read of the main list.
#include "panel/menu_actions.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <string>
#include <type_traits>

#include "link/device_settings_send.h"
#include "link/view_timer_ids.h"
#include "model/shared_codes.h"
#include "panel/keys/key_rules.h"
#include "panel/lcd_menu_state.h"
#include "panel/pages/lcd_pages.h"
#include "panel/set_page_cells.h"
#include "res/string_ids.h"

namespace {

using namespace panel;

constexpr int CLEAR_PAGE_CELLS = 192;  // the question's twelve lines
constexpr int INITIAL_LADDER_CURSOR = 32;
constexpr int PASSWORD_NONE_ENTERED = 0xFFFF;
constexpr int PASSWORD_FIRST_DIGIT_CELL = 4;
constexpr int PASSWORD_DIGITS = 4;

// The main list again with the cursor on the line of the item that was open.
void BackToItemLine(PanelContext& ctx) {
    ShowMainListAt(ctx, ctx.m_state.m_nLcdItem - 1);
}

// What the settings pages' OK may change of what a save writes: an OK that leaves it as it was (the
// same value confirmed, the menu lock opened) marks nothing, so no save question follows.
struct SettingsForm {
    explicit SettingsForm(PanelContext& ctx) : nStation(ctx.m_hooks.StationNo()) {
        const ProgramData& p = ctx.m_program;
        std::copy(std::begin(p.m_sysSet), std::end(p.m_sysSet), sysSet.begin());
        std::copy(std::begin(p.m_nDeviceSet), std::end(p.m_nDeviceSet), deviceSet.begin());
        nPassword = p.m_nProgramPassword;
        nLanguage = p.m_nLcdLanguage;
        nLanguageExt = p.m_nLcdLanguageExt;
        for (size_t i = 0; i < analog.size(); ++i)
            if (const uint8_t* r = p.m_blockTables.Record(BlockTable::A, int(i) + 1))
                std::copy(r, r + ANALOG_RECORD_BYTES, analog[i].begin());
    }
    bool operator==(const SettingsForm&) const = default;

    static constexpr size_t ANALOG_RECORD_BYTES = 5;  // the mark and the gain and offset bytes 1..4
    std::array<int, std::extent_v<decltype(ProgramData::m_sysSet)>> sysSet{};
    std::array<int, std::extent_v<decltype(ProgramData::m_nDeviceSet)>> deviceSet{};
    int nStation = 0;
    int nPassword = 0;
    int nLanguage = 0;
    int nLanguageExt = 0;
    std::array<std::array<uint8_t, ANALOG_RECORD_BYTES>, 8> analog{};
};

void MarkIfSettingsChanged(PanelContext& ctx, const SettingsForm& before) {
    if (!(SettingsForm(ctx) == before))
        ctx.m_hooks.SetModified();
}

// ---- SET ------------------------------------------------------------------------------------------

void StoreSetPageValues(PanelContext& ctx, int nSubPage) {
    const int* v = ctx.m_state.m_lcdCellValue;
    ProgramData& p = ctx.m_program;
    if (nSubPage == 1)
        ctx.m_hooks.SetStationNo(10 * v[SET_STATION_TENS_CELL] + v[SET_STATION_TENS_CELL + 1]);
    for (const SetPageCell& c : SET_PAGE_CELLS)
        if (c.nSubPage == nSubPage)
            SetPageSetting(p, c) = v[c.nCell];
}

// The relay gets the one setting the cursor's cell changed, beside its own others as it reports them.
void SendSetPageValue(PanelContext& ctx, int nSubPage) {
    CPanelHooks& hooks = ctx.m_hooks;
    const ReplyTransact transact = [&hooks](std::span<const uint8_t> request, int nIndex,
                                            std::span<uint8_t> reply) {
        return hooks.TransactForReply(request, nIndex, reply);
    };
    SendSetPageSetting(ctx.m_program, hooks.StationNo(), SetPageEdit{nSubPage, ctx.m_state.m_nLcdCursor},
                       std::atof(hooks.FirmwareText().c_str()), transact);
}

// ---- ANALOG SET -----------------------------------------------------------------------------------

// The pair of channels the page shows: 0 for A01/A02 up to 3 for A07/A08.
int AnalogPairOf(const LcdPanelState& s) {
    for (int i = 0; i < LCD_EDIT_ANALOG_PAIR_SLOTS; ++i)
        if (s.m_lcdEdit[LCD_EDIT_ANALOG_PAIR + i])
            return i + 1;
    return 0;
}

// A channel's cells: the three gain digits from nGainCell on, the sign (1 positive) on the line below
// under the first of them, and the two offset digits after the sign.
constexpr int ANALOG_FIRST_GAIN_CELL = 11;
constexpr int ANALOG_SECOND_GAIN_CELL = 43;
constexpr int ANALOG_SIGN_OFFSET = LCD_LINE_CELLS;

void StoreAnalogChannel(uint8_t* r, const int* v, int nGainCell) {
    if (!r)
        return;
    const int nSign = nGainCell + ANALOG_SIGN_OFFSET;
    r[1] = uint8_t(v[nGainCell]);
    r[2] = uint8_t(v[nGainCell + 1] * 16 + v[nGainCell + 2]);
    r[3] = uint8_t((r[3] & 0x0F) | (v[nSign] == 0 ? 0x10 : 0x00));
    r[4] = uint8_t(v[nSign + 1] * 16 + v[nSign + 2]);
}

// ---- PASSWORD -------------------------------------------------------------------------------------

int EnteredPassword(const int* v) {
    int nValue = 0;
    for (int i = 0; i < PASSWORD_DIGITS; ++i)
        nValue = nValue * 16 + v[PASSWORD_FIRST_DIGIT_CELL + i];
    return nValue;
}

// With no password the entry becomes it (FFFF and 0000 leave none); with one, the same entry removes
// it, except on the menu lock, where it only opens the menu. Returns the value the lock compares.
int StorePassword(PanelContext& ctx, int nEntered) {
    LcdPanelState& s = ctx.m_state;
    int& nPassword = ctx.m_program.m_nProgramPassword;
    if (nPassword <= 0) {
        nPassword = nEntered == PASSWORD_NONE_ENTERED ? 0 : nEntered;
        s.m_nLcdCursorGlyph = nPassword != 0 ? LCD_GLYPH_PASSWORD_SET : LCD_GLYPH_PASSWORD_NONE;
        return 0;
    }
    if (nEntered != nPassword) {
        s.m_nLcdCursorGlyph = LCD_GLYPH_PASSWORD_SET;
    } else if (!s.m_bLcdPasswordEntry) {
        nPassword = 0;
        s.m_nLcdCursorGlyph = LCD_GLYPH_PASSWORD_NONE;
    }
    return nEntered;
}

// ---- DATA REGISTER --------------------------------------------------------------------------------

// The columns of a register's line.
constexpr int REG_NUMBER_COLUMN = 2;
constexpr int REG_SIGN_COLUMN = 5;
constexpr int REG_VALUE_COLUMN = 6;
constexpr int REG_CONSTANT_DIGITS = 5;
constexpr int REG_REF_NUMBER_COLUMN = 8;
constexpr uint8_t OPERAND_NEGATIVE = 0x10;

bool IsDigitGlyph(LcdGlyph g) {
    const char c = GlyphToChar(g);
    return c >= '0' && c <= '9';
}

// The five digits of the line as a constant, signed only while the DATA REG. setting says so.
void StoreRegisterConstant(const PanelContext& ctx, const LcdGlyph* line, uint8_t* r) {
    int d[REG_CONSTANT_DIGITS];
    for (int i = 0; i < REG_CONSTANT_DIGITS; ++i)
        d[i] = GlyphToChar(line[REG_VALUE_COLUMN + i]) - '0';
    const bool bNegative = ctx.m_program.m_nDeviceSet[5] != 0 && line[REG_SIGN_COLUMN] != LCD_GLYPH_BLANK;
    r[1] = uint8_t(d[0] + (bNegative ? OPERAND_NEGATIVE : 0));
    r[2] = uint8_t(d[1] * 16 + d[2]);
    r[3] = uint8_t(d[3] * 16 + d[4]);
}

// The kind letters of columns 6 and 7 as the reference kinds spell them; false for letters of no kind.
bool StoreRegisterReference(const LcdGlyph* line, uint8_t* r) {
    const std::string letters{GlyphToChar(line[REG_VALUE_COLUMN]), GlyphToChar(line[REG_VALUE_COLUMN + 1])};
    for (int nKind = okV; nKind <= okAR; ++nKind) {
        if (BlockTypeText(nKind) != letters)
            continue;
        r[1] = uint8_t(nKind << 4);
        r[2] = uint8_t(HexNumberOf(line[REG_REF_NUMBER_COLUMN], line[REG_REF_NUMBER_COLUMN + 1]));
        r[3] = 0;
        return true;
    }
    return false;
}

bool StoreRegisterLine(PanelContext& ctx, const LcdGlyph* line) {
    const int n = 16 * Base36DigitValue(GlyphToChar(line[REG_NUMBER_COLUMN])) +
                  Base36DigitValue(GlyphToChar(line[REG_NUMBER_COLUMN + 1]));
    uint8_t* r = ctx.m_program.m_blockTables.Record(BlockTable::DR, n);
    if (!r)
        return false;
    if (IsDigitGlyph(line[REG_VALUE_COLUMN])) {
        StoreRegisterConstant(ctx, line, r);
        return true;
    }
    return StoreRegisterReference(line, r);
}

}  // namespace

namespace panel {

void OpenLcdClearProgPage(PanelContext& ctx) {
    std::fill(ctx.m_state.m_lcd, ctx.m_state.m_lcd + CLEAR_PAGE_CELLS, LCD_GLYPH_BLANK);
    DrawLcdClearProgItem(ctx, 0, 0);
    DrawLcdYesLine(ctx);
    DrawLcdNoLine(ctx);
}

// The poll would talk to the relay in the middle of the write's own exchanges.
void LcdMenuWrite(PanelContext& ctx) {
    CPanelHooks& hooks = ctx.m_hooks;
    if (hooks.Online()) {
        hooks.KillViewTimer(TIMER_DEVICE_POLL);
        hooks.WriteProgram();
        hooks.SetViewTimer(TIMER_DEVICE_POLL, ViewTimerPeriodMs(TIMER_DEVICE_POLL));
    } else {
        hooks.ShowMessage(res::IDS_WRITE_NO_RELAY);
    }
    BackToItemLine(ctx);
}

void LcdMenuRead(PanelContext& ctx) {
    if (ctx.m_hooks.Online())
        ctx.m_hooks.ReadProgram();
    else
        ctx.m_hooks.ShowMessage(res::IDS_WRITE_NO_RELAY);
    BackToItemLine(ctx);
}

void ApplyLcdSetPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!EnteringValues(s))
        return;
    const SettingsForm before(ctx);
    const int nSubPage = SetSubPage(s);
    StoreSetPageValues(ctx, nSubPage);
    MarkIfSettingsChanged(ctx, before);
    DrawLcdSetValues(ctx);
    s.m_nLcdPage = LCD_PAGE_IDLE;
    ReloadCursorGlyph(ctx);
    if (ctx.m_hooks.Online())
        SendSetPageValue(ctx, nSubPage);
}

// Russian and Turkish share the extended glyph set, each with its own code page; the other languages
// leave the code page as it was.
void ApplyLcdLanguage(PanelContext& ctx) {
    constexpr int LANGUAGE_FIRST_EXTENDED = 9;
    ProgramData& p = ctx.m_program;
    const SettingsForm before(ctx);
    p.m_nLcdLanguage = ctx.m_state.m_nLcdCursor / LCD_LINE_CELLS + 1;
    if (p.m_nLcdLanguage >= LANGUAGE_FIRST_EXTENDED)
        p.m_nLcdLanguageExt = p.m_nLcdLanguage - LANGUAGE_FIRST_EXTENDED;
    MarkIfSettingsChanged(ctx, before);
    DrawLcdLanguageList(ctx);
    Repaint(ctx);
}

// A gain of 000 on the pair's first channel is stored as 001; the second keeps what was entered.
void ApplyLcdAnalogSet(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!EnteringValues(s))
        return;
    const SettingsForm before(ctx);
    int* v = s.m_lcdCellValue;
    const int c = ANALOG_FIRST_GAIN_CELL;
    if (v[c] == 0 && v[c + 1] == 0 && v[c + 2] == 0)
        v[c + 2] = 1;
    const int nFirst = 2 * AnalogPairOf(s) + 1;
    BlockParamTables& tables = ctx.m_program.m_blockTables;
    StoreAnalogChannel(tables.Record(BlockTable::A, nFirst), v, ANALOG_FIRST_GAIN_CELL);
    StoreAnalogChannel(tables.Record(BlockTable::A, nFirst + 1), v, ANALOG_SECOND_GAIN_CELL);
    MarkIfSettingsChanged(ctx, before);
    s.m_nLcdPage = LCD_PAGE_IDLE;
    DrawLcdAnalogPage(ctx);
    ReloadCursorGlyph(ctx);
}

void ApplyLcdPassword(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (!EnteringValues(s))
        return;
    const SettingsForm before(ctx);
    int* v = s.m_lcdCellValue;
    const int nCompared = StorePassword(ctx, EnteredPassword(v));
    MarkIfSettingsChanged(ctx, before);
    std::fill(v + PASSWORD_FIRST_DIGIT_CELL, v + PASSWORD_FIRST_DIGIT_CELL + PASSWORD_DIGITS, 0);
    s.m_nLcdPage = LCD_PAGE_IDLE;
    if (s.m_bLcdPasswordEntry && nCompared == ctx.m_program.m_nProgramPassword) {
        s.m_bLcdPasswordEntry = 0;
        ShowMainList(ctx);
    } else {
        DrawLcdPasswordPage(ctx);
    }
}

// A register changed here is a change of the program like any other, so the document is marked; a
// line whose number names no register, or whose cells name no value, stores nothing.
// Only a value the user changed is stored: a row that was not edited may show a running value, which
// would turn the register's reference into a constant. The program counts as changed only when the
// record did.
void ApplyLcdDataRegister(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const int* pEdited = RegisterEditedMark(s);
    const bool bEdited = s.m_nLcdPage == LCD_PAGE_EDIT && pEdited && *pEdited != 0;
    RestoreCursorGlyph(ctx);
    if (bEdited && StoreLcdRegisterLine(ctx))
        ctx.m_hooks.SetModified();
    s.m_nLcdPage = LCD_PAGE_IDLE;
}

bool StoreLcdRegisterLine(PanelContext& ctx) {
    const LcdPanelState& s = ctx.m_state;
    const int nLine = s.m_nLcdCursor / LCD_LINE_CELLS;
    if (s.m_nLcdCursor < 0 || (nLine + 1) * LCD_LINE_CELLS > LCD_CELLS)
        return false;
    const LcdGlyph* line = s.m_lcd + nLine * LCD_LINE_CELLS;
    const uint8_t* r = ctx.m_program.m_blockTables.Record(
        BlockTable::DR, HexNumberOf(line[REG_NUMBER_COLUMN], line[REG_NUMBER_COLUMN + 1]));
    if (!r)
        return false;
    const std::array<uint8_t, 3> before{r[1], r[2], r[3]};
    return StoreRegisterLine(ctx, line) && (before != std::array<uint8_t, 3>{r[1], r[2], r[3]});
}

void ApplyLcdInitial(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_lcdEdit[LCD_EDIT_INITIAL_CHOICE] = s.m_nLcdCursor == INITIAL_LADDER_CURSOR ? 1 : 0;
    BackToItemLine(ctx);
    Repaint(ctx);
}

}  // namespace panel
