// Tests of Up and Down as tables: the states where Down has a rule of its own and nowhere else, the
// block pages' edits and field moves that mirror Up's, Down's own block-page edits, and the ANALOG SET
// page's sub-pages by the model's analog inputs.
#include "panel/keys/up_down_tables.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/model_analog_inputs.h"
#include "model/model_catalogue.h"
#include "panel/keys/block_page_fixture.h"
#include "panel/pages/lcd_pages.h"

namespace {

using panel::ANY_BLOCK_MODE;
using panel::EditRow;
using panel::SelectRow;
using panel::UpDownRoute;

constexpr int UP = 1, DOWN = -1;
constexpr int HOME = LCD_LEVEL_HOME, MENU = LCD_LEVEL_MENU;

// ---- the route table -------------------------------------------------------------------------------

struct OwnDownRule {
    int nLevel;
    MenuItem item;
    int nPage;
    const char* pszWhy;
};
// Everywhere else Down is Up's rule with the step turned round.
const OwnDownRule OWN_DOWN_RULES[] = {
    {HOME, MenuItem::Any, ANY_PAGE,
     "a stopped program's screens ask for free arrow keys; a field is looked for in every column below; a "
     "register's sign keeps its digits"},
    {MENU, MenuItem::Ladder, LCD_PAGE_IDLE, "the listing is not drawn again"},
    {MENU, MenuItem::FunBlock, LCD_PAGE_IDLE, "the listing is not drawn again"},
    {MENU, MenuItem::DataRegister, ANY_PAGE,
     "the list stops on its last register, its page step keeps the column and names no status line, the "
     "sign keeps the digits"},
    {MENU, MenuItem::Set, ANY_PAGE, "the lines lead on to the next sub-page by cells of their own"},
    {MENU, MenuItem::AnalogSet, ANY_PAGE, "the next pair comes from cell 60 on, the edge is the last line"},
};

TEST(UpDownRoutes, DownHasARuleOfItsOwnExactlyWhereItIsNoMirrorOfUp) {
    const std::span<const UpDownRoute> routes = panel::UpDownRoutes();
    EXPECT_TRUE(RoutesAreDistinct<UpDownRoute>(routes));
    std::set<std::tuple<int, MenuItem, int>> expected, found;
    for (const OwnDownRule& r : OWN_DOWN_RULES)
        expected.insert({r.nLevel, r.item, r.nPage});
    for (const UpDownRoute& r : routes) {
        EXPECT_NE(r.up, nullptr);
        if (r.down)
            found.insert({r.nLevel, r.item, r.nPage});
    }
    EXPECT_EQ(found, expected);
}

// ---- the route table's own Down rules, each beside Up's ----------------------------------------------

class UpDownOwnRulesTest : public BlockUpDownTest {
protected:
    void Open(MenuItem item, int nPage) {
        s.m_nLcdLevel = LCD_LEVEL_MENU;
        s.m_nLcdItem = ItemNumberOf(item, s.m_bLcdRun != 0);
        s.m_nLcdPage = nPage;
    }
    void Key(int nStep) { panel.OnKey(nStep > 0 ? PanelKey::Up : PanelKey::Down); }
};

TEST_F(UpDownOwnRulesTest, OnAStoppedProgramDownAsksForFreeArrowKeysOnTheScreensAndUpDoesNot) {
    s.m_nLcdLevel = LCD_LEVEL_HOME;
    s.m_nHomePage = 0;
    s.m_bScreenView = 1;
    s.m_nTextScreen = 5;
    p.m_sysSet[SYSSET_Z_SET] = 1;
    Key(DOWN);
    EXPECT_EQ(s.m_nTextScreen, 5) << "the Z keys take Down";
    Key(UP);
    EXPECT_EQ(s.m_nTextScreen, 4);
    s.m_bKeyHold = 1;
    Key(DOWN);
    EXPECT_EQ(s.m_nTextScreen, 5) << "held, Down is free";
}

TEST_F(UpDownOwnRulesTest, DownOnTheListingMovesOverItAsItStandsAndUpDrawsItAgain) {
    panel.DrawLcdLadder();
    PlaceCursor(16);
    s.m_lcd[40] = G('Z');  // a cell the listing does not hold
    Key(DOWN);
    EXPECT_EQ(s.m_nLcdCursor, 32);
    EXPECT_EQ(s.m_lcd[40], G('Z'));
    Key(UP);
    EXPECT_EQ(s.m_nLcdCursor, 16);
    EXPECT_NE(s.m_lcd[40], G('Z'));
}

TEST_F(UpDownOwnRulesTest, AHeldDownOnTheRegistersKeepsTheColumnAndNamesNoStatusLine) {
    Open(MenuItem::DataRegister, LCD_PAGE_IDLE);
    panel::DrawLcdDataRegList(m_ctx);
    s.m_nRegisterTopLine = 0;
    s.m_lcdEdit[LCD_EDIT_STATUS_LINE] = 0;
    PlaceCursor(16 + 7);
    s.m_bKeyHold = 1;
    Key(DOWN);
    EXPECT_EQ(s.m_nLcdCursor, 5 * 16 + 7);
    EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_STATUS_LINE], 0);
    Key(UP);
    EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_STATUS_LINE], 1);
}

// ---- ANALOG SET: the sub-pages follow the model's analog inputs ---------------------------------------

TEST_F(UpDownOwnRulesTest, TheAnalogPagesSubPagesFollowTheModelsAnalogInputs) {
    struct Row {
        const char* pszCase;
        int nModelCode;
        int nPairShown;  // 0 for A01/A02, else the flag m_lcdEdit[10 + n - 1] set
        int nFrom;
        int nStep;
        int nTo;
        int nPairTo;
    };
    const Row rows[] = {
        {"two inputs: Down off the last line goes to its column on line 3, the flags cleared", 0x00, 2, 57,
         DOWN, 57, 0},
        {"two inputs: Down from the second gain's last digit to line 3", 0x02, 0, 45, DOWN, 61, 0},
        {"two inputs: Up off the first line to its column on line 0", 0x04, 1, 13, UP, 13, 0},
        {"four inputs: Down off the last line turns to A03/A04", 0x10, 0, 59, DOWN, 11, 1},
        {"four inputs: Down on the last pair stays on line 3", 0x12, 3, 59, DOWN, 59, 3},
        {"no inputs: the four sub-pages as well", 0x08, 2, 60, DOWN, 11, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszCase);
        p.m_byModelCode = uint8_t(r.nModelCode);
        Open(MenuItem::AnalogSet, LCD_PAGE_IDLE);
        for (int k = 0; k < LCD_EDIT_ANALOG_PAIR_SLOTS; ++k)
            s.m_lcdEdit[LCD_EDIT_ANALOG_PAIR + k] = r.nPairShown == k + 1;
        panel::DrawLcdAnalogPage(m_ctx);
        PlaceCursor(r.nFrom);
        Key(r.nStep);
        EXPECT_EQ(s.m_nLcdCursor, r.nTo);
        for (int k = 0; k < LCD_EDIT_ANALOG_PAIR_SLOTS; ++k)
            EXPECT_EQ(s.m_lcdEdit[LCD_EDIT_ANALOG_PAIR + k], r.nPairTo == k + 1) << "flag " << k;
    }
}

// The model codes of the edition whose list runs in the catalogue's order, against the catalogue's
// "Analog input" counts.
TEST(ModelAnalogInputs, AgreeWithTheCatalogueForEveryModel) {
    wxFFile file(wxString(RH5_PROGRAM_DIR) + "/RH5Models.typ", "rb");
    ASSERT_TRUE(file.IsOpened());
    wxString strText;
    ASSERT_TRUE(file.ReadAll(&strText));
    const std::vector<CModelInfo> models = ParseModelTypes(strText, CATALOGUE_MAX_MODELS);
    const EditionModels* pEdition = FindEditionModels("VASK");
    ASSERT_NE(pEdition, nullptr);
    ASSERT_EQ(models.size(), pEdition->codes.size());
    for (size_t i = 0; i < models.size(); ++i)
        EXPECT_EQ(ModelAnalogInputs(pEdition->codes[i]), models[i].m_nAnalogInputs)
            << models[i].m_strName << " code " << int(pEdition->codes[i]);
}

// ---- the block pages' tables -------------------------------------------------------------------------

// The modes a kind's mode digit can show; a kind without one has none.
struct KindModes {
    std::string_view kind;
    int nFirst, nLast;
    BlockTable table;
    bool bLowNibble;  // the record keeps the mode in byte 1's low nibble, not its high one
};
constexpr KindModes KIND_MODES[] = {
    {"C", 0, 8, BlockTable::C, false}, {"G", 0, 7, BlockTable::G, false}, {"L", 1, 2, BlockTable::L, true},
    {"P", 1, 2, BlockTable::P, false}, {"R", 0, 4, BlockTable::R, false}, {"T", 0, 7, BlockTable::T, false},
};
const KindModes* ModesOf(std::string_view kind) {
    for (const KindModes& k : KIND_MODES)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

std::vector<std::string> KindsOf(std::string_view kinds) {
    std::vector<std::string> out;
    std::istringstream in{std::string(kinds)};
    for (std::string kind; in >> kind;)
        out.push_back(kind);
    return out;
}

class UpDownTablesTest : public BlockUpDownTest {
protected:
    // Block 1 of the kind in the mode (-1: as a new block has it), on the page family asked for.
    void ShowBlock(const std::string& kind, int nMode, bool bParameter) {
        if (const KindModes* k = ModesOf(kind); k && nMode >= 0) {
            uint8_t* r = p.m_blockTables.Record(k->table, 1);
            r[1] = k->bLowNibble ? uint8_t((r[1] & 0xF0) | nMode) : uint8_t((r[1] & 0x0F) | nMode << 4);
        }
        if (bParameter)
            DrawParam(kind);
        else
            DrawBlock(kind);
    }
    // The modes to try for a row: each it holds that the kind shows, or the new block's alone.
    std::vector<int> ModesToTry(const std::string& kind, uint16_t modes) {
        const KindModes* k = ModesOf(kind);
        if (!k)
            return {-1};
        // Mode 0 leaves most fields blank: it comes last.
        std::vector<int> out;
        for (int m = std::max(k->nFirst, 1); m <= k->nLast; ++m)
            if ((modes >> m) & 1)
                out.push_back(m);
        if (k->nFirst == 0 && (modes & 1))
            out.push_back(0);
        return out;
    }
    std::string Page() { return Cells(0, LCD_WINDOW_CELLS); }
};

// Where a row is reached: the kind and mode of the page and the cell; empty when no setup reaches it.
struct Reach {
    std::string kind;
    int nMode = -1;
    int w = -1;
};

// A row of a table that the mirror checks pass by, and why.
struct Skip {
    bool bParameter;
    const char* pszKinds;
    const char* pszCells;
    const char* pszWhy;
};

bool Skipped(std::span<const Skip> skips, bool bParameter, std::string_view kinds, std::string_view cells) {
    for (const Skip& k : skips)
        if (k.bParameter == bParameter && kinds == k.pszKinds && cells == k.pszCells)
            return true;
    return false;
}

// The edit rows whose Up and Down cannot be checked against each other on a new block's page.
constexpr const char* NO_REFERENCE =
    "a new block shows a constant or an L input there, no numbered reference";
constexpr const char* NO_CONSTANT = "a new block shows a reference there, no constant";
constexpr const char* NO_OUTPUT = "a new block's output shows no number (\"Nop\")";
constexpr const char* BLANK = "a new block's page leaves the cell blank: no value to come back to";
constexpr const char* NO_DATE = "a new block's dates read 00, outside the months and days";
const Skip EDIT_SKIPS[] = {
    {false, "H", "4", "a toggle, its own mirror"},
    {false, "C", "18", "a toggle, its own mirror"},
    {false, "DR", "40, 41", "a new register page shows a value, not a reference"},
    {false, "C", "17, 18", NO_REFERENCE},
    {false, "C", "49, 50", NO_REFERENCE},
    {false, "AS MD", "23, 24, 39, 40, 55, 56", NO_REFERENCE},
    {false, "AS MD", "29, 30", NO_OUTPUT},
    {false, "S", "33, 34", NO_REFERENCE},
    {false, "G", "21, 22, 37, 38", NO_CONSTANT},
    {false, "PI", "23, 24, 39, 40, 55, 56", NO_REFERENCE},
    {false, "PI", "29, 30", NO_OUTPUT},
    {false, "PI", "2", BLANK},
    {false, "PI", "20..25", "shown on the second sub-page only"},
    {false, "P", "17, 18, 33, 34, 49, 50", NO_REFERENCE},
    {false, "P", "39, 40, 55, 56", NO_REFERENCE},
    {false, "AR MX", "7, 8, 23, 24, 39, 40, 55, 56", NO_REFERENCE},
    {false, "AR", "36..41", "shown on the second sub-page only"},
    {false, "AR MX", "2", BLANK},
    {false, "AR MX", "17, 18, 33, 34", NO_REFERENCE},
    {false, "AR", "29, 30", NO_OUTPUT},
    {false, "R", "38", NO_DATE},
    {false, "R", "54", NO_DATE},
    {false, "R", "41", NO_DATE},
    {false, "R", "57", NO_DATE},
    {false, "T", "49, 50", NO_REFERENCE},
    {false, "MU", "39, 40", "a new block moves no register"},
    {true, "AS MD", "23, 24, 39, 40, 55, 56", NO_REFERENCE},
    {true, "G", "23, 24, 39, 40", NO_CONSTANT},
    {true, "G", "20, 21, 36, 37", NO_CONSTANT},
    {true, "G", "54", NO_CONSTANT},
    {true, "G", "54, 55", NO_REFERENCE},
    {true, "PI", "23, 24, 39, 40, 55, 56, 29, 30", NO_REFERENCE},
    {true, "PI", "31", BLANK},
    {true, "AR MX", "7, 8, 23, 24, 39, 40, 55, 56", NO_REFERENCE},
    {true, "AR MX", "31", BLANK},
    {true, "R", "40", NO_DATE},
    {true, "R", "56", NO_DATE},
    {true, "R", "43", NO_DATE},
    {true, "R", "59", NO_DATE},
    {true, "MU", "38, 39", "a new block moves no register"},
    {false, "MU", "55, 56", "a new block's DR01 sits at the wrap of the register numbers"},
    {true, "MU", "54, 55", "a new block's DR01 sits at the wrap of the register numbers"},
};

TEST_F(UpDownTablesTest, AwayFromTheWrapDownUndoesUpAndUpUndoesDownOnEveryMirroredEdit) {
    const panel::BlockPageTables& t = panel::BlockPageUpDownTables();
    for (const bool bParameter : {false, true})
        for (const EditRow& row : bParameter ? t.paramEdit : t.blockEdit) {
            if (row.down || Skipped(EDIT_SKIPS, bParameter, row.kinds, row.cells))
                continue;
            for (const std::string& kind : KindsOf(row.kinds)) {
                SCOPED_TRACE((bParameter ? "PARAMETER " : "FUN.BLOCK ") + kind + " cells " +
                             std::string(row.cells));
                bool bReached = false;
                for (int nTry = 0; nTry < 4 && !bReached; ++nTry) {
                    // The new block's own mode first, then each the row holds; either model series.
                    p.m_bLimit200 = nTry % 2;
                    const std::vector<int> modes =
                        nTry < 2 ? std::vector<int>{-1} : ModesToTry(kind, row.modes);
                    for (int nMode : modes) {
                        for (int i = 0; i < 2 * LCD_WINDOW_CELLS && !bReached; ++i) {
                            // A cell that shows something first: a blank one has no value to come back to.
                            const int w = i % LCD_WINDOW_CELLS;
                            if (!panel::CellListed(row.cells, w))
                                continue;
                            ShowBlock(kind, nMode, bParameter);
                            s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
                            PlaceCursor(w);
                            if (panel::EditRowAtCursor(m_ctx) != &row ||
                                (i < LCD_WINDOW_CELLS && s.m_lcd[w] == B))
                                continue;
                            bReached = true;
                            const std::string before = Page();
                            for (const int nFirst : {UP, DOWN}) {
                                PlaceCursor(w);
                                Press(nFirst);
                                PlaceCursor(w);
                                Press(-nFirst);
                                EXPECT_EQ(Page(), before)
                                    << "mode " << nMode << " cell " << w << " first " << nFirst;
                            }
                        }
                        if (bReached)
                            break;
                    }
                }
                p.m_bLimit200 = 0;
                EXPECT_TRUE(bReached) << "no cell of the row is reached on a new block's page";
            }
        }
}

// The Up moves whose target Down leads elsewhere, as Down's own table has it.
const Skip SELECT_SKIPS[] = {
    {false, "PI", "2", "Down leads from row 3 to row 1; r0c2 is reached from no field"},
    {false, "PI", "45", "Down has no move from r1c13"},
    {false, "L", "20..22", "Down leads from the mode to r1c2"},
    {false, "L", "20, 22", "Down leads from the mode to r1c2"},
    {false, "L", "54", "Down leads from r1c2 to the kind letter"},
    {false, "P", "37..44", "Down leads from r1c0..r1c2 to r2c0"},
    {false, "P", "31", "Down leads from r0c11 to r1c0"},
    {false, "AR", "4..9", "Down leads from row 3 to row 1 on the first sub-page"},
    {false, "AR", "16..18", "Up moves down here, and Down from r2c0 goes on to row 3"},
    {false, "AR", "2", "Down leads from row 3 to row 1; r0c2 is reached from no field"},
    {false, "MX", "16..18", "Up moves down here, and Down from r2c0 goes on to row 3"},
    {false, "MX", "2", "Down leads from row 3 to the first row"},
    {false, "T", "3", "Down leads from the kind letter to the mode"},
    {false, "MU", "37, 38", "Down leads from r1c7 a row down"},
    {true, "G", "13", "in modes 4 and above Down moves as Up does"},
    {true, "G", "16..31", "in modes 4 and above Down moves as Up does"},
    {true, "G", "32..63", "in modes 4 and above Down moves as Up does"},
    {true, "AR", "13", "both keys lead from the kind to row 1"},
    {true, "R", "48..63", "the row's cells outside the fields lead Down to the kind"},
    {true, "T", "13", "a new mode-7 block has no value in row 3 to move to"},
    {true, "T", "52..56", "Down leads from row 2 to the kind"},
    {true, "MU", "54, 55, 36, 37", "Down leads from r1c4 to r2c7"},
};

TEST_F(UpDownTablesTest, DownFromUpsTargetComesBackToTheFieldUpLeft) {
    const panel::BlockPageTables& t = panel::BlockPageUpDownTables();
    for (const bool bParameter : {false, true})
        for (const SelectRow& row : bParameter ? t.paramSelectUp : t.blockSelectUp) {
            if (Skipped(SELECT_SKIPS, bParameter, row.kinds, row.from))
                continue;
            for (const std::string& kind : KindsOf(row.kinds)) {
                if (!bParameter && panel::KindListed(t.blockSelectAsUp, kind))
                    continue;
                SCOPED_TRACE((bParameter ? "PARAMETER " : "FUN.BLOCK ") + kind + " from " +
                             std::string(row.from));
                bool bReached = false;
                for (int nMode : ModesToTry(kind, row.modes)) {
                    for (int w = 0; w < LCD_WINDOW_CELLS && !bReached; ++w) {
                        if (!panel::CellListed(row.from, w))
                            continue;
                        ShowBlock(kind, nMode, bParameter);
                        PlaceCursor(w);
                        if (panel::SelectRowAtCursor(m_ctx, UP) != &row)
                            continue;
                        bReached = true;
                        const int nTo = Press(UP);
                        const int nBack = Press(DOWN);
                        EXPECT_TRUE(panel::CellListed(row.from, nBack))
                            << "mode " << nMode << ": " << w << " -> " << nTo << " -> " << nBack;
                    }
                    if (bReached)
                        break;
                }
                EXPECT_TRUE(bReached) << "no cell of the row is reached on a new block's page";
            }
        }
}

// Down's own edits: the input letters step to the next letter of the cycle where Up takes the previous.
TEST_F(UpDownTablesTest, DownStepsTheInputLettersTheOtherWay) {
    const struct {
        const char* pszKind;
        int nMode;
        int nCell;
    } cases[] = {{"S", -1, 32}, {"P", 1, 16}, {"P", 1, 48}, {"AR", -1, 16}, {"MX", -1, 32}, {"T", 2, 48}};
    for (const auto& c : cases)
        for (const int nStep : {UP, DOWN}) {
            SCOPED_TRACE(std::string(c.pszKind) + " cell " + std::to_string(c.nCell));
            ShowBlock(c.pszKind, c.nMode, false);
            s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
            Put(c.nCell, "I05");
            PlaceCursor(c.nCell);
            ASSERT_NE(panel::EditRowAtCursor(m_ctx), nullptr);
            EXPECT_NE(panel::EditRowAtCursor(m_ctx)->down, nullptr);
            Press(nStep);
            EXPECT_EQ(Cells(c.nCell, 3), nStep > 0 ? "G01" : "X01");
        }
}

}  // namespace
