// Tests that the text-screen editor's preview and the panel runner's LCD show one screen alike, kind by
// kind: the preview's cells beside "show" while the simulation is stopped and while it runs, with the
// values the running blocks give for the records the screen names.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/screen_field_model.h"
#include "panel/lcd_glyph_catalogue.h"
#include "panel/panel_script.h"
#include "sim/sim_fixture.h"

namespace {

// The rows as "show" prints them, between the frame's bars.
std::vector<std::string> ShownRows(const std::string& strShow) {
    std::vector<std::string> rows;
    std::istringstream in(strShow);
    std::string strLine;
    while (std::getline(in, strLine) && rows.size() < 4)
        if (strLine.size() > 2 && strLine.front() == '|')
            rows.push_back(strLine.substr(1, strLine.size() - 2));
    return rows;
}

// The preview's cells in the texts "show" gives the same glyphs.
std::vector<std::string> PreviewRows(const LcdGlyph* cells) {
    std::vector<std::string> rows(4);
    for (int i = 0; i < 64; ++i) {
        const LcdGlyphEntry* pEntry = FindLcdGlyph(cells[i]);
        rows[size_t(i / 16)] += pEntry ? std::string(pEntry->strText) : "?";
    }
    return rows;
}

constexpr BlockTable NO_RECORD = BlockTable::Count;

struct Case {
    const char* pszWhat;
    const char* pszCoil;              // the block's coil, driven by I01 beside H01's
    BlockTable table;                 // NO_RECORD: the field needs none
    std::array<uint8_t, 10> record;   // of block 1
    std::array<const char*, 3> rows;  // the screen's first rows; null: blank
    const char* pszPreview;           // row 0 in the preview, and on the stopped LCD unless pszStopped
    const char* pszStopped;
    const char* pszRunning;  // null: not compared
};

// The comparator's inputs as constants, Ax 12.34 and Ay 03.00; the compare value 05.00.
constexpr std::array<uint8_t, 10> COMPARE_MODE_1 = {0x01, 0x10, 0x05, 0x00, 0x34, 0x00, 0x12, 0x03};
constexpr std::array<uint8_t, 10> COMPARE_MODE_4 = {0x01, 0x40, 0x05, 0x00, 0x34, 0x00, 0x12, 0x03};

const Case CASES[] = {
    {"a timer's preset",
     "T01",
     BlockTable::T,
     {0x01, 0x11, 0x12, 0x34},
     {"\xF0T01 1"},
     " T01=12.34Sec   ",
     nullptr,
     " T01=12.34Sec   "},
    {"a timer's current time",
     "T01",
     BlockTable::T,
     {0x01, 0x11, 0x12, 0x34},
     {"\xF1T01 1"},
     " T01=##.##Sec   ",
     nullptr,
     " T01=00.00Sec   "},
    {"an inline timer",
     "T01",
     BlockTable::T,
     {0x01, 0x12, 0x12, 0x34},
     {"t=\xF2T01#"},
     "t=#T01#         ",
     nullptr,
     "t=000.0         "},
    {"a counter's preset",
     "C01",
     BlockTable::C,
     {0x01, 0x10, 0x00, 0x01, 0, 0, 0, 0, 0x23},
     {"\xF0"
      "C01 1"},
     " C01=000123     ",
     nullptr,
     " C01=000123     "},
    // The LCD sets a mode-8 counter's mark one cell further off than the preview does.
    {"a mode-8 counter's switch-on value",
     "C01",
     BlockTable::C,
     {0x01, 0x80, 0x00, 0x12, 0, 0, 0x34},
     {"\xF0"
      "C01 2"},
     " C01=001234↥    ",
     " C01=001234 ↥   ",
     " C01=001234 ↥   "},
    {"a register's stored value",
     "DR01",
     BlockTable::DR,
     {0x01, 0x00, 0x12, 0x34},
     {"\xF0"
      "D01 1"},
     " D01= 01234     ",
     nullptr,
     " D01= 01234     "},
    {"an inline register",
     "DR01",
     BlockTable::DR,
     {0x01, 0x00, 0x12, 0x34},
     {"\xF2"
      "D01##"},
     "#D01##          ",
     nullptr,
     " 01234          "},
    {"a comparator's Ax",
     "G01",
     BlockTable::G,
     COMPARE_MODE_1,
     {"\xF0G01 1"},
     " G01=12.34V x   ",
     nullptr,
     " G01=12.34V x   "},
    {"a comparator's Ay",
     "G01",
     BlockTable::G,
     COMPARE_MODE_1,
     {"\xF0G01 2"},
     " G01=03.00V y   ",
     nullptr,
     " G01=03.00V y   "},
    {"a comparator's compare value",
     "G01",
     BlockTable::G,
     COMPARE_MODE_1,
     {"\xF0G01 3"},
     " G01=05.00V     ",
     nullptr,
     " G01=05.00V     "},
    {"a mode-4 comparator's Ay is still Ay",
     "G01",
     BlockTable::G,
     COMPARE_MODE_4,
     {"\xF0G01 2"},
     " G01=03.00V y   ",
     nullptr,
     " G01=03.00V y   "},
    {"a mode-4 comparator's compare value",
     "G01",
     BlockTable::G,
     COMPARE_MODE_4,
     {"\xF0G01 3"},
     " G01=05.00V     ",
     nullptr,
     " G01=05.00V     "},
    // Running, the LCD scales the AQ value as an output count, which the simulation does not keep there.
    {"an AQ output's stored value",
     nullptr,
     BlockTable::AQ,
     {0x01, 0x00, 0x05, 0x00},
     {"\xF0O01 1"},
     " AQ01=05.00V    ",
     nullptr,
     nullptr},
    {"an analog input",
     nullptr,
     NO_RECORD,
     {},
     {"\xF1"
      "A02"},
     " A02=##.##V     ",
     nullptr,
     " A02=05.25V     "},
    {"an AT input", nullptr, NO_RECORD, {}, {"\xF1W01"}, " AT01=#####.#°C ", nullptr, " AT01= 0000.0°C "},
    {"a marker", nullptr, NO_RECORD, {}, {"\xF1M01"}, " M01=###        ", nullptr, " M01=OFF        "},
    {"an inline input",
     nullptr,
     NO_RECORD,
     {},
     {"I1 \xF2I01"},
     "I1 #I01         ",
     nullptr,
     "I1 ON           "},
    {"a clock switch's three rows",
     "R01",
     BlockTable::R,
     {0x01, 0x10, 0x01, 0x05, 0x08, 0x30, 0x17, 0x45},
     {"\xF0R01 1", "\xF0R01 2", "\xF0R01 3"},
     " R01=MO-FR      ",
     nullptr,
     " R01=MO-FR      "},
};

class ScreenPreviewLcdTest : public ::testing::Test {
protected:
    void Load(const Case& c) {
        m_pMachine = std::make_unique<CPanelMachine>();
        ProgramData& program = *m_pMachine->m_sim.m_pProgram;
        WriteLine(program, 0, "I01 --- --- : H01");
        if (c.pszCoil)
            WriteLine(program, 1, std::string("I01 --- --- : ") + c.pszCoil);
        program.m_blockTables.Record(BlockTable::H, 1)[1] = 0x10;  // the screen is in use
        if (c.table != NO_RECORD)
            std::copy(c.record.begin(), c.record.end(), program.m_blockTables.Record(c.table, 1));
        TextScreen& screen = program.m_textScreens[1];
        std::memset(screen.m_text, ' ', sizeof screen.m_text);
        for (size_t r = 0; r < c.rows.size(); ++r)
            if (c.rows[r])
                std::memcpy(screen.m_text[r], c.rows[r], std::min<size_t>(std::strlen(c.rows[r]), 16));
        m().EnterPanelMode();
    }
    std::vector<std::string> Preview() {
        const ProgramData& program = *m().m_sim.m_pProgram;
        auto pEdit = std::make_unique<ScreenEditState>();
        std::copy(std::begin(program.m_textScreens), std::end(program.m_textScreens), pEdit->screens);
        CScreenFieldModel(program, m().m_state.m_charToGlyph, *pEdit).RebuildPreview();
        return PreviewRows(pEdit->preview[0]);
    }
    std::vector<std::string> Show(std::initializer_list<const char*> lines) {
        std::string strOut, strError;
        for (const char* pszLine : lines)
            EXPECT_TRUE(m().RunLine(pszLine, strOut, strError)) << pszLine << ": " << strError;
        return ShownRows(strOut);
    }
    // The stopped panel shows the first screen in use after SEL is held a moment at home.
    std::vector<std::string> ShowStopped() {
        m().m_panel.OnKeyPress(int(PanelKey::Sel), true);
        return Show({"ms 30", "show"});
    }

    CPanelMachine& m() { return *m_pMachine; }
    std::unique_ptr<CPanelMachine> m_pMachine;
};

TEST_F(ScreenPreviewLcdTest, ThePreviewShowsEachFieldAsTheLcdDoesStoppedAndRunning) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.pszWhat);
        Load(c);
        const std::vector<std::string> preview = Preview();
        const std::vector<std::string> stopped = ShowStopped();
        const std::vector<std::string> running =
            Show({"run", "set I01 1", "set A02 5.25", "scan", "scan", "show"});
        ASSERT_EQ(preview.size(), 4u);
        ASSERT_EQ(stopped.size(), 4u);
        ASSERT_EQ(running.size(), 4u);
        EXPECT_EQ(preview[0], c.pszPreview);
        EXPECT_EQ(stopped[0], c.pszStopped ? c.pszStopped : c.pszPreview);
        if (c.pszRunning) {
            EXPECT_EQ(running[0], c.pszRunning);
        }
        // The rows after the first are the clock switch's or blank, alike in every form.
        for (size_t r = 1; r < 4; ++r) {
            EXPECT_EQ(stopped[r], preview[r]) << "row " << r;
            EXPECT_EQ(running[r], preview[r]) << "row " << r;
        }
    }
}

}  // namespace
