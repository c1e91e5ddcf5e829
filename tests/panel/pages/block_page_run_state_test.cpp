// Tests of the block pages across a change of the run state, played on the panel as the user plays
// it: each label shows the same operand stopped and running, a page stays what the state says it is
// when the simulation stops, and the PI and AR sub-pages turn only on a PI or AR page.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/element_kinds.h"
#include "model/program_store.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/panel_script.h"
#include "sim/sim_fixture.h"

namespace {

using Rows = std::vector<std::string>;

class BlockPageRunStateTest : public ::testing::Test {
protected:
    void SetUp() override { m.EnterPanelMode(); }
    ProgramData& Program() { return *m.m_sim.m_pProgram; }
    void Play(const std::vector<std::string>& lines) {
        std::string strOut, strError;
        for (const std::string& line : lines)
            ASSERT_TRUE(m.RunLine(line, strOut, strError)) << line << ": " << strError;
    }
    void SetRecord(BlockTable table, const std::vector<uint8_t>& bytes) {
        uint8_t* r = Program().m_blockTables.Record(table, 1);
        std::copy(bytes.begin(), bytes.end(), r + 1);
    }
    // The cells of window line l from column c on.
    std::string Field(int l, int c, int n) {
        return LcdRows(m.m_state)[size_t(l)].substr(size_t(c), size_t(n));
    }
    // The item opened from the main list: FUN.BLOCK on T01 (kind cell 45) or PARAMETER (kind cell 13).
    void Open(MenuItem item) {
        LcdPanelState& s = m.m_state;
        s.m_nLcdLevel = LCD_LEVEL_MENU;
        s.m_nLcdItem = ItemNumberOf(item, m.m_bRunning);
        s.m_nLcdTopLine = 0;
        if (item == MenuItem::FunBlock)
            m.m_panel.OpenLcdFunBlockPage();
        else
            m.m_panel.OpenLcdParamPage();
    }
    // SEL on the kind letter until the page shows the kind.
    void SelectKind(const std::string& name, int nKindCell) {
        for (int i = 0; i < 16 && LcdCellsText(m.m_state, nKindCell - 1, 2) != name; ++i)
            Play({"key SEL"});
        ASSERT_EQ(LcdCellsText(m.m_state, nKindCell - 1, 2), name);
    }
    CPanelMachine m;
};

// The operand a label names, with its sign and all its digits, within what the controller takes:
// PI SV -01234, PV -00045, Ts 021.43 s, Kp 009.87, Ti 0065.4 s, Td 0032.1 s; AR L1 -01234, L2 05678,
// ML 12345, S 02222, R 00333, A 07.89, B -00456.
TEST_F(BlockPageRunStateTest, EachLabelShowsTheSameOperandStoppedAndRunning) {
    WriteLine(Program(), 0, "I01 --- --- : PI01");
    WriteLine(Program(), 1, "I01 --- --- : AR01");
    SetRecord(BlockTable::PI, {0x11, 0x10, 0x12, 0x34, 0x10, 0x00, 0x45, 0x00, 0x21, 0x43, 0x00, 0x09, 0x87,
                               0x00, 0x06, 0x54, 0x00, 0x03, 0x21});
    SetRecord(BlockTable::AR, {0x11, 0x10, 0x12, 0x34, 0x00, 0x56, 0x78, 0x01, 0x23, 0x45, 0x00,
                               0x22, 0x22, 0x00, 0x03, 0x33, 0x00, 0x07, 0x89, 0x10, 0x04, 0x56});
    struct Page {
        const char* pszWhat;
        bool bParameter;
        char cPrefix, cLetter;
        int nSubPage;
        // The label fields: line, first column, cells.
        std::vector<std::array<int, 3>> fields;
        Rows stopped;
    };
    std::vector<Page> pages = {
        {"FUN.BLOCK PI Kp Ti Td", false, ' ', 'I', 1, {{1, 4, 7}, {2, 4, 7}, {3, 4, 7}}, {}},
        {"FUN.BLOCK PI SV PV Ts", false, ' ', 'I', 2, {{1, 4, 7}, {2, 4, 7}, {3, 4, 7}}, {}},
        {"PARAMETER PI Kp Ti Td", true, ' ', 'I', 1, {{1, 4, 7}, {2, 4, 7}, {3, 4, 7}}, {}},
        {"PARAMETER PI SV PV Ts", true, ' ', 'I', 2, {{1, 4, 7}, {2, 4, 7}, {3, 4, 7}}, {}},
        {"FUN.BLOCK AR L1 L2 ML", false, 'A', 'R', 1, {{1, 4, 6}, {2, 4, 6}, {3, 4, 6}}, {}},
        {"FUN.BLOCK AR S R A B", false, 'A', 'R', 2, {{0, 4, 6}, {1, 4, 6}, {2, 4, 6}, {3, 4, 6}}, {}},
        {"PARAMETER AR L1 L2 ML", true, 'A', 'R', 1, {{1, 4, 6}, {2, 4, 6}, {3, 4, 6}}, {}},
        {"PARAMETER AR S R A B", true, 'A', 'R', 2, {{0, 4, 6}, {1, 4, 6}, {2, 4, 6}, {3, 4, 6}}, {}},
    };
    auto draw = [&](const Page& page) {
        LcdPanelState& s = m.m_state;
        s.m_nLcdLevel = LCD_LEVEL_MENU;
        s.m_lcd[63] = LCD_GLYPH_BLANK;
        if (page.bParameter) {
            s.m_nLcdItem = ItemNumberOf(MenuItem::Parameter, m.m_bRunning);
            for (int i = 0; i < page.nSubPage; ++i)
                m.m_panel.DrawLcdParamPage(page.cPrefix, page.cLetter, 1);
        } else {
            s.m_nLcdItem = ItemNumberOf(MenuItem::FunBlock, m.m_bRunning);
            s.m_bLcdWindowFromTop = 1;
            m.m_panel.DrawLcdBlockPage(page.cPrefix, page.cLetter, 1);
            if (page.nSubPage == 2)
                m.m_panel.DrawLcdPiArPage(page.cLetter == 'I' ? ekPI : ekAR);
        }
        return std::vector<std::string>{};
    };
    // The label fields' cells as the page shows them.
    auto fields = [&](const Page& page) {
        draw(page);
        Rows out;
        for (const auto& [l, c, n] : page.fields)
            out.push_back(LcdCellsText(m.m_state, 16 * l + c, n));
        return out;
    };
    for (Page& page : pages)
        page.stopped = fields(page);
    EXPECT_EQ(pages[3].stopped[1], "−00045 ") << "the process value is a plain word";
    EXPECT_EQ(pages[2].stopped[0], " 009.87") << "the gain in hundredths";
    EXPECT_EQ(pages[2].stopped[1], " 0065.4") << "the integral time in tenths of a second";
    EXPECT_EQ(pages[5].stopped[2], " 07.89") << "the gain of bytes 17..19";
    std::string strOut, strError;
    for (const char* pszLine : {"run", "set I01 1", "ms 800"})
        ASSERT_TRUE(m.RunLine(pszLine, strOut, strError)) << pszLine << ": " << strError;
    ASSERT_EQ(Program().m_runState.m_pidRun[0].m_nKp, 987) << strOut;
    for (const Page& page : pages)
        EXPECT_EQ(fields(page), page.stopped) << page.pszWhat;
}

// A stop with a block page open leaves that page on its field selection: Up keeps to the page and one
// ESC reaches the main list. A field edit under way ends as the page is drawn again.
TEST_F(BlockPageRunStateTest, AStopLeavesTheOpenBlockPageOnItsFieldSelection) {
    for (const bool bEditing : {false, true}) {
        SCOPED_TRACE(bEditing ? "a field under edit" : "a field selected");
        Open(MenuItem::FunBlock);
        ASSERT_EQ(LcdCellsText(m.m_state, 45, 3), "T01");
        Play({"key DOWN"});
        const Rows stopped = LcdRows(m.m_state);
        Play({"run"});
        if (bEditing)
            Play({"key SEL", "key UP"});
        Play({"stop"});
        EXPECT_EQ(m.m_state.m_nLcdPage, LCD_PAGE_BLOCK);
        EXPECT_EQ(LcdRows(m.m_state), stopped);
        Play({"key UP"});
        EXPECT_EQ(LcdCellsText(m.m_state, 45, 3), "T01") << "no listing drawn into the page";
        Play({"key ESC"});
        EXPECT_EQ(ItemOf(m.m_state), MenuItem::MainList);
    }
}

// The PI page's sub-page mark goes with it: a T01 page opened after a PI page went back to the main
// list keeps its own fields while the program runs.
TEST_F(BlockPageRunStateTest, ABlockPageOpenedAfterAPidPageIsDrawnAsItself) {
    WriteLine(Program(), 0, "I01 --- --- : PI01");
    for (const bool bMonitor : {false, true}) {
        SCOPED_TRACE(bMonitor ? "monitoring starts on FUN.BLOCK's PI01"
                              : "the run starts on PARAMETER's PI01");
        if (m.m_bRunning)
            Play({"stop"});
        if (bMonitor) {
            Open(MenuItem::FunBlock);
            SelectKind("PI", 45);
            m.m_panel.OnMonitoringStarted(true);
        } else {
            Open(MenuItem::Parameter);
            SelectKind("PI", 13);
        }
        Play({"run"});
        ASSERT_EQ(ItemOf(m.m_state), MenuItem::MainList);
        Play({"key DOWN", "key OK", "ms 400", "show"});
        // The show leaves the blink's cursor glyph on the kind letter; the page is read through it.
        ASSERT_EQ(m.m_state.m_nLcdCursor, 45);
        m.m_state.m_lcd[45] = static_cast<LcdGlyph>(m.m_state.m_nLcdCursorGlyph);
        ASSERT_EQ(LcdCellsText(m.m_state, 45, 3), "T01");
        EXPECT_EQ(m.m_state.m_bLcdPagedBlock, 0);
        const Rows shown = LcdRows(m.m_state);
        m.m_panel.DrawLcdBlockPage(' ', 'T', 1);
        EXPECT_EQ(shown, LcdRows(m.m_state));
    }
}

}  // namespace
