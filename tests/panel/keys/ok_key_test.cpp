// Tests of the panel's OK key: what it opens from the main list, the lock notice and its end, the
// unlock prompt, the quick clock, the refused WRITE of the RUN list, and with a relay connected (the
// emulator behind an in-process line) the reads of the SET and ANALOG SET pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "link/link_test_env.h"
#include "link/view_timer_ids.h"
#include "panel/lcd_panel.h"
#include "panel/lcd_rows.h"
#include "res/string_ids.h"

namespace {

// Presses keys on a CLcdPanel bound to a test-owned program, element state and LCD state, then
// checks what the press left in them, in the drawn rows and in the hooks. The hooks stand in for
// the view: they record timers, messages, progress steps and repaints, and pass relay exchanges on
// to CCommProtocol, whose requests end up in the log of m_relay. A test first sets up the state,
// replies and faults, then opens a main-list line, then presses OK. The hooks start offline, so a
// test that expects relay traffic must set bOnline before the press. No real timer runs; a notice
// ends when the test calls OnLcdTimer.
struct OkHooks : CPanelHooks {
    bool Simulating() override { return bRunning; }
    bool Monitoring() override { return false; }
    void SetViewTimer(int nId, int nMs) override { timers[nId] = nMs; }
    void KillViewTimer(int nId) override { timers.erase(nId); }
    void RequestRepaint(bool) override { ++nRepaints; }
    void SetModified() override {}
    void SaveUndoState() override {}
    // The fields run weekday, hour, minute, second, year, month, day, so this is 08:05:00 on
    // 2026.03.02, the date the quick clock test expects on row 1. deviceClock holds a different
    // date, which shows which of the two clocks a page used.
    SimClockTime PcClock() override { return {1, 8, 5, 0, 26, 3, 2}; }
    bool Online() override { return bOnline; }
    std::string FirmwareText() override { return strFirmware; }
    SimClockTime DeviceClock() override { return deviceClock; }
    void SetDeviceClock(const SimClockTime& clock) override { deviceClock = clock; }
    // The call must stay qualified: an unqualified TransactForReply would find this member first
    // and recurse without end.
    int TransactForReply(std::span<const uint8_t> request, int nIndex, std::span<uint8_t> reply) override {
        return CCommProtocol::TransactForReply(request, nIndex, reply);
    }
    void SetStationNo(int n) override { nStation = n; }
    void ShowMessage(unsigned nId) override { messages.push_back(nId); }
    void SetProgress(int n) override { progress.push_back(n); }

    bool bRunning = false, bOnline = false;
    std::string strFirmware = "3.2";
    SimClockTime deviceClock{4, 10, 20, 30, 25, 6, 5};
    // Holds the running timers by id with their period in milliseconds; a killed timer loses its
    // entry, so a count of 0 means it is not running.
    std::map<int, int> timers;
    std::vector<unsigned> messages;
    std::vector<int> progress;
    int nStation = -1;
    int nRepaints = 0;
};

// The panel on the main list, with the relay emulator at the other end of the line.
class LcdPanelOkTest : public CLinkTest {
protected:
    void OpenMainListAt(int nLine) {
        state.m_nLcdLevel = 2;
        state.m_nLcdItem = 0;
        state.m_nLcdPage = 0;
        state.m_nLcdTopLine = 0;
        panel.DrawLcdMainMenu();
        state.m_nLcdCursor = 16 * nLine;
    }
    // Joins each logged request's letters and parameters, giving for example "AR3", in the order
    // sent. Repeated attempts are separate entries, so retries can be counted.
    std::vector<std::string> SentLetters() const {
        std::vector<std::string> sent;
        for (const RelayRequest& r : m_relay.Requests())
            sent.push_back(r.strLetters + r.strParams);
        return sent;
    }

    std::unique_ptr<ProgramData> program = std::make_unique<ProgramData>();
    ElemState elems{};
    LcdPanelState state;
    OkHooks hooks;
    // Must stay below the members it is built from: members are constructed in declaration order,
    // and this initializer dereferences program.
    CLcdPanel panel{state, *program, elems, hooks};
};

TEST_F(LcdPanelOkTest, ALockedItemShowsTheNoticeForASecondAndTheMainListComesBack) {
    program->m_nProgramPassword = 0x1234;
    OpenMainListAt(0);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(LcdRowText(state, 0), "PASSWORD   ⚿    ");
    EXPECT_EQ(LcdRowText(state, 1), std::string(16, ' '));
    EXPECT_EQ(state.m_bLcdMessage, 1);
    EXPECT_EQ(state.m_nLcdItem, 0);
    // The index operator inserts a 0 for a missing id, so an unset timer fails here as 0 against
    // 1000. The later check after the timer uses count() because indexing would create the entry
    // it looks for.
    EXPECT_EQ(hooks.timers[TIMER_LCD_NOTICE], 1000);
    panel.OnLcdTimer(TIMER_LCD_NOTICE);
    EXPECT_EQ(state.m_bLcdMessage, 0);
    EXPECT_EQ(LcdRowText(state, 0), " LADDER         ");
    EXPECT_EQ(hooks.timers.count(TIMER_LCD_NOTICE), 0u);

    // Further down the list the notice stands on the window's top line; PARAMETER is never locked.
    OpenMainListAt(5);
    state.m_nLcdTopLine = 3;
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(LcdRowText(state, 3), "PASSWORD   ⚿    ");
    EXPECT_EQ(LcdRowText(state, 5), std::string(16, ' '));
    panel.OnLcdTimer(TIMER_LCD_NOTICE);
    OpenMainListAt(2);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(state.m_nLcdItem, 3);
    EXPECT_EQ(state.m_bLcdMessage, 0);
}

TEST_F(LcdPanelOkTest, OkOpensTheItemsOfTheMainList) {
    const struct {
        const char* pszWhat;
        bool bRunList;
        int nLine;
        bool bLimit200;
        int nItemAfter;
        int nCursorAfter;
        std::string strLine0;  // line 0 of the LCD afterwards
    } cases[] = {
        {"RUN asks with the cursor on NO", false, 3, false, 4, 48, "RUN             "},
        {"DATA REGISTER opens its list", false, 4, false, 5, 3, "DR01= 00000     "},
        {"DATA REGISTER of a 200-line program leaves the main list", false, 4, true, 0, 64,
         " LADDER         "},
        {"RTC SET shows the clock page", false, 9, false, 10, 64, "RTC SET Vx.x    "},
        {"the RUN list's RTC SET too", true, 6, false, 7, 64, "RTC SET Vx.x    "},
        {"the RUN list has no line 9", true, 9, false, 0, 144, " LADDER         "},
        {"LANGUAGE puts the cursor on the program's language", false, 12, false, 13, 0, " ENGLISH        "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        program->m_bLimit200 = c.bLimit200;
        // One panel serves all the cases, so both flags are written each time; otherwise a case
        // would inherit the list or the program limit of the one before.
        state.m_bLcdRun = c.bRunList;
        OpenMainListAt(c.nLine);
        panel.OnKey(PanelKey::Ok);
        EXPECT_EQ(state.m_nLcdItem, c.nItemAfter);
        EXPECT_EQ(state.m_nLcdCursor, c.nCursorAfter);
        EXPECT_EQ(LcdRowText(state, 0), c.strLine0);
    }
    EXPECT_TRUE(SentLetters().empty()) << "offline nothing is read";
}

TEST_F(LcdPanelOkTest, TheRunListsWriteIsRefusedWithAMessageAndWritesNothing) {
    state.m_bLcdRun = 1;
    OpenMainListAt(5);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(state.m_nLcdItem, 0);
    // The first press ran offline and this one runs online. The messages pile up in the hooks, so
    // the check below covers both refusals and their order.
    hooks.bOnline = true;
    OpenMainListAt(5);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(hooks.messages, (std::vector<unsigned>{res::IDS_WRITE_NO_RELAY, res::IDS_WRITE_MONITORING}));
    EXPECT_TRUE(SentLetters().empty());
}

TEST_F(LcdPanelOkTest, TheUnlockPromptOpensTheMainListOnlyForTheRightDigits) {
    // The password keeps one decimal digit per hex nibble, so 0x1234 matches the entered cells 1,
    // 2, 3, 4 and not the number 1234.
    program->m_nProgramPassword = 0x1234;
    const struct {
        int digits[4];
        int nLevelAfter;
        int nPageAfter;
    } cases[] = {
        {{1, 2, 3, 4}, 2, 0},
        {{1, 2, 3, 5}, 1, -1},
        {{4, 3, 2, 1}, 1, -1},
    };
    for (const auto& c : cases) {
        // Assigning in place gives each case a fresh state while the panel's reference stays
        // valid; without it the level reached by the right digits would carry over to the wrong
        // ones.
        state = LcdPanelState{};
        state.m_nActiveScreens = 1;
        state.m_bPasswordPrompt = 1;
        state.m_nLcdPage = 10;
        // The prompt takes its digits from cells 4 to 7, the most significant first.
        std::copy(c.digits, c.digits + 4, state.m_lcdCellValue + 4);
        panel.OnKey(PanelKey::Ok);
        EXPECT_EQ(state.m_nLcdLevel, c.nLevelAfter) << c.digits[3];
        EXPECT_EQ(state.m_nLcdPage, c.nPageAfter) << c.digits[3];
        EXPECT_EQ(state.m_bPasswordPrompt, c.nLevelAfter == 1 ? 1 : 0);
    }
}

TEST_F(LcdPanelOkTest, AHeldOkOnTheHomeScreenOpensTheClockAndItsCommitKeepsTheDayAsEntered) {
    state.m_bKeyHold = 1;
    state.m_nActiveScreens = 1;  // a text screen is shown: no clock page
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(state.m_nLcdLevel, 1);

    state.m_nActiveScreens = 0;
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(state.m_nLcdLevel, 2);
    EXPECT_EQ(state.m_nLcdItem, 8);
    EXPECT_EQ(state.m_nLcdPage, 0);
    // Cell 17 is the second cell of row 1, since 16 + 1 = 17. The glyph under the cursor is kept
    // separately and must match that cell.
    EXPECT_EQ(state.m_nLcdCursor, 17);
    EXPECT_EQ(state.m_nLcdCursorGlyph, state.m_lcd[17]);
    EXPECT_EQ(LcdRowText(state, 1), "  2026.03.02    ");
    EXPECT_EQ(state.m_bKeyHold, 1) << "OK leaves the long-press mode on";

    // Online, the entered values become the relay's clock as the panel keeps it; nothing is sent.
    hooks.bOnline = true;
    state.m_nLcdPage = 10;
    // The year is entered as two digits apart from the other fields: 2 and 7 make the 27 expected
    // below.
    state.m_lcdCellValue[20] = 2, state.m_lcdCellValue[21] = 7;
    // The order is weekday, hour, minute, month, day. Seconds are not entered, and the 30 expected
    // below equals what deviceClock already held.
    const int entry[5] = {5, 13, 45, 2, 31};  // the day is not limited to February's
    std::copy(entry, entry + 5, state.m_rtcEdit);
    panel.OnKey(PanelKey::Ok);
    const SimClockTime c = hooks.deviceClock;
    EXPECT_EQ((std::vector<int>{c.nYear, c.nMonth, c.nDay, c.nWeekday, c.nHour, c.nMinute, c.nSecond}),
              (std::vector<int>{27, 2, 31, 5, 13, 45, 30}));
    EXPECT_EQ(state.m_nLcdLevel, 1);
    EXPECT_EQ(state.m_nLcdPage, -1);
    EXPECT_EQ(state.m_lcdEdit[14], 0) << "the quick clock ends";
    EXPECT_TRUE(SentLetters().empty());
}

TEST_F(LcdPanelOkTest, SetReadsTheRelaysSettingsInOrderAndTheyLand) {
    hooks.bOnline = true;
    m_relay.SetReply("SR", "101301");
    m_relay.SetReply("SRM", "M1201301");
    m_relay.SetReply("XR", "23");
    m_relay.Update([](RelayState& s) { s.nStation = 1; });
    OpenMainListAt(8);
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(SentLetters(), (std::vector<std::string>{"IR", "SR", "SRM", "XR"}));
    // nStation starts at -1, so a 1 shows that the panel passed the relay's station on through
    // SetStationNo.
    EXPECT_EQ(hooks.nStation, 1);
    const int* s = program->m_sysSet;
    EXPECT_EQ((std::vector<int>(s, s + SYSSET_COUNT)), (std::vector<int>{1, 3, 0, 1, 1, 1, 2}));
    // The XR reply "23" is split: its 2 is the last value of m_sysSet above, and its 3 lands here.
    EXPECT_EQ(program->m_nXSettings, 3);
    const int* d = program->m_nDeviceSet;
    // These come from the SRM reply "M1201301": after the M it reads 1, 2, 0, 1, 30, 1, the fifth
    // value taking two decimal digits.
    EXPECT_EQ((std::vector<int>(d, d + 6)), (std::vector<int>{1, 2, 0, 1, 30, 1}));
    EXPECT_EQ(state.m_nLcdItem, 9);
    EXPECT_EQ(state.m_nLcdCursor, 14);
}

TEST_F(LcdPanelOkTest, ASilentSettingsReadSkipsOnlyItsOwnValues) {
    hooks.bOnline = true;
    m_relay.SetReply("SR", "101301");
    m_relay.SetReply("XR", "23");
    // Faults are used up one per request in the order queued, so the None entry lets IR through
    // and lines the next three up with the attempts at SR.
    m_relay.QueueFault({RelayFault::None});          // IR
    m_relay.QueueFaults(RelayFault::ErrorReply, 3);  // SR, all three attempts
    OpenMainListAt(8);
    panel.OnKey(PanelKey::Ok);
    const std::vector<std::string> sent = SentLetters();
    // Stops the test when too little was sent, because back() on an empty vector is undefined.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent.back(), "XR");
    EXPECT_EQ(program->m_sysSet[SYSSET_M_KEEP], 0) << "SR's values stay";
    // The SR reply set above would have made this 3, as in the test where the reads succeed.
    EXPECT_EQ(program->m_sysSet[SYSSET_REMOTE_IO], 1);
    EXPECT_EQ(program->m_sysSet[SYSSET_IO_NUMBER], 2) << "XR's land";
    EXPECT_EQ(program->m_sysSet[SYSSET_Z_SET], 1);
    EXPECT_EQ(state.m_nLcdCursor, 14) << "the page opens";
}

// Three silent attempts with the relay still answering its station: the exchange is only accepted,
// with nothing checked in the reply, so the read is made again and only its checked reply lands.
TEST_F(LcdPanelOkTest, AnAcceptedButUncheckedReadIsMadeAgainBeforeItsValuesAreUsed) {
    hooks.bOnline = true;
    m_relay.SetReply("SR", "101301");
    m_relay.QueueFault({RelayFault::None});       // IR
    m_relay.QueueFaults(RelayFault::Silence, 3);  // SR, then the station read finds the relay
    OpenMainListAt(8);
    panel.OnKey(PanelKey::Ok);
    const std::vector<std::string> sent = SentLetters();
    // The comparison is with the whole string, so an SRM request is not counted as SR.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "SR"), 4) << "three silent attempts and one more";
    EXPECT_EQ(program->m_sysSet[SYSSET_M_KEEP], 1);
    EXPECT_EQ(program->m_sysSet[SYSSET_REMOTE_IO], 3);
    EXPECT_EQ(program->m_sysSet[SYSSET_C_KEEP], 1);
}

TEST_F(LcdPanelOkTest, AnalogSetReadsFourOrEightChannelsByFirmware) {
    hooks.bOnline = true;
    m_relay.SetReply("AR2", "125-07");
    for (const char* pszFirmware : {"1.5", "2.0"}) {
        SCOPED_TRACE(pszFirmware);
        // The log and the progress list would otherwise still hold the first firmware's entries,
        // and the exact comparisons below would fail on the second pass.
        m_relay.ClearRequests();
        hooks.progress.clear();
        hooks.strFirmware = pszFirmware;
        const int nChannels = pszFirmware[0] == '1' ? 4 : 8;
        program->m_blockTables.Record(BlockTable::A, 6)[2] = 0x55;  // the read must rewrite it
        OpenMainListAt(10);
        panel.OnKey(PanelKey::Ok);
        std::vector<std::string> expected;
        for (int j = 1; j <= nChannels; ++j)
            expected.push_back("AR" + std::to_string(j));
        EXPECT_EQ(SentLetters(), expected);
        EXPECT_EQ(hooks.progress.size(), size_t(nChannels));
        const uint8_t* r2 = program->m_blockTables.Record(BlockTable::A, 2);
        // The reply "125-07" is stored as 1, then 25 as the BCD byte 0x25, the minus sign as 0x10,
        // and 07 as 0x07. Record 2 belongs to AR2, so records count from 1 like the channels.
        EXPECT_EQ((std::vector<int>(r2 + 1, r2 + 5)), (std::vector<int>{1, 0x25, 0x10, 0x07}));
        const uint8_t* r6 = program->m_blockTables.Record(BlockTable::A, 6);
        // With firmware 1.5 no AR6 is sent, yet the planted 0x55 must be gone there too: a channel
        // that is not read is also reset to these values.
        EXPECT_EQ((std::vector<int>(r6 + 1, r6 + 5)), (std::vector<int>{0, 0x10, 0, 0}));
        EXPECT_EQ(state.m_nLcdCursor, 11);
    }
}

TEST_F(LcdPanelOkTest, AFailedAnalogReadEndsBeforeThePageIsShown) {
    hooks.bOnline = true;
    // Lets AR1 and AR2 through, so the three error replies use up the attempts at AR3. Unlike the
    // SET page, which goes on past a failed read, this one must send no AR4.
    m_relay.QueueFaults(RelayFault::None, 2);
    m_relay.QueueFaults(RelayFault::ErrorReply, 3);
    OpenMainListAt(10);
    // Taken after the list is opened, so repaints from the setup do not count against the key
    // press.
    const int nRepaints = hooks.nRepaints;
    panel.OnKey(PanelKey::Ok);
    EXPECT_EQ(SentLetters().back(), "AR3");
    EXPECT_EQ(state.m_nLcdCursor, 160) << "the cursor stays on the main list";
    EXPECT_EQ(hooks.nRepaints, nRepaints);
}

}  // namespace
