// Tests of every field the front panel edits while the program runs, the PARAMETER page and the set
// values of a running text screen, as the user edits them: a field holding a constant, a reference or
// an analog input, SEL and OK with nothing changed keep the record byte for byte and leave the program
// unmarked; SEL, one Up and OK change only the bytes the record layout gives that field, and a second
// SEL and OK before the next scan keep them. The running pages show the simulation's values, which
// are not what the records hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "model/program_store.h"
#include "panel/keys/record_cases.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/panel_script.h"
#include "sim/sim_fixture.h"

namespace {

// Constants, references and analog inputs in the fields, within the ranges the record layouts give.
const Record T_CONSTANT = {"T 12.34 s", BlockTable::T, "21 12 34 49 03 0A"};
const Record T_TENTHS = {"T 123.4 s", BlockTable::T, "12 12 34 4C 6F 00"};
const Record T_COUNTER = {"T preset C05", BlockTable::T, "21 C5 00 49 03 00"};
const Record T_ANALOG = {"T preset A01", BlockTable::T, "21 A1 00 49 03 00"};
const Record T_TWO_LETTER = {"T preset AT02", BlockTable::T, "21 A0 01 49 03 02"};
const Record C_CONSTANT = {"C 012345", BlockTable::C, "10 01 23 49 02 58 05 45 66"};
const Record C_TIMER = {"C preset T02", BlockTable::C, "10 B2 00 49 02 58 05 00 66"};
const Record C_ANALOG = {"C preset A01", BlockTable::C, "10 A1 00 49 02 58 05 00 66"};
const Record C8_CONSTANT = {"C mode 8, 12.34 s, 012307, 045608", BlockTable::C, "81 01 23 04 56 07 08 12 34"};
const Record C8_REFERENCE = {"C mode 8, T03 s, T01, C02", BlockTable::C, "81 B1 00 C2 00 00 00 B3 00"};
const Record G_CONSTANT = {"G 01.23, 04.56, 07.89", BlockTable::G, "10 07 89 23 56 01 04 5A 5B"};
const Record G_REFERENCE = {"G A01, AT02, T03", BlockTable::G, "10 B3 00 01 02 F3 F6 00 5B"};
const Record R_WEEKLY = {"R Mo 08:30 to Fr 17:45", BlockTable::R, "10 01 05 08 30 17 45 5A 5B"};
const Record AS_CONSTANT = {"AS -01234, 05678, 12345", BlockTable::AS, "10 12 34 00 56 78 01 23 45 01 1A"};
const Record AS_REFERENCE = {"AS A01, T02, AT02", BlockTable::AS, "30 01 00 40 02 00 60 02 00 01 1A"};
const Record MD_CONSTANT = {"MD -01234, 05678, 12345", BlockTable::MD, "10 12 34 00 56 78 01 23 45 02 1B"};
const Record MD_REFERENCE = {"MD A01, T02, AT02", BlockTable::MD, "30 01 00 40 02 00 60 02 00 02 1B"};
// SV -01234, PV 15678, Ts 21.43, Kp 20987, Ti 30654, Td 32.10; the gain 12000 runs as 9999.
const Record PI_CONSTANT = {"PI constants", BlockTable::PI,
                            "12 10 12 34 01 56 78 00 21 43 02 09 87 03 06 54 00 32 10 01 1A"};
const Record PI_GAIN = {"PI Kp 12000", BlockTable::PI,
                        "12 10 12 34 01 56 78 00 21 43 01 20 00 03 06 54 00 32 10 01 1A"};
const Record PI_REFERENCE = {"PI SV A01, PV AT01, Ts T03, Kp AT02, Ti A01, Td T02", BlockTable::PI,
                             "12 30 01 00 60 01 00 40 03 00 60 02 00 30 01 00 40 02 00 01 1A"};
const Record AR_CONSTANT = {
    "AR constants", BlockTable::AR,
    "12 10 12 34 00 56 78 01 23 45 00 22 22 00 03 33 00 07 89 10 04 56 49 02 58 03 02 1B"};
const Record AR_REFERENCE = {
    "AR A01, T02, AT02, A01, T02, AT01, MD01", BlockTable::AR,
    "12 30 01 00 40 02 00 60 02 00 30 01 00 40 02 00 60 01 00 A0 01 00 49 02 58 03 02 1B"};
const Record MX_CONSTANT = {"MX -01234, 05678, 12345, 23456", BlockTable::MX,
                            "11 10 12 34 00 56 78 01 23 45 02 34 56 49 01 58 02"};
const Record MX_REFERENCE = {"MX A01, T02, AT02, DR05", BlockTable::MX,
                             "11 30 01 00 40 02 00 60 02 00 80 05 00 49 01 58 02"};
const Record MU_CONSTANT = {"MU 1234 into DR1F, count 106", BlockTable::MU, "20 00 12 34 80 1F 00 01 06"};
const Record DR_CONSTANT = {"DR 12345", BlockTable::DR, "01 23 45"};
const Record DR_TIMER = {"DR T02", BlockTable::DR, "40 02 00"};
const Record DR_ANALOG = {"DR A01", BlockTable::DR, "30 01 00"};
const Record AQ_CONSTANT = {"AQ 05.25 V", BlockTable::AQ, "00 05 25"};
const Record AQ_TIMER = {"AQ T02", BlockTable::AQ, "40 02 00"};

struct ParamField {
    const char* pszKind;
    const Record& record;
    int nSubPage;          // 0: the kind has one page
    int w;                 // the cursor's cell as the running page shows it
    const char* pszBytes;  // the field's record bytes, decimal
};

const ParamField PARAM_FIELDS[] = {
    {"T", T_CONSTANT, 0, 40, "2 3"},         {"T", T_CONSTANT, 0, 41, "1"},
    {"T", T_TENTHS, 0, 36, "2 3"},           {"T", T_COUNTER, 0, 40, "2 3 6"},
    {"T", T_ANALOG, 0, 40, "2 3 6"},         {"T", T_TWO_LETTER, 0, 40, "2 3 6"},
    {"C", C_CONSTANT, 0, 41, "2 3 8"},       {"C", C_TIMER, 0, 41, "2 3 8"},
    {"C", C_ANALOG, 0, 41, "2 3 8"},         {"C", C8_CONSTANT, 0, 24, "8 9"},
    {"C", C8_CONSTANT, 0, 41, "2 3 6"},      {"C", C8_CONSTANT, 0, 57, "4 5 7"},
    {"C", C8_REFERENCE, 0, 24, "8 9"},       {"C", C8_REFERENCE, 0, 41, "2 3 6"},
    {"C", C8_REFERENCE, 0, 57, "4 5 7"},     {"G", G_CONSTANT, 0, 24, "4 6"},
    {"G", G_CONSTANT, 0, 40, "5 7"},         {"G", G_CONSTANT, 0, 56, "2 3 8"},
    {"G", G_REFERENCE, 0, 24, "4 6"},        {"G", G_REFERENCE, 0, 40, "5 7"},
    {"G", G_REFERENCE, 0, 56, "2 3 8"},      {"R", R_WEEKLY, 0, 37, "2 4 5"},
    {"R", R_WEEKLY, 0, 59, "3 6 7"},         {"AS", AS_CONSTANT, 0, 25, "1 2 3"},
    {"AS", AS_CONSTANT, 0, 41, "4 5 6"},     {"AS", AS_CONSTANT, 0, 57, "7 8 9"},
    {"AS", AS_REFERENCE, 0, 25, "1 2 3"},    {"AS", AS_REFERENCE, 0, 41, "4 5 6"},
    {"AS", AS_REFERENCE, 0, 57, "7 8 9"},    {"MD", MD_CONSTANT, 0, 25, "1 2 3"},
    {"MD", MD_REFERENCE, 0, 57, "7 8 9"},    {"PI", PI_CONSTANT, 1, 25, "11 12 13"},
    {"PI", PI_CONSTANT, 1, 41, "14 15 16"},  {"PI", PI_CONSTANT, 1, 58, "17 18 19"},
    {"PI", PI_CONSTANT, 2, 25, "2 3 4"},     {"PI", PI_CONSTANT, 2, 42, "5 6 7"},
    {"PI", PI_CONSTANT, 2, 58, "8 9 10"},    {"PI", PI_GAIN, 1, 25, "11 12 13"},
    {"PI", PI_REFERENCE, 1, 25, "11 12 13"}, {"PI", PI_REFERENCE, 1, 41, "14 15 16"},
    {"PI", PI_REFERENCE, 1, 58, "17 18 19"}, {"PI", PI_REFERENCE, 2, 25, "2 3 4"},
    {"PI", PI_REFERENCE, 2, 42, "5 6 7"},    {"PI", PI_REFERENCE, 2, 58, "8 9 10"},
    {"AR", AR_CONSTANT, 1, 25, "2 3 4"},     {"AR", AR_CONSTANT, 1, 41, "5 6 7"},
    {"AR", AR_CONSTANT, 1, 57, "8 9 10"},    {"AR", AR_CONSTANT, 2, 9, "11 12 13"},
    {"AR", AR_CONSTANT, 2, 25, "14 15 16"},  {"AR", AR_CONSTANT, 2, 41, "17 18 19"},
    {"AR", AR_CONSTANT, 2, 57, "20 21 22"},  {"AR", AR_REFERENCE, 1, 25, "2 3 4"},
    {"AR", AR_REFERENCE, 1, 41, "5 6 7"},    {"AR", AR_REFERENCE, 1, 57, "8 9 10"},
    {"AR", AR_REFERENCE, 2, 9, "11 12 13"},  {"AR", AR_REFERENCE, 2, 25, "14 15 16"},
    {"AR", AR_REFERENCE, 2, 41, "17 18 19"}, {"AR", AR_REFERENCE, 2, 57, "20 21 22"},
    {"MX", MX_CONSTANT, 1, 25, "2 3 4"},     {"MX", MX_CONSTANT, 2, 41, "11 12 13"},
    {"MX", MX_REFERENCE, 1, 25, "2 3 4"},    {"MX", MX_REFERENCE, 1, 41, "5 6 7"},
    {"MX", MX_REFERENCE, 2, 25, "8 9 10"},   {"MX", MX_REFERENCE, 2, 41, "11 12 13"},
    {"MU", MU_CONSTANT, 0, 39, "2 3 4"},
};

// A set-value row of screen H01 on its first line: the kind letter, block 1, the sub-index.
struct ScreenField {
    char cKind;
    int nSubIndex;
    const Record& record;
    const char* pszBytes;
    int nRights = 0;  // Right presses after the edit begins, onto a digit Up can step
};

const ScreenField SCREEN_FIELDS[] = {
    {'T', 1, T_CONSTANT, "2 3 6"},   {'T', 1, T_TENTHS, "2 3 6"},     {'T', 1, T_COUNTER, "2 3 6"},
    {'T', 1, T_ANALOG, "2 3 6"},     {'T', 1, T_TWO_LETTER, "2 3 6"}, {'C', 1, C_CONSTANT, "2 3 8"},
    {'C', 1, C_TIMER, "2 3 8"},      {'C', 1, C_ANALOG, "2 3 8"},     {'C', 1, C8_CONSTANT, "8 9"},
    {'C', 2, C8_CONSTANT, "2 3 6"},  {'C', 3, C8_CONSTANT, "4 5 7"},  {'C', 1, C8_REFERENCE, "8 9"},
    {'C', 2, C8_REFERENCE, "2 3 6"}, {'C', 3, C8_REFERENCE, "4 5 7"}, {'G', 1, G_CONSTANT, "4 6"},
    {'G', 2, G_CONSTANT, "5 7"},     {'G', 3, G_CONSTANT, "2 3 8"},   {'G', 1, G_REFERENCE, "4 6"},
    {'G', 2, G_REFERENCE, "5 7"},    {'G', 3, G_REFERENCE, "2 3 8"},  {'D', 1, DR_CONSTANT, "1 2 3"},
    {'D', 1, DR_TIMER, "1 2 3"},     {'D', 1, DR_ANALOG, "1 2 3"},    {'O', 1, AQ_CONSTANT, "1 2 3", 1},
    {'O', 1, AQ_TIMER, "1 2 3"},     {'R', 1, R_WEEKLY, "2 3"},
};

class RunningFieldCommitTest : public ::testing::Test {
protected:
    void SetUp() override { m.EnterPanelMode(); }

    ProgramData& Program() { return *m.m_sim.m_pProgram; }
    void Play(std::initializer_list<std::string> lines) {
        for (const std::string& strLine : lines) {
            std::string strError;
            ASSERT_TRUE(m.RunLine(strLine, m_strOut, strError)) << strLine << ": " << strError;
        }
    }
    std::vector<uint8_t> Bytes(const Record& r) {
        const uint8_t* p8 = Program().m_blockTables.Record(r.table, 1);
        return std::vector<uint8_t>(p8, p8 + BlockTableOf(r.table).nRecordBytes);
    }
    // The program stopped, the record written, then run and scanned once; the program counts as saved.
    void RunWith(const Record& r) {
        if (m.m_bRunning)
            Play({"stop"});
        uint8_t* p8 = Program().m_blockTables.Record(r.table, 1);
        const std::vector<int> bytes = Numbers(r.pszBytes, 16);
        for (size_t i = 0; i < bytes.size(); ++i)
            p8[1 + i] = uint8_t(bytes[i]);
        Play({"run", "set I01 1", "scan", "scan"});
        m.m_bModified = false;
    }
    // The running PARAMETER page of the field's block on its sub-page, the cursor on cell w, painted.
    void ShowParam(const ParamField& f) {
        const std::string kind = f.pszKind;
        s.m_nLcdLevel = LCD_LEVEL_MENU;
        s.m_nLcdItem = ItemNumberOf(MenuItem::Parameter, true);
        s.m_lcd[63] = LCD_GLYPH_BLANK;
        for (int i = 0; i < std::max(f.nSubPage, 1); ++i)
            m.m_panel.DrawLcdParamPage(kind.size() == 2 ? kind[0] : ' ', kind.back(), 1);
        s.m_nLcdPage = LCD_PAGE_BLOCK;
        s.m_nLcdCursor = f.w;
        s.m_nLcdCursorGlyph = s.m_lcd[f.w];
        Play({"show"});
    }
    // Screen H01, switched on by I01, with the field's row on its first line; the field selected.
    void ShowScreen(const ScreenField& f) {
        WriteLine(Program(), 0, "I01 --- --- : H01");
        Program().m_blockTables.Record(BlockTable::H, 1)[1] = 0x10;
        TextScreen& screen = Program().m_textScreens[1];
        std::memset(screen.m_text, ' ', sizeof screen.m_text);
        const char row[] = {char(0xF0), f.cKind, '0', '1', ' ', char('0' + f.nSubIndex)};
        std::memcpy(screen.m_text[0], row, sizeof row);
        Program().UpdateOperandUsage();
        RunWith(f.record);
        Play({"key SEL", "show"});
    }
    // The bytes that differ from before are all the field's own, and some do.
    void ExpectOnlyOwnBytesChanged(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                                   const char* pszOwn, const std::string& where) {
        const std::vector<int> own = Numbers(pszOwn, 10);
        bool bChanged = false;
        for (size_t i = 0; i < after.size(); ++i) {
            if (after[i] == before[i])
                continue;
            bChanged = true;
            EXPECT_NE(std::find(own.begin(), own.end(), int(i)), own.end())
                << where << ": byte " << i << " changed from " << int(before[i]) << " to " << int(after[i]);
        }
        EXPECT_TRUE(bChanged) << where << ": one Up stored nothing\n" << m_strOut;
    }
    // The cells as the page holds them, the glyph under a blinking cursor read in its place.
    std::string Cells(int nFirst, int nCount) {
        LcdPanelState plain = s;
        if (plain.m_lcd[plain.m_nLcdCursor] == LCD_GLYPH_CURSOR)
            plain.m_lcd[plain.m_nLcdCursor] = plain.m_nLcdCursorGlyph;
        return LcdCellsText(plain, nFirst, nCount);
    }

    CPanelMachine m;
    LcdPanelState& s = m.m_state;
    std::string m_strOut;
};

std::string WhereParam(const ParamField& f) {
    return std::string("PARAMETER ") + f.record.pszName +
           (f.nSubPage ? " sub-page " + std::to_string(f.nSubPage) : "") + " cell " + std::to_string(f.w);
}

TEST_F(RunningFieldCommitTest, TheRunningParameterPageStoresOnlyWhatTheUserStepped) {
    for (const ParamField& f : PARAM_FIELDS) {
        const std::string where = WhereParam(f);
        RunWith(f.record);
        const std::vector<uint8_t> before = Bytes(f.record);
        ShowParam(f);
        Play({"key SEL", "show"});
        ASSERT_EQ(s.m_nLcdPage, LCD_PAGE_FIELD_EDIT) << where;
        Play({"key OK", "show"});
        EXPECT_EQ(Bytes(f.record), before) << where << "\n" << m_strOut;
        EXPECT_FALSE(m.m_bModified) << where;

        RunWith(f.record);
        ShowParam(f);
        Play({"key SEL", "show", "key UP", "show", "key OK", "show"});
        const std::vector<uint8_t> after = Bytes(f.record);
        ExpectOnlyOwnBytesChanged(before, after, f.pszBytes, where);
        Play({"key SEL", "show", "key OK", "show"});
        EXPECT_EQ(Bytes(f.record), after) << where << ": a second SEL and OK before the next scan";
        m_strOut.clear();
    }
}

TEST_F(RunningFieldCommitTest, TheRunningTextScreenStoresOnlyWhatTheUserStepped) {
    for (const ScreenField& f : SCREEN_FIELDS) {
        const std::string where = std::string("screen ") + f.cKind + "01 sub " + std::to_string(f.nSubIndex) +
                                  ", " + f.record.pszName;
        ShowScreen(f);
        const std::vector<uint8_t> before = Bytes(f.record);
        Play({"key SEL", "show", "key OK", "show"});
        EXPECT_EQ(Bytes(f.record), before) << where << "\n" << m_strOut;
        EXPECT_FALSE(m.m_bModified) << where;

        ShowScreen(f);
        Play({"key SEL", "show"});
        for (int i = 0; i < f.nRights; ++i)
            Play({"key RIGHT"});
        Play({"key UP", "show", "key OK", "show"});
        const std::vector<uint8_t> after = Bytes(f.record);
        ExpectOnlyOwnBytesChanged(before, after, f.pszBytes, where);
        Play({"key SEL", "show", "key OK", "show"});
        EXPECT_EQ(Bytes(f.record), after) << where << ": a second SEL and OK before the next scan";
        m_strOut.clear();
    }
}

// AS01 is in no program line, so the simulation never evaluates it and its running values stay 0: an
// edit starts from the stored -00300, and after OK the page shows the -00310 just stored.
TEST_F(RunningFieldCommitTest, AValueStoredOnTheRunningParameterPageShowsAtOnce) {
    const Record asBlock = {"AS -00300", BlockTable::AS, "10 03 00 00 00 00 00 00 01"};
    RunWith(asBlock);
    ShowParam({"AS", asBlock, 0, 24, ""});
    EXPECT_EQ(Cells(20, 6), " 00000") << m_strOut;
    Play({"key SEL", "show"});
    EXPECT_EQ(Cells(20, 6), "\u221200300") << m_strOut;
    Play({"key UP", "key OK", "show"});
    EXPECT_EQ(Bytes(asBlock)[1], 0x10);
    EXPECT_EQ(Bytes(asBlock)[2], 0x03);
    EXPECT_EQ(Bytes(asBlock)[3], 0x10);
    EXPECT_EQ(Cells(20, 6), "\u221200310") << m_strOut;
}

// A timer's running page shows the preset it runs with: after 123.4 s is stepped to 223.4 s and stored,
// the page shows 223.4 before any scan.
TEST_F(RunningFieldCommitTest, ATimerPresetStoredWhileRunningShowsBeforeTheNextScan) {
    RunWith(T_TENTHS);
    ShowParam({"T", T_TENTHS, 0, 36, ""});
    Play({"key SEL", "key UP", "key OK", "show"});
    EXPECT_EQ(Cells(36, 5), "223.4") << m_strOut;
}

// The running DATA REGISTER list marks the row SEL takes: the cursor blinks on the first row's number.
TEST_F(RunningFieldCommitTest, TheRunningRegisterListShowsItsCursor) {
    WriteLine(Program(), 0, "I01 --- --- : DR01");
    Program().UpdateOperandUsage();
    Play({"run", "scan", "key ESC", "key DOWN", "key DOWN", "key DOWN", "key DOWN", "key OK", "show"});
    ASSERT_EQ(ItemOf(s), MenuItem::DataRegister);
    EXPECT_NE(m_strOut.find("|DR0_= 00000"), std::string::npos) << m_strOut;
}

}  // namespace
