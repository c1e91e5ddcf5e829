// Front-panel keypad: OK, which opens the item under the main list's cursor, checks the unlock digits,
// commits what the other keys changed, and reads a connected relay's settings before SET and ANALOG SET.
#include <algorithm>
#include <cstdlib>

#include "link/comm_protocol.h"
#include "link/firmware_version.h"
#include "link/system_settings_frames.h"
#include "link/view_timer_ids.h"
#include "model/analog_settings_rules.h"
#include "model/program_store.h"
#include "panel/lcd_menu_lists.h"
#include "panel/lcd_panel.h"
#include "res/string_ids.h"

namespace {

// Handles the OK key in steps, and the first state that matches takes the press: the quick clock,
// then the home level with its text-screen field and unlock prompt, then the main list, then an
// open item. At the main list the cursor's line picks the item, which is opened, refused with a
// timed lock notice, or answered with a message. Once an item is open, the next OK commits it
// through the item number stored when it was opened. The steps share the panel state, where level,
// item and page say what OK means, so each path must leave those three consistent for the next
// press. With a relay online, SET and ANALOG SET first copy its settings into the program, and
// their pages are drawn from there.
constexpr int LCD_NOTICE_MS = 1000;
constexpr LcdGlyph LCD_GLYPH_LOCK = 498;
constexpr LcdGlyph LCD_GLYPH_PASSWORD_SET = 289;
constexpr LcdGlyph LCD_GLYPH_PASSWORD_NONE = 295;
constexpr int LCD_EDIT_QUICK_CLOCK = 14;
constexpr int QUICK_CLOCK_ITEM = 8;
constexpr int QUICK_CLOCK_CURSOR = 17;
constexpr int PASSWORD_CURSOR = 39;
constexpr int RUN_STOP_CURSOR = 48;  // line 3, the NO line
constexpr int RTC_SET_CURSOR = 64;
constexpr int SET_PAGE_CURSOR = 14;
constexpr int ANALOG_PAGE_CURSOR = 11;
constexpr int LCD_LANGUAGES_SHOWN = 4;
constexpr int REPLY_BYTES = 200;
constexpr int AR_REQUEST_BYTES = 11;
constexpr int ANALOG_CHANNELS = 8;
constexpr double EIGHT_CHANNELS_ABOVE = 1.6;
constexpr int ANALOG_FIRST_OF_FOUR_MISSING = 5;

// The notice a locked item shows instead: how many cells it blanks and the line of the PASSWORD word.
struct LockNotice {
    int nCells;
    int nLine;
};

// A digit of a reply: the byte minus '0', as the relay sends its settings.
int Digit(const uint8_t* reply, int nByte) {
    // '7' gives 7. Nothing checks the range, and a zero byte gives -48, so callers use it only
    // after the exchange has returned TRANSACT_GOOD.
    return reply[nByte] - '0';
}

}  // namespace

// Blanking starts at cell 0 and is clamped to the buffer, because some callers derive the count
// from the top line. The PASSWORD word and the lock glyph go on after the blanking, or it would
// wipe them.
void CLcdPanel::ShowLockNotice(int nCells, int nLine) {
    LcdPanelState& s = m_state;
    std::fill(s.m_lcd, s.m_lcd + std::clamp(nCells, 0, LCD_CELLS), LCD_GLYPH_BLANK);
    DrawLcdPasswordItem(nLine, 0);
    SetCell(LCD_LINE_CELLS * nLine + 11, LCD_GLYPH_LOCK);
    m_hooks.SetViewTimer(TIMER_LCD_NOTICE, LCD_NOTICE_MS);
    s.m_bLcdMessage = 1;
    // Item 0 keeps the menu at the main list. Together with m_bLcdMessage it makes an OK pressed
    // during the notice only repaint instead of opening the line under the cursor.
    s.m_nLcdItem = 0;
}

// Each read of the SET page stands alone: one that fails (the exchange has told the user) only keeps
// its own values as they were.
void CLcdPanel::ReadSetPageValues() {
    uint8_t request[REPLY_BYTES] = {};
    uint8_t reply[REPLY_BYTES] = {};
    // Sends one request and tells whether its reply may be used. A builder that returns no length
    // sends nothing and counts as a failed read.
    auto read = [&](int (*build)(std::span<uint8_t>), int nIndex) {
        // The reply buffer is shared by the four reads, so it is cleared to keep bytes of an
        // earlier, longer reply out of this one.
        std::fill(std::begin(reply), std::end(reply), 0);
        const int nLength = build(std::span<uint8_t>(request));
        return nLength > 0 && m_hooks.TransactForReply(std::span<const uint8_t>(request, size_t(nLength)),
                                                       nIndex, reply) == TRANSACT_GOOD;
    };
    ProgramData& p = m_program;
    if (read(CCommProtocol::BuildReadId, CMD_IR))
        m_hooks.SetStationNo(10 * Digit(reply, 7) + Digit(reply, 8));
    if (read(CCommProtocol::BuildReadSystem, CMD_SR))
        StoreSystemReply(reply, p.m_sysSet);
    if (read(CCommProtocol::BuildReadSystemM, CMD_SRM)) {
        // Reply bytes 8 to 11 fill settings 0 to 3, one digit each. Setting 4 takes two digits as
        // a decimal number, and setting 5 takes byte 14.
        for (int i = 0; i < 4; ++i)
            p.m_nDeviceSet[i] = Digit(reply, 8 + i);
        p.m_nDeviceSet[4] = 10 * Digit(reply, 12) + Digit(reply, 13);
        p.m_nDeviceSet[5] = Digit(reply, 14);
    }
    if (read(CCommProtocol::BuildReadX, CMD_XR))
        StoreXReply(reply, p.m_sysSet, p.m_nXSettings);
}

// False when a channel's read failed: the page is then not drawn.
bool CLcdPanel::ReadAnalogSetValues() {
    // atof gives 0.0 for a text that does not begin with a number.
    const double fFirmware = std::atof(m_hooks.FirmwareText().c_str());
    const int nChannels = FirmwareAbove(fFirmware, EIGHT_CHANNELS_ABOVE) ? ANALOG_CHANNELS : 4;
    for (int j = 1; j <= nChannels; ++j) {
        m_hooks.SetProgress(j);
        uint8_t request[AR_REQUEST_BYTES] = {};
        uint8_t reply[REPLY_BYTES] = {};
        CCommProtocol::WriteRequestHead(request, "AR");
        // The channel goes out as one character, '1' to '8'. It must be in place before the
        // checksum is added.
        request[7] = uint8_t("0123456789ABCDEF"[j]);
        CCommProtocol::AddChecksum(request, AR_REQUEST_BYTES);
        if (m_hooks.TransactForReply(request, CMD_AR, reply) != TRANSACT_GOOD)
            return false;
        // Only bytes 1 to 4 of the record are replaced; byte 0 keeps what it had.
        uint8_t* r = m_program.m_blockTables.Record(BlockTable::A, j);
        r[1] = uint8_t(Digit(reply, 7));
        // Two digits are packed one per half byte: '2' and '5' give 16 * 2 + 5 = 0x25, not 25.
        r[2] = uint8_t(16 * Digit(reply, 8) + Digit(reply, 9));
        r[3] = AnalogOffsetSignByte(reply[10]);
        r[4] = uint8_t(16 * Digit(reply, 11) + Digit(reply, 12));
    }
    // A relay of four channels has no settings for the others: they get the defaults.
    if (nChannels == 4)
        for (int j = ANALOG_FIRST_OF_FOUR_MISSING; j <= ANALOG_CHANNELS; ++j) {
            uint8_t* r = m_program.m_blockTables.Record(BlockTable::A, j);
            // 0x10 is in the same packed form as above, the digits 1 and 0.
            r[1] = 0, r[2] = 0x10, r[3] = 0, r[4] = 0;
        }
    return true;
}

// A failed read of ANALOG SET ends the key with no repaint, the main list still on the LCD.
void CLcdPanel::OpenMainListItem() {
    LcdPanelState& s = m_state;
    const int nLine = s.m_nLcdCursor / LCD_LINE_CELLS;
    const bool bRunList = s.m_bLcdRun != 0;
    const std::span<const LcdWord> items =
        bRunList ? std::span<const LcdWord>(LCD_RUN_LIST) : std::span<const LcdWord>(LCD_STOP_LIST);
    // A cursor beyond the list in use opens nothing and leaves the item as it was.
    if (nLine < 0 || nLine >= int(items.size())) {
        m_hooks.RequestRepaint(false);
        return;
    }
    const bool bLocked = m_program.m_nProgramPassword != 0;
    const LockNotice onTop{4 * LCD_LINE_CELLS, 0};
    const LockNotice atTopLine{12 * LCD_LINE_CELLS, s.m_nLcdTopLine};
    // The item is set before the switch, so a case that opens nothing has to put it back to 0;
    // otherwise the next OK would commit an item that was never opened.
    s.m_nLcdItem = nLine + 1;
    auto passwordGlyph = [&] {
        return m_program.m_nProgramPassword != 0 ? LCD_GLYPH_PASSWORD_SET : LCD_GLYPH_PASSWORD_NONE;
    };
    auto lockNotice = [&](const LockNotice& notice) { ShowLockNotice(notice.nCells, notice.nLine); };
    switch (items[size_t(nLine)]) {
        case LcdWord::Ladder:
            if (bLocked)
                lockNotice(onTop);
            else
                OpenLcdLadder(0);
            break;
        case LcdWord::FunBlock:
            if (bLocked)
                lockNotice(onTop);
            else
                OpenLcdFunBlockPage();
            break;
        case LcdWord::Parameter:
            OpenLcdParamPage();
            break;
        case LcdWord::Run:
        case LcdWord::Stop:
            DrawLcdRunStopPage();
            s.m_nLcdCursor = RUN_STOP_CURSOR;
            s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
            break;
        case LcdWord::DataRegister:
            // The 200-line program has no data registers: the main list stays.
            if (m_program.m_bLimit200) {
                s.m_nLcdItem = 0;
                break;
            }
            DrawLcdDataRegList();
            s.m_nLcdCursor = LCD_LINE_CELLS * s.m_nRegisterTopLine + 3;
            ReloadCursorGlyph();
            break;
        case LcdWord::ClearProg:
            if (bLocked) {
                lockNotice(atTopLine);
                break;
            }
            OpenLcdClearProgPage();
            s.m_nLcdCursor = RUN_STOP_CURSOR;
            s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
            break;
        case LcdWord::Write:
            if (bLocked) {
                lockNotice(atTopLine);
            } else if (bRunList) {
                // A running relay's program is never written from the panel.
                s.m_nLcdItem = 0;
                m_hooks.ShowMessage(m_hooks.Online() ? res::IDS_WRITE_MONITORING : res::IDS_WRITE_NO_RELAY);
            } else {
                // The item stays set, so a later OK reaches LcdMenuWrite again through CommitItem.
                // READ works the same way.
                LcdMenuWrite();
            }
            break;
        case LcdWord::Read:
            if (bLocked)
                lockNotice(atTopLine);
            else
                LcdMenuRead();
            break;
        case LcdWord::RtcSet:
            // The password closes this item only in the run list; in the stop list it opens even
            // when locked.
            if (bRunList && bLocked) {
                lockNotice(atTopLine);
                break;
            }
            DrawLcdRtcSetPage();
            s.m_nLcdCursor = RTC_SET_CURSOR;
            ReloadCursorGlyph();
            break;
        case LcdWord::Password:
            DrawLcdPasswordPage();
            s.m_nLcdCursor = PASSWORD_CURSOR;
            s.m_nLcdCursorGlyph = passwordGlyph();
            break;
        case LcdWord::Language:
            s.m_nLanguageTopLine = 0;
            DrawLcdLanguageList();
            if (!bRunList) {
                const int nLanguage = std::clamp(m_program.m_nLcdLanguage, 1, LCD_LANGUAGES);
                if (nLanguage > LCD_LANGUAGES_SHOWN)
                    s.m_nLanguageTopLine = nLanguage - LCD_LANGUAGES_SHOWN;
                s.m_nLcdCursor = LCD_LINE_CELLS * (nLanguage - 1);
            } else {
                s.m_nLcdCursor = 0;
            }
            s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
            break;
        case LcdWord::Set:
            if (m_hooks.Online())
                ReadSetPageValues();
            // Failed reads do not stop this page: it is drawn with whatever values the program
            // then holds.
            s.m_nLcdCursor = SET_PAGE_CURSOR;
            DrawLcdSetValues();
            ReloadCursorGlyph();
            break;
        case LcdWord::AnalogSet:
            if (m_hooks.Online() && !ReadAnalogSetValues())
                return;
            s.m_nLcdCursor = ANALOG_PAGE_CURSOR;
            DrawLcdAnalogPage();
            ReloadCursorGlyph();
            break;
        case LcdWord::Initial:
            if (bLocked) {
                lockNotice(LockNotice{LCD_LINE_CELLS * (s.m_nLcdTopLine + 4), s.m_nLcdTopLine});
                break;
            }
            DrawLcdInitialPage();
            break;
        default:
            s.m_nLcdItem = 0;
            break;
    }
    m_hooks.RequestRepaint(false);
}

void CLcdPanel::CommitItem() {
    LcdPanelState& s = m_state;
    const bool bRunList = s.m_bLcdRun != 0;
    // The run list numbers its items 1..9 in its own order; the commits go by what the item is.
    static constexpr int RUN_LIST_AS_STOP[] = {0, 1, 2, 3, 4, 5, 7, 10, 12, 13};
    const int nItem = bRunList ? (s.m_nLcdItem <= 9 ? RUN_LIST_AS_STOP[s.m_nLcdItem] : 0) : s.m_nLcdItem;
    switch (nItem) {
        case 1:
            CommitLcdLadder();
            break;
        case 2:
            CommitLcdBlockPage();
            break;
        case 3:
            CommitLcdParamPage();
            break;
        case 4:
            ApplyLcdRunStop();
            break;
        case 5:
            ApplyLcdDataRegister();
            break;
        case 6:
            ApplyLcdClearProgram();
            break;
        case 7:
            LcdMenuWrite();
            break;
        case 8:
            LcdMenuRead();
            break;
        case 9:
            ApplyLcdSetPage();
            break;
        case 10:
            // Item 10 has two pages, told apart only by the glyph in cell 0, so a change to the
            // first cell of either page changes what OK commits.
            if (s.m_lcd[0] == LCD_GLYPH_R)
                ApplyLcdRtcSet();
            else
                ApplyLcdSummerTime();
            break;
        case 11:
            ApplyLcdAnalogSet();
            break;
        case 12:
            ApplyLcdPassword();
            break;
        case 13:
            ApplyLcdLanguage();
            break;
        case 14:
            ApplyLcdInitial();
            break;
        default:
            break;
    }
    m_hooks.RequestRepaint(false);
}

// The order of the tests matters: the quick clock is tested before the level, and a text-screen
// field being edited comes before the unlock prompt.
void CLcdPanel::OnPanelOk() {
    LcdPanelState& s = m_state;
    int& bQuickClock = s.m_lcdEdit[LCD_EDIT_QUICK_CLOCK];
    if (s.m_bKeyHold && s.m_nActiveScreens == 0 && s.m_nLcdLevel == 1) {
        bQuickClock = 1;
        s.m_nLcdLevel = 2;
        s.m_nLcdItem = QUICK_CLOCK_ITEM;
        s.m_nLcdPage = 0;
        DrawLcdRtcSetPage();
        s.m_nLcdCursor = QUICK_CLOCK_CURSOR;
        // Read from the buffer after the page is drawn, so that it is the new page's glyph.
        s.m_nLcdCursorGlyph = s.m_lcd[QUICK_CLOCK_CURSOR];
        return;
    }
    // Page 10 is also the state in which the unlock prompt takes its digits, so the flag has to
    // tell the two apart.
    if (m_hooks.Online() && s.m_nLcdPage == 10 && bQuickClock) {
        // The day is taken as entered, and nothing goes to the relay: its clock is written by RTC SET.
        s.m_nLcdPage = 0;
        // The present clock is fetched first and only the entered fields are replaced, so anything
        // else it holds is kept.
        SimClockTime clock = m_hooks.DeviceClock();
        clock.nWeekday = s.m_rtcEdit[0];
        clock.nHour = s.m_rtcEdit[1];
        clock.nMinute = s.m_rtcEdit[2];
        // The year comes from its two digit cells, as m_rtcEdit has no place for it: 2 and 5 give
        // 25.
        clock.nYear = 10 * s.m_lcdCellValue[20] + s.m_lcdCellValue[21];
        clock.nMonth = s.m_rtcEdit[3];
        clock.nDay = s.m_rtcEdit[4];
        m_hooks.SetDeviceClock(clock);
        // This clears m_lcdEdit itself through the reference. Left set, it would make a later OK
        // on page 10 while online store a clock instead of checking the unlock digits.
        bQuickClock = 0;
        GoHome();
        return;
    }
    if (s.m_nLcdLevel == 1) {
        if (s.m_bScreenFieldEdit) {
            CommitScreenField();
            return;
        }
        if (s.m_bPasswordPrompt && s.m_nLcdPage == 10) {
            const int* v = s.m_lcdCellValue;
            // Each digit takes four bits, the form the stored password must share: 1, 2, 3, 4 give
            // 4096 + 512 + 48 + 4 = 0x1234.
            const int nEntered = v[4] * 4096 + v[5] * 256 + v[6] * 16 + v[7];
            if (nEntered == m_program.m_nProgramPassword) {
                s.m_bPasswordPrompt = 0;
                // Level 2 with item 0 is the main list, so the next OK opens the line under the
                // cursor, here the first.
                s.m_nLcdItem = 0;
                s.m_nLcdCursor = 0;
                s.m_nLcdTopLine = 0;
                s.m_nLcdPage = 0;
                s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
                s.m_nLcdLevel = 2;
                DrawLcdMainMenu();
            } else {
                // The prompt stays; SEL starts a new entry.
                s.m_nLcdPage = -1;
                DrawLcdPasswordPage();
                ReloadCursorGlyph();
            }
        }
        m_hooks.RequestRepaint(false);
        return;
    }
    if (s.m_nLcdLevel == 2 && s.m_nLcdItem == 0) {
        if (s.m_bLcdMessage) {
            s.m_nLcdPage = 0;
            m_hooks.RequestRepaint(false);
            return;
        }
        OpenMainListItem();
        return;
    }
    // CommitItem relies on the lower bound, as it uses the item as a table index.
    if (s.m_nLcdLevel == 2 && s.m_nLcdItem >= 1 && s.m_nLcdItem <= 14) {
        CommitItem();
        return;
    }
    m_hooks.RequestRepaint(false);
}
