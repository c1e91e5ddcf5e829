// Tests of what OK stores from the panel's menu pages and what it asks of the rest of the system: the
// password and its menu lock, the analog gains, the LCD language and its code page, the INITIAL choice,
// the data registers, the run/stop and clear questions, the clock and the summer-time rule, and the
// program write and read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "link/command_table.h"
#include "link/view_timer_ids.h"
#include "panel/lcd_panel.h"
#include "panel/lcd_rows.h"
#include "res/string_ids.h"

namespace {

// Every hook the actions call, with a log of the calls whose order counts.
struct ActionHooks : CPanelHooks {
    // Simulation and monitoring are both reported off, so the tests run the actions as on an idle
    // panel, and bOnline alone decides whether a relay is connected.
    bool Simulating() override { return false; }
    bool Monitoring() override { return false; }
    void SetViewTimer(int nId, int nMs) override {
        // The tests compare these texts whole, so the wording and spacing here are part of what
        // they expect, as in "set timer 6 400".
        log.push_back("set timer " + std::to_string(nId) + " " + std::to_string(nMs));
    }
    void KillViewTimer(int nId) override { log.push_back("kill timer " + std::to_string(nId)); }
    void RequestRepaint(bool) override {}
    // This is a count and not a flag, so a test can tell one mark from two as well as from none.
    void SetModified() override { ++nModified; }
    void SaveUndoState() override {}
    SimClockTime PcClock() override { return {}; }
    bool Online() override { return bOnline; }
    std::string FirmwareText() override { return "3.2"; }
    SimClockTime DeviceClock() override { return clock; }
    void SetDeviceClock(const SimClockTime& c) override { clock = c; }
    void SetStationNo(int n) override { nStation = n; }
    int StationNo() override { return nStation; }
    bool Transact(std::span<const uint8_t> request, int nIndex) override {
        // Bytes 5 and 6 of a request hold the two command letters, so a clear is logged as
        // "transact 4 CL". The request must be at least 7 bytes long for this range to be valid.
        log.push_back("transact " + std::to_string(nIndex) + " " +
                      std::string(request.begin() + 5, request.begin() + 7));
        return true;
    }
    // Every read fails, so only a write that carries nothing the relay reported goes out.
    int TransactForReply(std::span<const uint8_t> request, int, std::span<uint8_t>) override {
        log.push_back("ask " + std::string(request.begin() + 5, request.begin() + 7));
        // The span only borrows the caller's bytes, so they are copied for checks made after the
        // action has returned. Each call replaces the copy, which leaves the last request of an
        // action here.
        lastRequest.assign(request.begin(), request.end());
        return 0;
    }
    bool ReadDeviceClock() override {
        // The call is logged whether or not it succeeds, so a test can see that a failed read was
        // tried and that no write followed it.
        log.push_back("read clock");
        return bClockReads;
    }
    void WriteDeviceClock() override { log.push_back("write clock"); }
    SummerTimeSettings SummerTime() override { return summer; }
    void SetSummerTime(int nMode, const int (&rule)[5]) override {
        // The mode and the five numbers are taken over as they come. Keeping the old dates under a
        // preset is therefore left to the caller, and the summer-time test checks that it does so.
        summer.nMode = nMode;
        std::copy(std::begin(rule), std::end(rule), summer.rule);
    }
    void WriteProgram() override { log.push_back("write program"); }
    void ReadProgram() override { log.push_back("read program"); }
    void Run() override {
        log.push_back("run");
        // The main list names the opposite of this flag, STOP while it is 1 and RUN while it is 0.
        // The hook has to change it during the call, or the list drawn afterwards would still
        // offer the old action.
        pState->m_bLcdRun = 1;
    }
    void Stop() override {
        log.push_back("stop");
        pState->m_bLcdRun = 0;
    }
    void ClearEditorMarks() override { log.push_back("clear marks"); }
    void ShowMessage(unsigned nId) override { log.push_back("message " + std::to_string(nId)); }

    // Run and Stop write through this pointer without a check, so it must be set before either is
    // called. The fixture does that in SetUp.
    LcdPanelState* pState = nullptr;
    bool bOnline = false, bClockReads = true;
    int nModified = 0;
    int nStation = 1;
    // The order is weekday, hour, minute, second, year, month, day. The 45 seconds matter to the
    // clock test, which expects them to survive an entry that has no seconds.
    SimClockTime clock{3, 10, 20, 45, 25, 6, 5};  // Wednesday 10:20:45, 5 June 25
    SummerTimeSettings summer;
    std::vector<std::string> log;
    std::vector<uint8_t> lastRequest;
};

// The fixture ties one panel to a real program and state and to the logging hooks. Google Test
// builds a new one for each test, but the cases looped over inside a test share it, so each loop
// resets what an earlier case may have left behind.
class MenuActionsTest : public ::testing::Test {
protected:
    void SetUp() override { hooks.pState = &state; }
    // The menu on item nItem, entering values with the cursor on nCursor.
    void EnterValues(int nItem, int nCursor) {
        // Level 2 with page 10 is the state in which OK takes the entered values. The actions go
        // back to page 0 once they have dealt with them, so a test calls this again before each
        // further entry.
        state.m_nLcdLevel = 2;
        state.m_nLcdItem = nItem;
        state.m_nLcdPage = 10;
        state.m_nLcdCursor = nCursor;
    }
    void SetCellValues(int nFirst, std::initializer_list<int> values) {
        std::copy(values.begin(), values.end(), state.m_lcdCellValue + nFirst);
    }
    void ExpectMainListAtLine(int nLine) {
        EXPECT_EQ(state.m_nLcdItem, 0);
        EXPECT_EQ(state.m_nLcdCursor, 16 * nLine);
        EXPECT_EQ(state.m_nLcdCursorGlyph, LCD_GLYPH_ARROW);
        EXPECT_EQ(LcdRowText(state, 0), " LADDER         ");
    }

    std::unique_ptr<ProgramData> program = std::make_unique<ProgramData>();
    ElemState elems{};
    LcdPanelState state;
    ActionHooks hooks;
    // The panel keeps to the end of the members because its initializer uses the four above it and
    // dereferences program. Members are built in the order they are declared, so moving it up
    // would use them before they exist.
    CLcdPanel panel{state, *program, elems, hooks};
};

// Each case enters four digits and presses OK, either on the ordinary password page or on the menu
// lock. The same correct password removes the stored one on the first and only opens the menu on
// the second. Both 0000 and FFFF count as no password and are stored as 0.
TEST_F(MenuActionsTest, PasswordEntryStoresRemovesOrKeepsThePasswordAndTheLockOpensTheMenu) {
    struct Case {
        const char* pszWhat;
        int nStored;
        int bMenuLock;
        int digits[4];
        int nAfter;
        LcdGlyph nCursorGlyph;  // 0: not looked at
        bool bMenuOpened;
    };
    const Case cases[] = {
        {"with none, FFFF leaves none", 0, 0, {15, 15, 15, 15}, 0, LCD_GLYPH_PASSWORD_NONE, false},
        {"with none, 0000 leaves none", 0, 0, {0, 0, 0, 0}, 0, LCD_GLYPH_PASSWORD_NONE, false},
        {"with none, 1234 becomes the password", 0, 0, {1, 2, 3, 4}, 0x1234, LCD_GLYPH_PASSWORD_SET, false},
        {"the stored password removes it", 0x1234, 0, {1, 2, 3, 4}, 0, LCD_GLYPH_PASSWORD_NONE, false},
        {"another one keeps it", 0x1234, 0, {1, 2, 3, 5}, 0x1234, LCD_GLYPH_PASSWORD_SET, false},
        {"on the menu lock the stored one opens the main list and stays",
         0x1234,
         1,
         {1, 2, 3, 4},
         0x1234,
         0,
         true},
        {"on the menu lock another one keeps the lock",
         0x1234,
         1,
         {1, 2, 3, 5},
         0x1234,
         LCD_GLYPH_PASSWORD_SET,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        program->m_nProgramPassword = c.nStored;
        hooks.nModified = 0;
        EnterValues(12, 39);
        // A top line other than 0 is set so that the check for 0 after the lock opens proves that
        // the list was scrolled back.
        state.m_nLcdTopLine = 2;
        state.m_bLcdPasswordEntry = c.bMenuLock;
        // The digits lie in cells 4 to 7, highest first, and each becomes one hex digit of the
        // password: 1, 2, 3, 4 gives 0x1234, not the decimal 1234.
        SetCellValues(4, {c.digits[0], c.digits[1], c.digits[2], c.digits[3]});
        panel.ApplyLcdPassword();
        EXPECT_EQ(program->m_nProgramPassword, c.nAfter);
        EXPECT_EQ(hooks.nModified, c.nAfter != c.nStored ? 1 : 0) << "only a changed password marks";
        EXPECT_EQ(state.m_nLcdPage, 0);
        // The digits are cleared after a right and a wrong entry alike, so they do not stay in the
        // cells for the next one.
        EXPECT_EQ(std::vector<int>(state.m_lcdCellValue + 4, state.m_lcdCellValue + 8),
                  std::vector<int>(4, 0));
        // The case that opens the menu gives 0 here because its cursor becomes the list's arrow,
        // which ExpectMainListAtLine checks.
        if (c.nCursorGlyph) {
            EXPECT_EQ(state.m_nLcdCursorGlyph, c.nCursorGlyph);
        }
        if (c.bMenuOpened) {
            EXPECT_EQ(state.m_bLcdPasswordEntry, 0);
            EXPECT_EQ(state.m_nLcdLevel, 2);
            EXPECT_EQ(state.m_nLcdTopLine, 0);
            ExpectMainListAtLine(0);
        } else {
            EXPECT_EQ(state.m_nLcdItem, 12);
        }
    }

    // Out of value entry OK stores nothing.
    program->m_nProgramPassword = 0;
    EnterValues(12, 39);
    // The digits are the same as in the case that stores 0x1234; only the page differs. The
    // password stays 0 because page 0 means that no entry is open.
    state.m_nLcdPage = 0;
    SetCellValues(4, {1, 2, 3, 4});
    panel.ApplyLcdPassword();
    EXPECT_EQ(program->m_nProgramPassword, 0);
}

// A record: gain hundreds in byte 1, tens and units in byte 2, the offset's sign in the high nibble of
// byte 3 (1 negative) beside a low nibble of its own, and the offset's two digits in byte 4.
TEST_F(MenuActionsTest, AnalogSetStoresThePairShownAndKeepsTheFirstGainAboveZero) {
    struct Case {
        const char* pszWhat;
        int nPairSlot;  // -1: none set, A01/A02
        int nFirst;
    };
    const Case cases[] = {{"no slot set selects A01 and A02", -1, 1}, {"slot 11 selects A05 and A06", 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The slot flags outlive a case, so they are cleared before the one under test is set.
        // With none set the action falls back to A01 and A02.
        std::fill(state.m_lcdEdit + 10, state.m_lcdEdit + 13, 0);
        if (c.nPairSlot >= 0)
            state.m_lcdEdit[10 + c.nPairSlot] = 1;
        uint8_t* a = program->m_blockTables.Record(BlockTable::A, c.nFirst);
        uint8_t* b = program->m_blockTables.Record(BlockTable::A, c.nFirst + 1);
        // The two low nibbles differ so that the test sees them kept while the sign beside them
        // changes: 0x0A with a negative offset becomes 0x1A, and 0x1B with a positive one becomes
        // 0x0B.
        a[3] = 0x0A;
        b[3] = 0x1B;
        EnterValues(11, 11);
        SetCellValues(11, {0, 0, 0});
        // The first cell is the sign and runs opposite to the record: 0 in the cell is negative
        // and is stored as nibble 1, while 1 is positive and is stored as nibble 0. The digits 4
        // and 5 are packed into one byte, 0x45.
        SetCellValues(27, {0, 4, 5});  // negative, 45
        SetCellValues(43, {0, 0, 0});
        SetCellValues(59, {1, 0, 7});  // positive, 07
        panel.ApplyLcdAnalogSet();
        EXPECT_EQ(std::vector<int>(a + 1, a + 5), (std::vector<int>{0x00, 0x01, 0x1A, 0x45}));
        EXPECT_EQ(std::vector<int>(b + 1, b + 5), (std::vector<int>{0x00, 0x00, 0x0B, 0x07}));
        EXPECT_EQ(state.m_nLcdPage, 0);
    }
    // There is one mark for each case, although each case writes two records.
    EXPECT_EQ(hooks.nModified, 2);
}

TEST_F(MenuActionsTest, LanguageLineSetsTheLanguageAndOnlyRussianAndTurkishTheCodePage) {
    struct Case {
        const char* pszWhat;
        int nLine;
        int nExtBefore;
        int nLanguage;
        int nExt;
    };
    const Case cases[] = {
        {"line 8 is Russian, the Cyrillic code page", 8, 1, 9, 0},
        {"line 9 is Turkish, its own code page", 9, 0, 10, 1},
        {"English leaves the code page", 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        program->m_nLcdLanguageExt = c.nExtBefore;
        state.m_nLcdCursor = 16 * c.nLine;
        panel.ApplyLcdLanguage();
        EXPECT_EQ(program->m_nLcdLanguage, c.nLanguage);
        EXPECT_EQ(program->m_nLcdLanguageExt, c.nExt);
    }
    EXPECT_EQ(hooks.nModified, 3);
}

// An OK that confirms the settings as they are changes nothing a save writes, so the program stays
// unmarked; the same page with one value changed marks it.
TEST_F(MenuActionsTest, SettingsConfirmedUnchangedLeaveTheProgramUnmarked) {
    struct Case {
        const char* pszWhat;
        std::function<void(bool bChange)> enter;
        std::function<void()> apply;
    };
    // Each row pairs a function that fills the page, with or without one changed value, with the
    // action that OK runs. The entries capture the fixture, so they work on the same program and
    // panel.
    const Case cases[] = {
        {"SET, the station",
         [this](bool bChange) {
             EnterValues(9, 14);
             state.m_lcdEdit[13] = 1;
             // The hooks start with station 1, so 01 confirms it and 02 changes it.
             SetCellValues(13, {0, bChange ? 2 : 1});
             // The other three values of the sub-page are copied from the program, so the station
             // is the only thing that can differ.
             state.m_lcdCellValue[30] = program->m_sysSet[1];
             state.m_lcdCellValue[46] = program->m_sysSet[2];
             state.m_lcdCellValue[62] = program->m_sysSet[3];
         },
         [this] { panel.ApplyLcdSetPage(); }},
        {"LANGUAGE, the line of the language",
         [this](bool bChange) { state.m_nLcdCursor = 16 * (bChange ? 1 : 0); },
         [this] { panel.ApplyLcdLanguage(); }},
        {"ANALOG SET, A01's gain",
         [this](bool bChange) {
             // OK writes both records of the pair, so both must already match the cells. Otherwise
             // A02 would mark the program even in the unchanged run.
             for (int n : {1, 2}) {
                 uint8_t* a = program->m_blockTables.Record(BlockTable::A, n);
                 a[1] = 0x01, a[2] = 0x00, a[3] = 0x00, a[4] = 0x00;  // gain 100, offset +00
             }
             std::fill(state.m_lcdEdit + 10, state.m_lcdEdit + 13, 0);
             EnterValues(11, 11);
             // The gain is 100 or 101. A gain of 000 would not do here, since the action raises it
             // to 001 and so changes the record by itself.
             SetCellValues(11, {1, 0, bChange ? 1 : 0});
             SetCellValues(27, {1, 0, 0});
             SetCellValues(43, {1, 0, 0});
             SetCellValues(59, {1, 0, 0});
         },
         [this] { panel.ApplyLcdAnalogSet(); }},
    };
    for (const Case& c : cases) {
        // The unchanged run has to come first. The changed run stores its value, and for the
        // station and the language that value would then no longer match what the unchanged run
        // enters.
        for (const bool bChange : {false, true}) {
            SCOPED_TRACE(std::string(c.pszWhat) + (bChange ? " changed" : " as it was"));
            hooks.nModified = 0;
            c.enter(bChange);
            c.apply();
            EXPECT_EQ(hooks.nModified, bChange ? 1 : 0);
        }
    }
}

TEST_F(MenuActionsTest, InitialKeepsTheChoiceAndReturnsToItsLine) {
    const struct {
        int nCursor;
        int nChoice;
    } cases[] = {{32, 1}, {48, 0}};
    for (const auto& c : cases) {
        state.m_nLcdLevel = 2;
        state.m_nLcdItem = 14;
        state.m_nLcdCursor = c.nCursor;
        panel.ApplyLcdInitial();
        EXPECT_EQ(state.m_lcdEdit[9], c.nChoice) << c.nCursor;
        ExpectMainListAtLine(13);
    }
    EXPECT_EQ(hooks.nModified, 0);
}

// A register's line of the list: "DR", two hex digits, the sign in column 5, then five digits or a
// reference (kind letters in columns 6-7, number in 8-9). Register n lies on line n - 1.
TEST_F(MenuActionsTest, DataRegisterLineIsStoredAsItsConstantOrReference) {
    struct Case {
        const char* pszWhat;
        const char* pszLine;
        int bSigned;
        int nRegister;  // 0: nothing may change
        uint8_t bytes[3];
    };
    // A constant is packed two digits to a byte behind its sign nibble, so -12345 becomes 11 23
    // 45. A reference has its kind in the high nibble of the first byte, here 2 for V, 4 for T and
    // 7 for AQ, and its number in the second byte as hex, so T1F becomes 40 1F 00.
    const Case cases[] = {
        {"five digits", "DR05  12345", 0, 5, {0x01, 0x23, 0x45}},
        {"signed, the minus sign makes it negative", "DR05 -12345", 1, 5, {0x11, 0x23, 0x45}},
        {"unsigned, the sign cell is ignored", "DR05 -12345", 0, 5, {0x01, 0x23, 0x45}},
        {"a one-letter reference", "DR05   T1F", 0, 5, {0x40, 0x1F, 0x00}},
        {"a two-letter reference", "DR0A  AQ03", 0, 10, {0x70, 0x03, 0x00}},
        {"register F0, the last", "DRF0   V0C", 0, 240, {0x20, 0x0C, 0x00}},
        {"a number no register has", "DRFF  12345", 0, 0, {}},
        {"letters of no kind", "DR05   X05", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The whole register table is copied, so a rejected line is shown to have changed no
        // register at all, not just the one it was drawn on.
        const std::vector<uint8_t> before(program->m_blockTables.m_DR, std::end(program->m_blockTables.m_DR));
        hooks.nModified = 0;
        // This setting decides whether the minus sign counts. It is written for each case because
        // it would otherwise carry over from the one before.
        program->m_nDeviceSet[5] = c.bSigned;
        const int nLine = c.nRegister ? c.nRegister - 1 : 4;
        LcdGlyph* line = state.m_lcd + 16 * nLine;
        // The texts are shorter than 16 cells, so the rest of the line is blanked first.
        std::fill(line, line + 16, LCD_GLYPH_BLANK);
        for (int i = 0; c.pszLine[i]; ++i)
            line[i] = CharToGlyph(c.pszLine[i]);
        // The cursor blinks on the last digit: the cell shows the block, the digit is kept aside.
        state.m_nRegisterTopLine = nLine;
        // Column 9 holds the 4 of 12345 or the F of T1F. The expected bytes come out only if the
        // action reads the kept glyph in place of the block shown in the cell.
        state.m_nLcdCursor = 16 * nLine + 9;
        state.m_nLcdCursorGlyph = line[9];
        line[9] = LCD_GLYPH_CURSOR;
        state.m_nLcdPage = 1;
        *RegisterEditedMark(state) = 1;  // the user changed the row
        panel.ApplyLcdDataRegister();
        EXPECT_EQ(state.m_nLcdPage, 0);
        if (c.nRegister == 0) {
            EXPECT_EQ(
                std::vector<uint8_t>(program->m_blockTables.m_DR, std::end(program->m_blockTables.m_DR)),
                before);
            EXPECT_EQ(hooks.nModified, 0);
            continue;
        }
        // Records count from 1, and the value starts at byte 1, so byte 0 is left out of the
        // comparison.
        const uint8_t* r = program->m_blockTables.Record(BlockTable::DR, c.nRegister);
        EXPECT_EQ(std::vector<uint8_t>(r + 1, r + 4), std::vector<uint8_t>(c.bytes, c.bytes + 3));
        EXPECT_EQ(hooks.nModified, 1);
    }
}

// OK stores a row only once the user changed it, and counts the program as changed only when the
// record did: a row the running list filled with a value, or one stored as it was, changes nothing.
TEST_F(MenuActionsTest, DataRegisterOkStoresOnlyAnEditThatChangesTheRecord) {
    uint8_t* r = program->m_blockTables.Record(BlockTable::DR, 1);
    r[1] = 0x40, r[2] = 0x02, r[3] = 0x00;  // T02
    // This draws one row from its text, presses OK and returns the three value bytes of DR01 as
    // they are afterwards.
    auto ok = [&](const char* pszLine, int nPage, int bEdited) {
        std::fill(state.m_lcd, state.m_lcd + 16, LCD_GLYPH_BLANK);
        for (int i = 0; pszLine[i]; ++i)
            state.m_lcd[i] = CharToGlyph(pszLine[i]);
        state.m_nRegisterTopLine = 0;
        state.m_nLcdCursor = 6;
        // The cell and the kept glyph are the same here, as in the phase of the blink that shows
        // the character itself.
        state.m_nLcdCursorGlyph = state.m_lcd[6];
        state.m_nLcdPage = nPage;
        *RegisterEditedMark(state) = bEdited;
        // The count starts again with each call, so a check of it below speaks for the latest
        // call.
        hooks.nModified = 0;
        panel.ApplyLcdDataRegister();
        EXPECT_EQ(state.m_nLcdPage, 0);
        return std::vector<uint8_t>(r + 1, r + 4);
    };
    const std::vector<uint8_t> t02{0x40, 0x02, 0x00};
    EXPECT_EQ(ok("DR01= 00010", 0, 1), t02) << "the list's running value, no edit open";
    // The row reads as the constant 10, which would replace T02 with 00 00 10 if the edited mark
    // were not looked at.
    EXPECT_EQ(ok("DR01= 00010", 1, 0), t02) << "an edit opened and not changed";
    EXPECT_EQ(hooks.nModified, 0);
    EXPECT_EQ(ok("DR01=  T02", 1, 1), t02) << "edited back to what it was";
    EXPECT_EQ(hooks.nModified, 0);
    EXPECT_EQ(ok("DR01=  V01", 1, 1), (std::vector<uint8_t>{0x20, 0x01, 0x00}));
    EXPECT_EQ(hooks.nModified, 1);
}

// The same cells mean different things on each sub-page, and m_lcdEdit[13] says which of the three
// is shown. The three parts run on one program, so each also shows that the values stored before
// it stay.
TEST_F(MenuActionsTest, SetPageStoresEachSubPagesValuesWhereTheyBelong) {
    EnterValues(9, 14);
    state.m_lcdEdit[13] = 1;
    // The station's digits are in cells 13 and 14, tens first, so 4 and 2 give station 42.
    SetCellValues(13, {4, 2});
    state.m_lcdCellValue[30] = 1, state.m_lcdCellValue[46] = 2, state.m_lcdCellValue[62] = 3;
    panel.ApplyLcdSetPage();
    EXPECT_EQ(hooks.nStation, 42);
    EXPECT_EQ(std::vector<int>(program->m_sysSet, program->m_sysSet + 7),
              (std::vector<int>{0, 1, 2, 3, 0, 1, 0}));
    EXPECT_EQ(state.m_nLcdPage, 0);

    EnterValues(9, 14);
    state.m_lcdEdit[13] = 2;
    // Cell 14 goes to m_sysSet[6] and cell 30 to m_sysSet[5]; the other two set indices 0 and 4.
    // Indices 1 to 3 keep what sub-page 1 stored.
    state.m_lcdCellValue[14] = 6, state.m_lcdCellValue[30] = 0, state.m_lcdCellValue[46] = 1;
    state.m_lcdCellValue[62] = 1;
    panel.ApplyLcdSetPage();
    // I/O NUMBER, I/O ALARM, C KEEP and Z SET.
    EXPECT_EQ(std::vector<int>(program->m_sysSet, program->m_sysSet + 7),
              (std::vector<int>{1, 1, 2, 3, 1, 0, 6}));

    EnterValues(9, 30);
    state.m_lcdEdit[13] = 3;
    // Cells 13, 14 and 30 go to m_nDeviceSet[0], [1] and [5]. The last is the setting that decides
    // whether a data register's sign counts.
    state.m_lcdCellValue[13] = 5, state.m_lcdCellValue[14] = 7, state.m_lcdCellValue[30] = 1;
    panel.ApplyLcdSetPage();
    EXPECT_EQ(std::vector<int>(program->m_nDeviceSet, program->m_nDeviceSet + 6),
              (std::vector<int>{5, 7, 0, 0, 0, 1}));
    // Cells 13 and 14 held 5 and 7 on this sub-page, so a station of 57 here would mean that they
    // were taken for the station's digits.
    EXPECT_EQ(hooks.nStation, 42);
    EXPECT_EQ(hooks.nModified, 3);
    EXPECT_TRUE(hooks.log.empty());  // offline nothing goes out
}

// The relay is asked for its settings first and then gets the one write of the edited cell: the
// station entered on sub-page 1 as two digits in bytes 7-8, and SWM on sub-page 3 wherever the cursor is.
TEST_F(MenuActionsTest, SetPageOnlineSendsTheWriteOfTheEditedCell) {
    hooks.bOnline = true;
    EnterValues(9, 14);
    state.m_lcdEdit[13] = 1;
    SetCellValues(13, {4, 2});
    panel.ApplyLcdSetPage();
    // The three reads fail in these hooks, and the write still follows them, because the edited
    // cell supplies all that it carries.
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"ask IR", "ask SR", "ask XR", "ask IW"}));
    // An ASSERT is used because the next line reads bytes 7 and 8, which a shorter request would
    // not have.
    ASSERT_GE(hooks.lastRequest.size(), 9u);
    EXPECT_EQ(std::string(hooks.lastRequest.begin() + 7, hooks.lastRequest.begin() + 9), "42");

    hooks.log.clear();
    // Cell 62 is nowhere near the cells filled in on this sub-page, and the write sent is still
    // SWM: S and W in bytes 5 and 6, M in byte 7.
    EnterValues(9, 62);
    state.m_lcdEdit[13] = 3;
    panel.ApplyLcdSetPage();
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"ask IR", "ask SR", "ask XR", "ask SW"}));
    ASSERT_GE(hooks.lastRequest.size(), 8u);
    EXPECT_EQ(hooks.lastRequest[7], 'M');
}

// YES is cell 32 and NO is cell 48. What YES does depends on m_bLcdRun at that moment, so the same
// answer starts a stopped program and stops a running one.
TEST_F(MenuActionsTest, RunStopAnswerStartsOrStopsOnYesOnlyAndShowsTheNewList) {
    struct Case {
        const char* pszWhat;
        int bRunning;
        int nCursor;
        std::vector<std::string> calls;
        const char* pszLine3;
    };
    const Case cases[] = {
        {"YES while stopped runs", 0, 32, {"run"}, " STOP           "},
        {"YES while running stops", 1, 32, {"stop"}, " RUN            "},
        {"NO starts nothing", 0, 48, {}, " RUN            "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        hooks.log.clear();
        state.m_bLcdRun = c.bRunning;
        state.m_nLcdLevel = 2;
        state.m_nLcdItem = 4;
        state.m_nLcdCursor = c.nCursor;
        panel.ApplyLcdRunStop();
        EXPECT_EQ(hooks.log, c.calls);
        EXPECT_EQ(state.m_nLcdItem, 0);
        EXPECT_EQ(state.m_nLcdCursor, 48);
        EXPECT_EQ(state.m_nLcdCursorGlyph, LCD_GLYPH_ARROW);
        EXPECT_EQ(LcdRowText(state, 3), c.pszLine3);
    }
}

TEST_F(MenuActionsTest, ClearProgramOnYesEmptiesTheProgramAndTheRelaysOnlyWhenConnected) {
    struct Case {
        const char* pszWhat;
        bool bOnline;
        int nCursor;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"YES offline clears here only", false, 32, {"clear marks"}},
        {"YES online sends CL too", true, 32, {"clear marks", "transact 4 CL"}},
        {"NO online clears nothing", true, 48, {}},
    };
    // A newly built program serves as the pattern for an empty timer table.
    const ProgramData fresh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        hooks.log.clear();
        hooks.nModified = 0;
        hooks.bOnline = c.bOnline;
        // The text is exactly 16 characters, and the terminating zero is not copied. A hex escape
        // takes in every hex digit that follows it, so "\x07Q01" works only because Q is not one.
        const char line[] = "I01-i02-D03\x03\x07Q01";
        std::copy(line, line + 16, program->m_lines + 32);
        program->m_links[16 * 3 + 2] = LINK_MARKER;
        program->m_blockTables.Record(BlockTable::T, 1)[1] = 0x23;
        program->m_nProgramPassword = 0x1234;
        program->m_rowFlags[0] = 1;
        program->m_runState.m_cellConducts[2][1] = 1;
        // Cleared power cells read 1 and 1, so they are set to 0 here to make the reset visible.
        program->m_runState.m_cellPower[2][1] = {0, 0};
        const bool bYes = c.nCursor == 32;
        state.m_nLcdLevel = 2;
        state.m_nLcdItem = 6;
        state.m_nLcdCursor = c.nCursor;
        panel.ApplyLcdClearProgram();

        // The order counts as well: the editor's marks are cleared before CL goes to the relay.
        EXPECT_EQ(hooks.log, c.calls);
        ExpectMainListAtLine(5);
        EXPECT_EQ(program->m_rowFlags[0], 1);  // the comment rows stay
        if (!bYes) {
            EXPECT_EQ(program->m_lines[32], 'I');
            EXPECT_EQ(program->m_nProgramPassword, 0x1234);
            EXPECT_EQ(hooks.nModified, 0);
            continue;
        }
        std::vector<uint8_t> blankLine(16, ' ');
        // An empty line is not 16 spaces: columns 3, 7 and 11 hold the links between the cells and
        // are 0 when there is none.
        blankLine[3] = blankLine[7] = blankLine[11] = 0;
        EXPECT_EQ(std::vector<uint8_t>(program->m_lines + 32, program->m_lines + 48), blankLine);
        // A link marker that was left behind would make the count of zero bytes fall short.
        EXPECT_EQ(std::count(program->m_links, std::end(program->m_links), 0), PROG_LINES_BYTES);
        EXPECT_TRUE(std::equal(program->m_blockTables.m_T, std::end(program->m_blockTables.m_T),
                               fresh.m_blockTables.m_T));
        EXPECT_EQ(program->m_nProgramPassword, 0);
        EXPECT_EQ(program->m_runState.m_cellConducts[2][1], 0);
        EXPECT_EQ(program->m_runState.m_cellPower[2][1].m_nCurrent, 1);
        EXPECT_EQ(program->m_runState.m_cellPower[2][1].m_nPrevious, 1);
        EXPECT_EQ(hooks.nModified, 1);
    }
}

TEST_F(MenuActionsTest, ClearProgQuestionBlanksItsLinesAndAsks) {
    // The screen is filled with X first, so cells the page does not draw can be told from cells it
    // blanks.
    std::fill(std::begin(state.m_lcd), std::end(state.m_lcd), CharToGlyph('X'));
    panel.OpenLcdClearProgPage();
    EXPECT_EQ(LcdRowText(state, 0).substr(0, 11), "CLEAR PROG.");
    EXPECT_EQ(LcdRowText(state, 2).find("YES") != std::string::npos, true);
    EXPECT_EQ(LcdRowText(state, 3).find("NO") != std::string::npos, true);
    for (int nLine = 4; nLine < 12; ++nLine)
        EXPECT_EQ(LcdRowText(state, nLine), std::string(16, ' ')) << nLine;
    EXPECT_EQ(state.m_lcd[192], CharToGlyph('X'));
}

// The year has two digits: 24 and 0 are leap years and give February 29 days, while 23 gives 28.
// Only the upper end is limited, so a day of 0 stays 0.
TEST_F(MenuActionsTest, ClampRtcDayLimitsTheDayToItsMonth) {
    const struct {
        int nYear, nMonth, nDay, nClamped;
    } cases[] = {
        {24, 1, 31, 31}, {24, 4, 31, 30},  {24, 2, 30, 29}, {23, 2, 30, 28}, {0, 2, 29, 29},
        {24, 1, 45, 31}, {24, 12, 32, 31}, {24, 6, 35, 30}, {24, 2, 0, 0},   {24, 3, 15, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLcdPanel::ClampRtcDay(c.nYear, c.nMonth, c.nDay), c.nClamped)
            << c.nYear << "-" << c.nMonth << "-" << c.nDay;
}

TEST_F(MenuActionsTest, RtcSetWritesTheEnteredClockOnlyToAConnectedRelay) {
    struct Case {
        const char* pszWhat;
        bool bOnline;
        int nPage;
        bool bWritten;
    };
    const Case cases[] = {
        {"online entering values", true, 10, true},
        {"offline the entry stays open", false, 10, false},
        {"online with no entry", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        hooks.log.clear();
        hooks.bOnline = c.bOnline;
        // The clock is set again for each case, since the first one overwrites it and the later
        // ones check that it is untouched.
        hooks.clock = {3, 10, 20, 45, 25, 6, 5};
        EnterValues(10, 33);
        state.m_nLcdPage = c.nPage;
        const int edit[5] = {1, 7, 8, 4, 31};  // Monday 07:08, 31 April
        std::copy(edit, edit + 5, state.m_rtcEdit);
        // The year is not part of m_rtcEdit. It is read from cells 20 and 21, so 2 and 6 give 26.
        SetCellValues(20, {2, 6});
        panel.ApplyLcdRtcSet();
        if (!c.bWritten) {
            EXPECT_TRUE(hooks.log.empty());
            EXPECT_EQ(state.m_nLcdPage, c.nPage);
            EXPECT_EQ(hooks.clock.nMinute, 20);
            continue;
        }
        EXPECT_EQ(hooks.log, std::vector<std::string>{"write clock"});
        const SimClockTime& k = hooks.clock;
        // The seconds are still the 45 of the clock before the entry, and 31 April has become the
        // 30th.
        EXPECT_EQ((std::vector<int>{k.nYear, k.nMonth, k.nDay, k.nWeekday, k.nHour, k.nMinute, k.nSecond}),
                  (std::vector<int>{26, 4, 30, 1, 7, 8, 45}));
        // The limited day is put back into the entry as well, so the page shows what was sent.
        EXPECT_EQ(state.m_rtcEdit[4], 30);
        EXPECT_EQ(state.m_nLcdPage, 0);
        EXPECT_EQ(state.m_nLcdCursor, 64);
        EXPECT_EQ(state.m_nLcdCursorGlyph, state.m_lcd[64]);
    }
}

// The rule is kept in the hooks in all four cases. Sending it needs a connected relay and a clock
// read that succeeded just before the write.
TEST_F(MenuActionsTest, SummerTimeKeepsTheRuleAndSendsItOnlyAfterAFreshClockRead) {
    struct Case {
        const char* pszWhat;
        bool bOnline;
        bool bClockReads;
        int nRule;
        std::vector<std::string> calls;
        int rule[5];  // the user rule's dates afterwards
    };
    const Case cases[] = {
        {"the user rule online: read, then write",
         true,
         true,
         3,
         {"read clock", "write clock"},
         {3, 28, 2, 10, 31}},
        {"a failed read sends nothing", true, false, 3, {"read clock"}, {3, 28, 2, 10, 31}},
        {"offline the rule is kept here only", false, true, 3, {}, {3, 28, 2, 10, 31}},
        {"a preset keeps the user rule's dates",
         true,
         true,
         1,
         {"read clock", "write clock"},
         {4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        hooks.log.clear();
        hooks.bOnline = c.bOnline;
        hooks.bClockReads = c.bClockReads;
        hooks.summer = {};
        // These dates differ from those in the cells, so the preset case shows that the entered
        // ones are ignored and the user's own are kept.
        const int stored[5] = {4, 5, 6, 7, 8};
        std::copy(stored, stored + 5, hooks.summer.rule);
        EnterValues(10, 41);
        // Rule 3 is the user rule, which takes its dates from the cells below. Rule 1 is a preset,
        // for which only the mode changes.
        state.m_lcdCellValue[16] = c.nRule;
        // Each number is two digits, tens first. They are stored in the order summer month, summer
        // day, switch hour, winter month, winter day, which gives 3, 28, 2, 10, 31.
        SetCellValues(41, {0, 3});  // summer month
        SetCellValues(46, {2, 8});  // summer day
        SetCellValues(30, {0, 2});  // switch hour
        SetCellValues(57, {1, 0});  // winter month
        SetCellValues(62, {3, 1});  // winter day
        panel.ApplyLcdSummerTime();
        EXPECT_EQ(hooks.log, c.calls);
        EXPECT_EQ(hooks.summer.nMode, c.nRule);
        EXPECT_EQ(std::vector<int>(hooks.summer.rule, hooks.summer.rule + 5),
                  std::vector<int>(c.rule, c.rule + 5));
        EXPECT_EQ(state.m_nLcdPage, 0);
        EXPECT_EQ(state.m_nLcdCursor, 64);
    }
}

TEST_F(MenuActionsTest, WriteAndReadRunOnlineWithThePollHeldAndOtherwiseTellTheUser) {
    struct Case {
        const char* pszWhat;
        bool bWrite;
        bool bOnline;
        std::vector<std::string> calls;
    };
    const std::string strNoRelay = "message " + std::to_string(res::IDS_WRITE_NO_RELAY);
    // A write stops timer 6 before it starts and sets it again to 400 ms when it is done, so the
    // poll cannot come in between. A read makes no timer calls.
    const Case cases[] = {
        {"WRITE online holds the poll", true, true, {"kill timer 6", "write program", "set timer 6 400"}},
        {"WRITE offline", true, false, {strNoRelay}},
        {"READ online leaves the poll", false, true, {"read program"}},
        {"READ offline", false, false, {strNoRelay}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        hooks.log.clear();
        hooks.bOnline = c.bOnline;
        state.m_nLcdLevel = 2;
        state.m_nLcdItem = c.bWrite ? 7 : 8;
        if (c.bWrite)
            panel.LcdMenuWrite();
        else
            panel.LcdMenuRead();
        EXPECT_EQ(hooks.log, c.calls);
        ExpectMainListAtLine(c.bWrite ? 6 : 7);
    }
}

}  // namespace
