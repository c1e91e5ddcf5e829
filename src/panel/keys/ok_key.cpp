// Front-panel keypad: OK, which opens the item under the main list's cursor, checks the unlock digits,
// commits what the other keys changed, and reads a connected relay's settings before SET and ANALOG SET.
#include <algorithm>
#include <cstdlib>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/system_settings_frames.h"
#include "link/upload_decoders.h"
#include "link/view_timer_ids.h"
#include "model/program_store.h"
#include "panel/keys/key_rules.h"
#include "panel/keys/panel_routes.h"
#include "panel/menu_actions.h"
#include "panel/pages/lcd_pages.h"
#include "res/string_ids.h"

namespace {

using namespace panel;

constexpr int LCD_NOTICE_MS = 1000;
constexpr int LOCK_GLYPH_COLUMN = 11;
constexpr int QUICK_CLOCK_CURSOR = 17;
constexpr int QUICK_CLOCK_YEAR_CELL = 20;  // the two year digits the clock page shows
constexpr int SET_PAGE_CURSOR = 14;
constexpr int ANALOG_PAGE_CURSOR = 11;
constexpr int LCD_LANGUAGES_SHOWN = 4;
constexpr int ANALOG_CHANNELS = 8;
constexpr int ANALOG_CHANNELS_OLD = 4;
constexpr double EIGHT_CHANNELS_ABOVE = 1.6;

// ---- the reads before the settings pages --------------------------------------------------------

// One exchange whose reply is used only when it came back good; a failed one has told the user.
bool ReadReply(PanelContext& ctx, int (*build)(std::span<uint8_t>), int nIndex,
               uint8_t (&reply)[REPLY_BUFFER_BYTES]) {
    uint8_t request[REPLY_BUFFER_BYTES] = {};
    std::fill(std::begin(reply), std::end(reply), 0);
    const int nLength = build(std::span<uint8_t>(request));
    return nLength > 0 && ctx.m_hooks.TransactForReply(std::span<const uint8_t>(request, size_t(nLength)),
                                                       nIndex, reply) == TRANSACT_GOOD;
}

// Each read of the SET page stands alone: one that fails only keeps its own values as they were.
void ReadSetPageValues(PanelContext& ctx) {
    uint8_t reply[REPLY_BUFFER_BYTES] = {};
    ProgramData& p = ctx.m_program;
    if (ReadReply(ctx, CCommProtocol::BuildReadId, CMD_IR, reply))
        if (const std::optional<int> station = ReadIdReply(reply))
            ctx.m_hooks.SetStationNo(*station);
    if (ReadReply(ctx, CCommProtocol::BuildReadSystem, CMD_SR, reply))
        StoreSystemReply(reply, p.m_sysSet);
    if (ReadReply(ctx, CCommProtocol::BuildReadSystemM, CMD_SRM, reply))
        StoreSystemMReply(reply, p.m_nDeviceSet);
    if (ReadReply(ctx, CCommProtocol::BuildReadX, CMD_XR, reply))
        StoreXReply(reply, p.m_sysSet, p.m_nXSettings);
}

// False when a channel's read failed: the page is then not drawn. A relay of four channels has no
// settings for the others: they get the defaults.
bool ReadAnalogSetValues(PanelContext& ctx) {
    const double fFirmware = std::atof(ctx.m_hooks.FirmwareText().c_str());
    const int nChannels =
        FirmwareAbove(fFirmware, EIGHT_CHANNELS_ABOVE) ? ANALOG_CHANNELS : ANALOG_CHANNELS_OLD;
    for (int j = 1; j <= nChannels; ++j) {
        ctx.m_hooks.SetProgress(j);
        uint8_t request[REPLY_BUFFER_BYTES] = {};
        uint8_t reply[REPLY_BUFFER_BYTES] = {};
        const int nLength = CCommProtocol::BuildReadAnalogInput(request, j);
        if (ctx.m_hooks.TransactForReply(std::span<const uint8_t>(request, size_t(nLength)), CMD_AR, reply) !=
            TRANSACT_GOOD)
            return false;
        StoreAnalogInputReply(reply, ctx.m_program.m_blockTables.Record(BlockTable::A, j));
    }
    for (int j = nChannels + 1; j <= ANALOG_CHANNELS; ++j) {
        uint8_t* r = ctx.m_program.m_blockTables.Record(BlockTable::A, j);
        r[1] = 0, r[2] = 0x10, r[3] = 0, r[4] = 0;
    }
    return true;
}

// ---- opening an item of the main list -----------------------------------------------------------

// The notice a locked item shows instead, for a second: the PASSWORD word and the lock over the first
// nCells cells, on line nLine.
void ShowLockNotice(PanelContext& ctx, int nCells, int nLine) {
    LcdPanelState& s = ctx.m_state;
    std::fill(s.m_lcd, s.m_lcd + std::clamp(nCells, 0, LCD_CELLS), LCD_GLYPH_BLANK);
    DrawLcdPasswordItem(ctx, nLine, 0);
    SetCell(ctx, LCD_LINE_CELLS * nLine + LOCK_GLYPH_COLUMN, LCD_GLYPH_LOCK);
    ctx.m_hooks.SetViewTimer(TIMER_LCD_NOTICE, LCD_NOTICE_MS);
    s.m_bLcdMessage = 1;
    s.m_nLcdItem = LCD_ITEM_MAIN_LIST;
}

// The notice over the first four lines, or over the window of the list's top line.
KeyEnd LockedOnTop(PanelContext& ctx) {
    ShowLockNotice(ctx, 4 * LCD_LINE_CELLS, 0);
    return KeyEnd::Repaint;
}
KeyEnd LockedAtTopLine(PanelContext& ctx) {
    ShowLockNotice(ctx, 12 * LCD_LINE_CELLS, ctx.m_state.m_nLcdTopLine);
    return KeyEnd::Repaint;
}

KeyEnd OpenLadder(PanelContext& ctx) {
    OpenLcdLadder(ctx, 0);
    return KeyEnd::Repaint;
}

// A page whose cursor rests on the NO line of its question.
template <void (*DRAW)(PanelContext&)>
KeyEnd OpenQuestion(PanelContext& ctx) {
    DRAW(ctx);
    ctx.m_state.m_nLcdCursor = LCD_QUESTION_CURSOR;
    ctx.m_state.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
    return KeyEnd::Repaint;
}

// The 200-line program has no data registers: the main list stays.
KeyEnd OpenDataRegisters(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (ctx.m_program.m_bLimit200) {
        s.m_nLcdItem = LCD_ITEM_MAIN_LIST;
        return KeyEnd::Repaint;
    }
    DrawLcdDataRegList(ctx);
    s.m_nLcdCursor = LCD_LINE_CELLS * s.m_nRegisterTopLine + 3;
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// A running relay's program is never written from the panel.
KeyEnd RefuseWriteWhileRunning(PanelContext& ctx) {
    ctx.m_state.m_nLcdItem = LCD_ITEM_MAIN_LIST;
    ctx.m_hooks.ShowMessage(ctx.m_hooks.Online() ? res::IDS_WRITE_MONITORING : res::IDS_WRITE_NO_RELAY);
    return KeyEnd::Repaint;
}

template <void (*ACTION)(PanelContext&)>
KeyEnd Then(PanelContext& ctx) {
    ACTION(ctx);
    return KeyEnd::Repaint;
}

KeyEnd OpenRtcSet(PanelContext& ctx) {
    DrawLcdRtcSetPage(ctx);
    ctx.m_state.m_nLcdCursor = LCD_RTC_SET_CURSOR;
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

KeyEnd OpenPassword(PanelContext& ctx) {
    DrawLcdPasswordPage(ctx);
    ctx.m_state.m_nLcdCursor = LCD_PASSWORD_CURSOR;
    ctx.m_state.m_nLcdCursorGlyph = PasswordCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// The STOP list opens the language list on the program's language; the RUN list on its top.
KeyEnd OpenLanguage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_nLanguageTopLine = 0;
    DrawLcdLanguageList(ctx);
    s.m_nLcdCursor = 0;
    if (!s.m_bLcdRun) {
        const int nLanguage = std::clamp(ctx.m_program.m_nLcdLanguage, 1, LCD_LANGUAGES);
        if (nLanguage > LCD_LANGUAGES_SHOWN)
            s.m_nLanguageTopLine = nLanguage - LCD_LANGUAGES_SHOWN;
        s.m_nLcdCursor = LCD_LINE_CELLS * (nLanguage - 1);
    }
    s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
    return KeyEnd::Repaint;
}

KeyEnd OpenSet(PanelContext& ctx) {
    if (ctx.m_hooks.Online())
        ReadSetPageValues(ctx);
    ctx.m_state.m_nLcdCursor = SET_PAGE_CURSOR;
    DrawLcdSetValues(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

// A failed read ends the key with no repaint, the main list still on the LCD.
KeyEnd OpenAnalogSet(PanelContext& ctx) {
    if (ctx.m_hooks.Online() && !ReadAnalogSetValues(ctx))
        return KeyEnd::Quiet;
    ctx.m_state.m_nLcdCursor = ANALOG_PAGE_CURSOR;
    DrawLcdAnalogPage(ctx);
    ReloadCursorGlyph(ctx);
    return KeyEnd::Repaint;
}

KeyEnd LockedInitial(PanelContext& ctx) {
    const int nTop = ctx.m_state.m_nLcdTopLine;
    ShowLockNotice(ctx, LCD_LINE_CELLS * (nTop + 4), nTop);
    return KeyEnd::Repaint;
}

// What OK on a line of the main list does, by the item the line shows, the run state and the lock.
// A row with bRunList Either serves both lists.
enum class ListSide : uint8_t { Either, Stop, Run };
struct ItemOpener {
    MenuItem item;
    ListSide side;
    PanelRule open;
    PanelRule locked;  // null: the password never locks the item
};
constexpr ItemOpener ITEM_OPENERS[] = {
    {MenuItem::Ladder, ListSide::Either, OpenLadder, LockedOnTop},
    {MenuItem::FunBlock, ListSide::Either, Then<OpenLcdFunBlockPage>, LockedOnTop},
    {MenuItem::Parameter, ListSide::Either, Then<OpenLcdParamPage>, nullptr},
    {MenuItem::RunStop, ListSide::Either, OpenQuestion<DrawLcdRunStopPage>, nullptr},
    {MenuItem::DataRegister, ListSide::Either, OpenDataRegisters, nullptr},
    {MenuItem::ClearProg, ListSide::Either, OpenQuestion<OpenLcdClearProgPage>, LockedAtTopLine},
    {MenuItem::Write, ListSide::Stop, Then<LcdMenuWrite>, LockedAtTopLine},
    {MenuItem::Write, ListSide::Run, RefuseWriteWhileRunning, LockedAtTopLine},
    {MenuItem::Read, ListSide::Either, Then<LcdMenuRead>, LockedAtTopLine},
    {MenuItem::RtcSet, ListSide::Stop, OpenRtcSet, nullptr},
    {MenuItem::RtcSet, ListSide::Run, OpenRtcSet, LockedAtTopLine},
    {MenuItem::Password, ListSide::Either, OpenPassword, nullptr},
    {MenuItem::Language, ListSide::Either, OpenLanguage, nullptr},
    {MenuItem::Set, ListSide::Either, OpenSet, nullptr},
    {MenuItem::AnalogSet, ListSide::Either, OpenAnalogSet, nullptr},
    {MenuItem::Initial, ListSide::Either, Then<DrawLcdInitialPage>, LockedInitial},
};

const ItemOpener* FindOpener(MenuItem item, bool bRunList) {
    const ListSide side = bRunList ? ListSide::Run : ListSide::Stop;
    for (const ItemOpener& o : ITEM_OPENERS)
        if (o.item == item && (o.side == ListSide::Either || o.side == side))
            return &o;
    return nullptr;
}

// The item on the cursor's line opens (item = line + 1); a line past the list opens nothing.
KeyEnd OkOnMainList(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bLcdMessage) {
        s.m_nLcdPage = LCD_PAGE_IDLE;
        return KeyEnd::Repaint;
    }
    const int nLine = s.m_nLcdCursor / LCD_LINE_CELLS;
    const ItemOpener* pOpener = FindOpener(MenuItemOnLine(nLine, s.m_bLcdRun != 0), s.m_bLcdRun != 0);
    if (!pOpener)
        return KeyEnd::Repaint;
    s.m_nLcdItem = nLine + 1;
    const bool bLocked = pOpener->locked && ProgramItemsLocked(ctx.m_program.m_nProgramPassword);
    return (bLocked ? pOpener->locked : pOpener->open)(ctx);
}

// ---- home -----------------------------------------------------------------------------------------

// The unlock digits, most significant first, against the stored password: the right ones open the
// main list; wrong ones leave the prompt, and SEL starts a new entry.
void CheckUnlockDigits(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const int* v = s.m_lcdCellValue;
    const int nEntered = v[4] * 4096 + v[5] * 256 + v[6] * 16 + v[7];
    if (nEntered != ctx.m_program.m_nProgramPassword) {
        s.m_nLcdPage = LCD_PAGE_HOME_ENTERED;
        DrawLcdPasswordPage(ctx);
        ReloadCursorGlyph(ctx);
        return;
    }
    s.m_bPasswordPrompt = 0;
    s.m_nLcdItem = LCD_ITEM_MAIN_LIST;
    s.m_nLcdCursor = 0;
    s.m_nLcdTopLine = 0;
    s.m_nLcdPage = LCD_PAGE_IDLE;
    s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
    s.m_nLcdLevel = LCD_LEVEL_MENU;
    DrawLcdMainMenu(ctx);
}

KeyEnd OkAtHome(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bScreenFieldEdit) {
        CommitScreenField(ctx);
        return KeyEnd::Quiet;
    }
    if (s.m_bPasswordPrompt && EnteringValues(s))
        CheckUnlockDigits(ctx);
    return KeyEnd::Repaint;
}

// ---- the commits by item --------------------------------------------------------------------------

// The RTC SET item's two pages: cell 0 shows "R" on the clock page.
void ApplyClockPage(PanelContext& ctx) {
    if (ctx.m_state.m_lcd[0] == LCD_GLYPH_R)
        ApplyLcdRtcSet(ctx);
    else
        ApplyLcdSummerTime(ctx);
}

constexpr int HOME = LCD_LEVEL_HOME, MENU = LCD_LEVEL_MENU;
constexpr PanelRoute OK_ROUTES[] = {
    {HOME, MenuItem::Any, ANY_PAGE, OkAtHome},
    {MENU, MenuItem::MainList, ANY_PAGE, OkOnMainList},
    {MENU, MenuItem::Ladder, ANY_PAGE, Then<CommitLcdLadder>},
    {MENU, MenuItem::FunBlock, ANY_PAGE, Then<CommitLcdBlockPage>},
    {MENU, MenuItem::Parameter, ANY_PAGE, Then<CommitLcdParamPage>},
    {MENU, MenuItem::RunStop, ANY_PAGE, Then<ApplyLcdRunStop>},
    {MENU, MenuItem::DataRegister, ANY_PAGE, Then<ApplyLcdDataRegister>},
    {MENU, MenuItem::ClearProg, ANY_PAGE, Then<ApplyLcdClearProgram>},
    {MENU, MenuItem::Write, ANY_PAGE, Then<LcdMenuWrite>},
    {MENU, MenuItem::Read, ANY_PAGE, Then<LcdMenuRead>},
    {MENU, MenuItem::Set, ANY_PAGE, Then<ApplyLcdSetPage>},
    {MENU, MenuItem::RtcSet, ANY_PAGE, Then<ApplyClockPage>},
    {MENU, MenuItem::AnalogSet, ANY_PAGE, Then<ApplyLcdAnalogSet>},
    {MENU, MenuItem::Password, ANY_PAGE, Then<ApplyLcdPassword>},
    {MENU, MenuItem::Language, ANY_PAGE, Then<ApplyLcdLanguage>},
    {MENU, MenuItem::Initial, ANY_PAGE, Then<ApplyLcdInitial>},
};
static_assert(RoutesAreDistinct(OK_ROUTES));

// Held on the home screen with no text screen on, OK opens the clock page at once.
void OpenQuickClock(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_lcdEdit[LCD_EDIT_QUICK_CLOCK] = 1;
    s.m_nLcdLevel = LCD_LEVEL_MENU;
    s.m_nLcdItem = LCD_QUICK_CLOCK_ITEM;
    s.m_nLcdPage = LCD_PAGE_IDLE;
    DrawLcdRtcSetPage(ctx);
    s.m_nLcdCursor = QUICK_CLOCK_CURSOR;
    s.m_nLcdCursorGlyph = s.m_lcd[QUICK_CLOCK_CURSOR];
}

// The day is taken as entered, and nothing goes to the relay: its clock is written by RTC SET.
void CommitQuickClock(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_nLcdPage = LCD_PAGE_IDLE;
    SimClockTime clock = ctx.m_hooks.DeviceClock();
    clock.nWeekday = s.m_rtcEdit[0];
    clock.nHour = s.m_rtcEdit[1];
    clock.nMinute = s.m_rtcEdit[2];
    clock.nYear = 10 * s.m_lcdCellValue[QUICK_CLOCK_YEAR_CELL] + s.m_lcdCellValue[QUICK_CLOCK_YEAR_CELL + 1];
    clock.nMonth = s.m_rtcEdit[3];
    clock.nDay = s.m_rtcEdit[4];
    ctx.m_hooks.SetDeviceClock(clock);
    s.m_lcdEdit[LCD_EDIT_QUICK_CLOCK] = 0;
    GoHome(ctx);
}

}  // namespace

namespace panel {

std::span<const PanelRoute> OkRoutes() {
    return OK_ROUTES;
}

void OnPanelOk(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    if (s.m_bKeyHold && s.m_nActiveScreens == 0 && AtHome(s)) {
        OpenQuickClock(ctx);
        return;
    }
    if (ctx.m_hooks.Online() && EnteringValues(s) && s.m_lcdEdit[LCD_EDIT_QUICK_CLOCK]) {
        CommitQuickClock(ctx);
        return;
    }
    RunRoute(OK_ROUTES, ctx);
}

}  // namespace panel
