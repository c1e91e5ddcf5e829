// Tests of Up and Down as tables: the states where Down has a rule of its own and nowhere else, the
// block pages' edits and field moves that mirror Up's, Down's own block-page edits, and the ANALOG SET
// page's sub-pages by the model's analog inputs.
#include "panel/keys/up_down_tables.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/element_kinds.h"
#include "model/model_analog_inputs.h"
#include "model/model_catalogue.h"
#include "model/shared_codes.h"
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

// The table that holds each kind's records.
struct KindTable {
    std::string_view kind;
    BlockTable table;
};
constexpr KindTable KIND_TABLES[] = {
    {"T", BlockTable::T},     {"C", BlockTable::C},   {"G", BlockTable::G},   {"R", BlockTable::R},
    {"H", BlockTable::H},     {"L", BlockTable::L},   {"P", BlockTable::P},   {"AS", BlockTable::AS},
    {"MD", BlockTable::MD},   {"MX", BlockTable::MX}, {"AR", BlockTable::AR}, {"PI", BlockTable::PI},
    {"S", BlockTable::SHIFT}, {"DR", BlockTable::DR}, {"MU", BlockTable::MU},
};
std::optional<BlockTable> TableOf(std::string_view kind) {
    for (const KindTable& k : KIND_TABLES)
        if (k.kind == kind)
            return k.table;
    return std::nullopt;
}

// ---- the record setups: what a row needs the page to show, from the block's own record ---------------

// One byte of block 1's record.
struct ByteAt {
    int nByte;
    uint8_t by;
};
using RecordBytes = std::vector<ByteAt>;

RecordBytes operator+(RecordBytes a, const RecordBytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// An OperandRef from byte n: the kind in the first byte's high nibble, the number in the next.
RecordBytes OperandRef(int n, int nKind, uint8_t byNumber) {
    return {{n, uint8_t(nKind << 4)}, {n + 1, byNumber}, {n + 2, 0x00}};
}
// A contact input: its letter byte and its number byte.
RecordBytes Contact(int n, char cLetter, uint8_t byNumber) {
    return {{n, uint8_t(cLetter)}, {n + 1, byNumber}};
}
// The output of an arithmetic or analog block: kind 1 (M) and its number.
RecordBytes OutputM(int n, uint8_t byNumber) {
    return {{n, 0x01}, {n + 1, byNumber}};
}
// A ValueSource naming T05 from byte n: first bytes 0xB1..0xBF are T01..T0F, the others unread.
RecordBytes ValueSourceT05(int n) {
    return {{n, 0xB5}};
}
// A comparator input as the constant 12.34: the kind byte takes the high BCD pair.
RecordBytes CompareConstant(int nKindByte, int nNumberByte) {
    return {{nKindByte, 0x12}, {nNumberByte, 0x34}};
}
// A clock switch in mode 3 with the dates 24-06-15 on both rows: months and days away from their wraps.
const RecordBytes CLOCK_DATES = {{1, 0x30}, {2, 0x24}, {3, 0x24}, {4, 0x06}, {5, 0x15}, {6, 0x06}, {7, 0x15}};
// A move block reading its V1 from DR25 (byte 2: 0x80) and writing to DR25.
const RecordBytes MOVE_FROM_DR25 = {{2, 0x80}, {3, 0x25}};
const RecordBytes MOVE_TO_DR25 = {{6, 0x25}};

// The rows whose field a new block's page does not show (a reference, a constant, a date, the second
// sub-page) get a record that shows it. DR25 and T05 stand away from every wrap of their numbers.
struct RecordSetUp {
    bool bParameter;
    const char* pszKind;   // one kind of the row
    const char* pszCells;  // the row's cells as the table lists them
    const char* pszShows;  // what the page then shows
    RecordBytes bytes;     // over block 1's record before the page is drawn
    bool bSecondPage = false;
    // Cells written over the drawn page (the PI, AR and MX mode in r0c2 or cell 31): a digit two Ups
    // can step from and back to.
    const char* pszCellsOver = "";
};

// The letters and blanks of a reference's field.
constexpr const char* AS_MD_REFERENCE_TEXT = "20..22, 25, 36..38, 41, 52..54, 57";
constexpr const char* PI_REFERENCE_TEXT = "20..22, 25, 26, 36..38, 41, 42, 52..54, 57, 58";
constexpr const char* AR_MX_REFERENCE_TEXT = "4..6, 9, 20..22, 25, 36..38, 41, 52..54, 57";

const RecordSetUp RECORD_SETUPS[] = {
    {false, "AS", AS_MD_REFERENCE_TEXT, "V1 is T05", OperandRef(1, okT, 0x05)},
    {false, "MD", AS_MD_REFERENCE_TEXT, "V1 is T05", OperandRef(1, okT, 0x05)},
    {false, "PI", PI_REFERENCE_TEXT, "Kp is T05", OperandRef(11, okT, 0x05)},
    {false, "AR", AR_MX_REFERENCE_TEXT, "L1 is T05", OperandRef(2, okT, 0x05)},
    {false, "MX", AR_MX_REFERENCE_TEXT, "V1 is T05", OperandRef(2, okT, 0x05)},
    {false, "DR", "37..39, 42", "the register holds DR25", OperandRef(1, okDR, 0x25)},
    {true, "AS", AS_MD_REFERENCE_TEXT, "V1 is T05", OperandRef(1, okT, 0x05)},
    {true, "MD", AS_MD_REFERENCE_TEXT, "V1 is T05", OperandRef(1, okT, 0x05)},
    {true, "PI", PI_REFERENCE_TEXT, "Kp is T05", OperandRef(11, okT, 0x05)},
    {true, "AR", AR_MX_REFERENCE_TEXT, "L1 is T05", OperandRef(2, okT, 0x05)},
    {true, "MX", AR_MX_REFERENCE_TEXT, "V1 is T05", OperandRef(2, okT, 0x05)},
    {false, "DR", "40, 41", "the register holds DR25", OperandRef(1, okDR, 0x25)},
    {false, "C", "17, 18", "mode 1 counts I05", Contact(4, 'I', 0x05)},
    {false, "C", "49, 50", "the reset input is I05", Contact(6, 'I', 0x05)},
    {false, "AS", "23, 24, 39, 40, 55, 56", "V1 is T05", OperandRef(1, okT, 0x05)},
    {false, "MD", "23, 24, 39, 40, 55, 56", "V1 is T05", OperandRef(1, okT, 0x05)},
    {false, "AS", "29, 30", "the output is M05", OutputM(10, 0x05)},
    {false, "MD", "29, 30", "the output is M05", OutputM(10, 0x05)},
    {false, "S", "33, 34", "the pulse input is I05", Contact(4, 'I', 0x05)},
    {false, "G", "21, 22, 37, 38", "Ax is 12.34", CompareConstant(6, 4)},
    {false, "PI", "23, 24, 39, 40, 55, 56", "Kp is T05", OperandRef(11, okT, 0x05)},
    {false, "PI", "29, 30", "the output is M05", OutputM(20, 0x05)},
    {false, "PI", "2", "r0c2 shows 1", {}, false, "2:1"},
    {false, "PI", "20..25, 36..41", "the second sub-page, SV 12345", {{2, 0x01}, {3, 0x23}, {4, 0x45}}, true},
    {false, "PI", "52..58", "the second sub-page, Ts 123.45", {{8, 0x01}, {9, 0x23}, {10, 0x45}}, true},
    {false, "P", "17, 18, 33, 34, 49, 50", "the first step input is I05", Contact(50, 'I', 0x05)},
    {false, "P", "39, 40, 55, 56", "step 1's second value is T05", ValueSourceT05(5)},
    {false, "AR", "7, 8, 23, 24, 39, 40, 55, 56", "L1 is T05", OperandRef(2, okT, 0x05)},
    {false, "MX", "7, 8, 23, 24, 39, 40, 55, 56", "V1 is T05", OperandRef(2, okT, 0x05)},
    {false, "AR", "36..41", "the second sub-page, the gain 01.25", {{18, 0x01}, {19, 0x25}}, true},
    {false, "AR", "2", "r0c2 shows 1", {}, false, "2:1"},
    {false, "MX", "2", "r0c2 shows 1", {}, false, "2:1"},
    {false, "AR", "17, 18, 33, 34", "the first input is I05", Contact(23, 'I', 0x05)},
    {false, "MX", "17, 18, 33, 34", "the first input is I05", Contact(14, 'I', 0x05)},
    {false, "AR", "29, 30", "the output is M05", OutputM(27, 0x05)},
    {false, "R", "38", "mode 3, 06-15", CLOCK_DATES},
    {false, "R", "54", "mode 3, 06-15", CLOCK_DATES},
    {false, "R", "41", "mode 3, 06-15", CLOCK_DATES},
    {false, "R", "57", "mode 3, 06-15", CLOCK_DATES},
    {false, "T", "49, 50", "mode 2, the second input I05", RecordBytes{{1, 0x21}} + Contact(4, 'I', 0x05)},
    {false, "MU", "39, 40", "V1 is DR25", MOVE_FROM_DR25},
    {false, "MU", "55, 56", "V2 is DR25", MOVE_TO_DR25},
    {true, "AS", "23, 24, 39, 40, 55, 56", "V1 is T05", OperandRef(1, okT, 0x05)},
    {true, "MD", "23, 24, 39, 40, 55, 56", "V1 is T05", OperandRef(1, okT, 0x05)},
    {true, "G", "23, 24, 39, 40", "Ax is 12.34", CompareConstant(6, 4)},
    {true, "G", "20, 21, 36, 37", "Ax is 12.34", CompareConstant(6, 4)},
    {true, "G", "54", "the compare value is 12.34", {{2, 0x12}, {3, 0x34}}},
    {true, "G", "54, 55", "the compare value is T05", ValueSourceT05(2)},
    {true, "PI", "23, 24, 39, 40, 55, 56, 29, 30", "Kp is T05", OperandRef(11, okT, 0x05)},
    {true, "PI", "31", "cell 31 shows 1", {}, false, "31:1"},
    {true, "PI", "20..25, 36..41", "the second sub-page, SV 12345", {{2, 0x01}, {3, 0x23}, {4, 0x45}}, true},
    {true, "PI", "52..58", "the second sub-page, Ts 123.45", {{8, 0x01}, {9, 0x23}, {10, 0x45}}, true},
    {true, "AR", "36..41", "the second sub-page, the gain 01.25", {{18, 0x01}, {19, 0x25}}, true},
    {true, "AR", "7, 8, 23, 24, 39, 40, 55, 56", "L1 is T05", OperandRef(2, okT, 0x05)},
    {true, "MX", "7, 8, 23, 24, 39, 40, 55, 56", "V1 is T05", OperandRef(2, okT, 0x05)},
    {true, "AR", "31", "cell 31 shows 1", {}, false, "31:1"},
    {true, "MX", "31", "cell 31 shows 1", {}, false, "31:1"},
    {true, "R", "40", "mode 3, 24.06.15", CLOCK_DATES},
    {true, "R", "56", "mode 3, 24.06.15", CLOCK_DATES},
    {true, "R", "43", "mode 3, 24.06.15", CLOCK_DATES},
    {true, "R", "59", "mode 3, 24.06.15", CLOCK_DATES},
    {true, "MU", "38, 39", "V1 is DR25", MOVE_FROM_DR25},
    {true, "MU", "54, 55", "V2 is DR25", MOVE_TO_DR25},
    {true, "MU", "36, 37", "V1 is DR25", MOVE_FROM_DR25},
};

// Pages whose every value field names a reference, by a one-letter kind and by a two-letter one: the
// walk stops on each reference's two digits and on no blank cell its field leaves.
RecordBytes OperandRefs(std::initializer_list<int> firstBytes, int nKind) {
    RecordBytes out;
    for (int n : firstBytes)
        out = out + OperandRef(n, nKind, 0x05);
    return out;
}
// A ValueSource naming AT05: the two-letter marker, AT's sub-code and the number in its third byte.
RecordBytes ValueSourceAT05(int n, int nThird) {
    return {{n, 0xA0}, {n + 1, VS_SUB_AT}, {nThird, 0x05}};
}
// A comparator input naming the kind's block 05.
RecordBytes CompareRef(int nKindByte, int nNumberByte, int nKind) {
    return {{nKindByte, uint8_t(0xA0 | nKind)}, {nNumberByte, 0x05}};
}
// Where a reference page is drawn: the MX FUN.BLOCK page shows its four values at once, the PARAMETER
// page two on each sub-page; P has no PARAMETER page.
enum class Family { Both, FunBlock, Parameter };
struct ReferencePage {
    Family family;
    const char* pszKind;
    const char* pszShows;
    RecordBytes bytes;
    bool bSecondPage = false;
};
const ReferencePage REFERENCE_PAGES[] = {
    {Family::Both, "T", "the preset is T05", ValueSourceT05(2)},
    {Family::Both, "T", "the preset is AT05", ValueSourceAT05(2, 6)},
    {Family::Both, "C", "the preset is T05", ValueSourceT05(2)},
    {Family::Both, "C", "the preset is AT05", ValueSourceAT05(2, 8)},
    {Family::Both, "G", "Ax is T05, Ay AT05, the compare value T05",
     CompareRef(6, 4, okT) + CompareRef(7, 5, okAT) + ValueSourceT05(2)},
    {Family::Both, "G", "Ax is AT05, Ay T05, the compare value AT05",
     CompareRef(6, 4, okAT) + CompareRef(7, 5, okT) + ValueSourceAT05(2, 8)},
    {Family::FunBlock, "P", "both values are T05", ValueSourceT05(2) + ValueSourceT05(5)},
    {Family::FunBlock, "P", "both values are AT05", ValueSourceAT05(2, 4) + ValueSourceAT05(5, 7)},
    {Family::Both, "AS", "V1..V3 are T05", OperandRefs({1, 4, 7}, okT)},
    {Family::Both, "AS", "V1..V3 are AT05", OperandRefs({1, 4, 7}, okAT)},
    {Family::Both, "MD", "V1..V3 are T05", OperandRefs({1, 4, 7}, okT)},
    {Family::Both, "MD", "V1..V3 are AT05", OperandRefs({1, 4, 7}, okAT)},
    {Family::FunBlock, "MX", "V1..V4 are T05", OperandRefs({2, 5, 8, 11}, okT)},
    {Family::FunBlock, "MX", "V1..V4 are AT05", OperandRefs({2, 5, 8, 11}, okAT)},
    {Family::Parameter, "MX", "V1, V2 are T05", OperandRefs({2, 5}, okT)},
    {Family::Parameter, "MX", "V1, V2 are AT05", OperandRefs({2, 5}, okAT)},
    {Family::Parameter, "MX", "V3, V4 are T05", OperandRefs({8, 11}, okT), true},
    {Family::Parameter, "MX", "V3, V4 are AT05", OperandRefs({8, 11}, okAT), true},
    {Family::Both, "AR", "L1, L2, ML are T05", OperandRefs({2, 5, 8}, okT)},
    {Family::Both, "AR", "L1, L2, ML are AT05", OperandRefs({2, 5, 8}, okAT)},
    {Family::Both, "AR", "S, R, the gain, B are T05", OperandRefs({11, 14, 17, 20}, okT), true},
    {Family::Both, "AR", "S, R, the gain, B are AT05", OperandRefs({11, 14, 17, 20}, okAT), true},
    {Family::Both, "PI", "Kp, Ti, Td are T05", OperandRefs({11, 14, 17}, okT)},
    {Family::Both, "PI", "Kp, Ti, Td are AT05", OperandRefs({11, 14, 17}, okAT)},
    {Family::Both, "PI", "SV, PV, Ts are T05", OperandRefs({2, 5, 8}, okT), true},
    {Family::Both, "PI", "SV, PV, Ts are AT05", OperandRefs({2, 5, 8}, okAT), true},
};

// The selection rows that hold on the second sub-page only.
const RecordSetUp SELECT_SETUPS[] = {
    {true, "AR", "16..63", "the second sub-page", {}, true},
};

const RecordSetUp* SetUpOf(std::span<const RecordSetUp> setUps, bool bParameter, std::string_view kind,
                           std::string_view cells) {
    for (const RecordSetUp& u : setUps)
        if (u.bParameter == bParameter && kind == u.pszKind && cells == u.pszCells)
            return &u;
    return nullptr;
}

class UpDownTablesTest : public BlockUpDownTest {
protected:
    void SetUp() override {
        BlockUpDownTest::SetUp();
        m_newTables = p.m_blockTables;
    }
    // Block 1 of the kind as a new block has it, with the setup's record bytes, in the mode (-1: the
    // record's own), on the page family and sub-page asked for.
    void ShowBlock(const std::string& kind, int nMode, bool bParameter, const RecordSetUp* pSetUp = nullptr) {
        p.m_blockTables = m_newTables;
        const std::optional<BlockTable> table = TableOf(kind);
        uint8_t* r = table ? p.m_blockTables.Record(*table, 1) : nullptr;
        if (r && pSetUp)
            for (const ByteAt& b : pSetUp->bytes)
                r[b.nByte] = b.by;
        if (const KindModes* k = ModesOf(kind); r && k && nMode >= 0)
            r[1] = k->bLowNibble ? uint8_t((r[1] & 0xF0) | nMode) : uint8_t((r[1] & 0x0F) | nMode << 4);
        const bool bSecondPage = pSetUp && pSetUp->bSecondPage;
        // The PARAMETER page turns to the sub-page after the one cell 63 shows.
        s.m_lcd[63] = bParameter && bSecondPage ? LCD_GLYPH_PAGE_1 : B;
        if (bParameter)
            DrawParam(kind);
        else
            DrawBlock(kind);
        if (!bParameter && bSecondPage)
            panel.DrawLcdPiArPage(kind == "PI" ? ekPI : ekAR);
        if (pSetUp)
            PutSetUp(pSetUp->pszCellsOver);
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
    // The cells of the set-ups' references (AT05, T05, DR25) that are no stops: all but the number's
    // two digits, and the blanks of the field either side of the name, up to two a side.
    std::set<int> CellsAroundReferences() {
        std::set<int> cells;
        const auto blank = [&](int w) { return w >= 0 && w < LCD_WINDOW_CELLS && s.m_lcd[m_nBase + w] == B; };
        for (int w = 0; w < LCD_WINDOW_CELLS; ++w)
            for (const std::string name : {"AT05", " T05", "DR25"}) {
                const int n = int(name.size());
                if (w + n > LCD_WINDOW_CELLS || Cells(w, n) != name)
                    continue;
                for (int x = w; x < w + n - 2; ++x)
                    cells.insert(x);
                for (int x = w - 1; x >= w - 2 && blank(x); --x)
                    cells.insert(x);
                for (int x = w + n; x < w + n + 2 && blank(x); ++x)
                    cells.insert(x);
                break;
            }
        return cells;
    }

    BlockParamTables m_newTables{};
};

// A row of a table that the mirror checks pass by, and why.
struct Skip {
    bool bParameter;
    const char* pszKinds;
    const char* pszCells;
    const char* pszWhy;
    int nTo = ANY_TARGET;  // a selection row's target (or offset), where rows from the same cells differ
    static constexpr int ANY_TARGET = -999;
};

bool Skipped(std::span<const Skip> skips, bool bParameter, std::string_view kinds, std::string_view cells,
             int nTo = Skip::ANY_TARGET) {
    for (const Skip& k : skips)
        if (k.bParameter == bParameter && kinds == k.pszKinds && cells == k.pszCells &&
            (k.nTo == Skip::ANY_TARGET || k.nTo == nTo))
            return true;
    return false;
}

// The edit rows whose Up and Down cannot be checked against each other on any page.
const Skip EDIT_SKIPS[] = {
    {false, "H", "4", "a toggle, its own mirror"},
    {false, "C", "18", "a toggle, its own mirror"},
};

TEST_F(UpDownTablesTest, AwayFromTheWrapDownUndoesUpAndUpUndoesDownOnEveryMirroredEdit) {
    const panel::BlockPageTables& t = panel::BlockPageUpDownTables();
    std::set<const RecordSetUp*> used;
    for (const bool bParameter : {false, true})
        for (const EditRow& row : bParameter ? t.paramEdit : t.blockEdit) {
            if (row.down || Skipped(EDIT_SKIPS, bParameter, row.kinds, row.cells))
                continue;
            for (const std::string& kind : KindsOf(row.kinds)) {
                const RecordSetUp* pSetUp = SetUpOf(RECORD_SETUPS, bParameter, kind, row.cells);
                used.insert(pSetUp);
                SCOPED_TRACE((bParameter ? "PARAMETER " : "FUN.BLOCK ") + kind + " cells " +
                             std::string(row.cells) + (pSetUp ? std::string(", ") + pSetUp->pszShows : ""));
                bool bReached = false;
                for (int nTry = 0; nTry < 4 && !bReached; ++nTry) {
                    // The record's own mode first, then each the row holds; either model series.
                    p.m_bLimit200 = nTry % 2;
                    const std::vector<int> modes =
                        nTry < 2 ? std::vector<int>{-1} : ModesToTry(kind, row.modes);
                    for (int nMode : modes) {
                        for (int i = 0; i < 2 * LCD_WINDOW_CELLS && !bReached; ++i) {
                            // A cell that shows something first: a blank one has no value to come back to.
                            const int w = i % LCD_WINDOW_CELLS;
                            if (!panel::CellListed(row.cells, w))
                                continue;
                            ShowBlock(kind, nMode, bParameter, pSetUp);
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
                EXPECT_TRUE(bReached) << "no cell of the row is reached";
            }
        }
    for (const RecordSetUp& u : RECORD_SETUPS)
        EXPECT_TRUE(used.count(&u)) << u.pszKind << " cells " << u.pszCells << ": no row of the tables";
}

// A comparator constant keeps its point in a column where a reference's number steps: neither key
// writes a digit over it, so OK still reads the constant the page shows.
TEST_F(UpDownTablesTest, NeitherKeyStepsTheComparatorConstantsPoint) {
    const struct {
        const char* pszCase;
        bool bParameter;
        int nPoint;
        RecordBytes bytes;
    } cases[] = {
        {"FUN.BLOCK: Ax 12.34 from r1c5", false, 23, CompareConstant(6, 4)},
        {"FUN.BLOCK: the compare value 12.34 from r3c5", false, 55, {{2, 0x12}, {3, 0x34}}},
        {"PARAMETER: Ax 12.34 from cell 20", true, 22, CompareConstant(6, 4)},
        {"PARAMETER: the compare value 12.34 from cell 52", true, 54, {{2, 0x12}, {3, 0x34}}},
    };
    for (const auto& c : cases)
        for (const int nStep : {UP, DOWN}) {
            SCOPED_TRACE(std::string(c.pszCase) + (nStep == UP ? ", Up" : ", Down"));
            const RecordSetUp setUp{c.bParameter, "G", "", c.pszCase, c.bytes};
            ShowBlock("G", -1, c.bParameter, &setUp);
            s.m_nLcdPage = LCD_PAGE_FIELD_EDIT;
            ASSERT_EQ(s.m_lcd[c.nPoint], LCD_GLYPH_DOT);
            const std::string before = Page();
            PlaceCursor(c.nPoint);
            ASSERT_NE(panel::EditRowAtCursor(m_ctx), nullptr);
            Press(nStep);
            EXPECT_EQ(Page(), before);
        }
}

// The Up moves whose target Down leads elsewhere, as Down's own table has it.
const Skip SELECT_SKIPS[] = {
    {false, "DR", "0..36, 43..63", "the page's one field: either key goes onto it"},
    {false, "PI", "2", "Down leads from row 3 to row 1; r0c2 is reached from no field"},
    {false, "PI", "45", "Down has no move from r1c13"},
    {false, "L", "20..22", "Down leads from the mode to r1c2"},
    {false, "L", "20, 22", "Down leads from the mode to r1c2"},
    {false, "L", "54", "in mode 1 Down leads from r1c2 to the kind letter", 18},
    {false, "P", "37..44", "in mode 1 Down leads from r1c0..r1c2 to r2c0", 18},
    {false, "P", "31", "in mode 1 Down leads from r0c11 to r1c0", 11},
    {false, "AR", "4..9", "Down leads from row 3 to row 1 on the first sub-page"},
    {false, "AR", "16..18", "Up moves down here, and Down from r2c0 goes on to row 3"},
    {false, "AR", "2", "Down leads from row 3 to row 1; r0c2 is reached from no field"},
    {false, "MX", "16..18", "Up moves down here, and Down from r2c0 goes on to row 3"},
    {false, "MX", "2", "Down leads from row 3 to the first row"},
    {false, "T", "3", "Down leads from the kind letter to the mode"},
    {false, "MU", "37, 38", "Down leads from r1c7 a row down"},
    {true, "G", "13", "in modes 4 and above Down moves as Up does", 20},
    {true, "G", "16..31", "in modes 4 and above Down moves as Up does", 32},
    {true, "G", "32..63", "in modes 4 and above Down moves as Up does", 13},
    {true, "AR", "13", "on the second sub-page both keys lead from the kind to row 1", 21},
    {true, "R", "48..63", "the row's cells outside the fields lead Down to the kind"},
    {true, "T", "13", "in mode 7 Up leads to row 3, where the page draws nothing to move to", 52},
    {true, "T", "52..56", "Down leads from row 2 to the kind"},
    {true, "MU", "54, 55, 36, 37", "Down leads from r1c4 to r2c7"},
};

TEST_F(UpDownTablesTest, DownFromUpsTargetComesBackToTheFieldUpLeft) {
    const panel::BlockPageTables& t = panel::BlockPageUpDownTables();
    std::set<const RecordSetUp*> used;
    for (const bool bParameter : {false, true})
        for (const SelectRow& row : bParameter ? t.paramSelectUp : t.blockSelectUp) {
            if (Skipped(SELECT_SKIPS, bParameter, row.kinds, row.from, row.nTo))
                continue;
            for (const std::string& kind : KindsOf(row.kinds)) {
                if (!bParameter && panel::KindListed(t.blockSelectAsUp, kind))
                    continue;
                const RecordSetUp* pSetUp = SetUpOf(SELECT_SETUPS, bParameter, kind, row.from);
                used.insert(pSetUp);
                SCOPED_TRACE((bParameter ? "PARAMETER " : "FUN.BLOCK ") + kind + " from " +
                             std::string(row.from));
                bool bReached = false;
                for (int nMode : ModesToTry(kind, row.modes)) {
                    for (int w = 0; w < LCD_WINDOW_CELLS && !bReached; ++w) {
                        if (!panel::CellListed(row.from, w))
                            continue;
                        ShowBlock(kind, nMode, bParameter, pSetUp);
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
                EXPECT_TRUE(bReached) << "no cell of the row is reached";
            }
        }
    for (const RecordSetUp& u : SELECT_SETUPS)
        EXPECT_TRUE(used.count(&u)) << u.pszKind << " from " << u.pszCells << ": no row of the tables";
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

namespace {
// Every cell Up or Down edits on a page is reached from the cell the page opens on with the arrows:
// Left and Right along its rows and Up and Down from field to field, in every mode and time base.
TEST_F(UpDownTablesTest, EveryFieldAPageEditsIsReachedWithTheArrows) {
    struct Shown {
        std::string kind;
        bool bParameter;
        int nMode;      // -1: the record's own
        int nTimeBase;  // 0: the new block's
        const RecordSetUp* pSetUp;
    };
    // Fields no arrow is to reach: a PT pair's mode follows its coil, and mode 1 of a link block
    // shows the station's own words.
    struct Unreached {
        const char* pszKind;
        int nMode;
        int nCell;
    };
    constexpr Unreached UNREACHED[] = {{"T", 7, 4}, {"L", 1, 54}};
    const char* kinds[] = {"T", "C", "G", "R", "H", "L", "P", "AS", "MD", "MX", "AR", "PI", "MU", "S", "DR"};
    std::vector<Shown> pages;
    for (bool bParameter : {false, true})
        for (const std::string kind : kinds) {
            if (bParameter && !TableOf(kind))
                continue;
            if (bParameter && (kind == "H" || kind == "L" || kind == "P" || kind == "S" || kind == "DR"))
                continue;
            const std::vector<int> modes = ModesToTry(kind, ANY_BLOCK_MODE);
            for (int nTimeBase = 0; nTimeBase <= (kind == "T" ? 4 : 0); ++nTimeBase)
                for (int nMode : modes)
                    if (nTimeBase != 1)
                        pages.push_back({kind, bParameter, nMode, nTimeBase, nullptr});
            for (const RecordSetUp& u : RECORD_SETUPS)
                if (u.bParameter == bParameter && kind == u.pszKind && !*u.pszCellsOver)
                    pages.push_back({kind, bParameter, -1, 0, &u});
        }
    std::vector<RecordSetUp> referenceSetUps;
    for (bool bParameter : {false, true})
        for (const ReferencePage& r : REFERENCE_PAGES)
            if (r.family == Family::Both || r.family == (bParameter ? Family::Parameter : Family::FunBlock))
                referenceSetUps.push_back({bParameter, r.pszKind, "", r.pszShows, r.bytes, r.bSecondPage});
    for (const RecordSetUp& u : referenceSetUps)
        pages.push_back({u.pszKind, u.bParameter, -1, 0, &u});
    const BlockParamTables newTables = m_newTables;
    for (const Shown& pg : pages) {
        m_newTables = newTables;
        if (pg.nTimeBase) {
            uint8_t* r = m_newTables.Record(BlockTable::T, 1);
            r[1] = uint8_t((r[1] & 0xF0) | pg.nTimeBase);
        }
        const auto show = [&](int nPage, int w) {
            ShowBlock(pg.kind, pg.nMode, pg.bParameter, pg.pSetUp);
            s.m_nLcdPage = nPage;
            PlaceCursor(w);
        };
        show(LCD_PAGE_BLOCK, 0);
        const std::string shown = Page();
        const std::set<int> offReference = CellsAroundReferences();
        if (shown.find("No Parameter") != std::string::npos)
            continue;
        const int nMode = pg.nMode >= 0 ? pg.nMode : -1;
        std::set<int> edited;
        for (int w = 0; w < LCD_WINDOW_CELLS; ++w) {
            const auto unreached = [&](const Unreached& u) {
                return pg.kind == u.pszKind && nMode == u.nMode && w == u.nCell && !pg.bParameter;
            };
            if (std::ranges::any_of(UNREACHED, unreached))
                continue;
            for (int nStep : {UP, DOWN}) {
                show(LCD_PAGE_FIELD_EDIT, w);
                const LcdGlyph g = s.m_lcd[m_nBase + w];
                if (!panel::EditRowAtCursor(m_ctx) || g == B || GlyphToChar(g) == '.')
                    continue;
                const std::string before = Page();
                Press(nStep);
                if (Page() != before)
                    edited.insert(w);
            }
        }
        std::set<int> reached = {pg.bParameter ? 13 : 45};
        std::vector<int> todo(reached.begin(), reached.end());
        // Up and Down may leave the cursor on a reference's letters or the blanks beside its number;
        // Left and Right never rest there, and take the cursor off such a cell.
        const std::string where = (pg.bParameter ? "PARAMETER " : "FUN.BLOCK ") + pg.kind + " " +
                                  (pg.pSetUp ? pg.pSetUp->pszShows : "");
        while (!todo.empty()) {
            const int w = todo.back();
            todo.pop_back();
            std::vector<int> next;
            for (int nPage : {LCD_PAGE_BLOCK, LCD_PAGE_FIELD_EDIT})
                for (PanelKey key : {PanelKey::Left, PanelKey::Right, PanelKey::Up, PanelKey::Down}) {
                    // In an edit Up and Down step the field.
                    const bool bUpDown = key == PanelKey::Up || key == PanelKey::Down;
                    if (nPage == LCD_PAGE_FIELD_EDIT && bUpDown)
                        continue;
                    show(nPage, w);
                    panel.OnKey(key);
                    const int nTo = s.m_nLcdCursor - m_nBase;
                    next.push_back(nTo);
                    if (bUpDown)
                        continue;
                    const char* pszKey = key == PanelKey::Left ? "Left" : "Right";
                    if (offReference.count(w)) {
                        EXPECT_NE(nTo, w) << where << ": " << pszKey << " on page " << nPage
                                          << " is caught on cell " << w << " [" << shown << "]";
                    } else if (nTo != w) {
                        EXPECT_FALSE(offReference.count(nTo))
                            << where << ": " << pszKey << " on page " << nPage << " from cell " << w
                            << " rests on cell " << nTo << ", a letter or a blank of a reference's field ["
                            << shown << "]";
                    }
                }
            for (int n : next)
                if (reached.insert(n).second)
                    todo.push_back(n);
        }
        for (int w : edited)
            EXPECT_TRUE(reached.count(w))
                << (pg.bParameter ? "PARAMETER " : "FUN.BLOCK ") << pg.kind << " mode " << pg.nMode
                << " time base " << pg.nTimeBase << " " << (pg.pSetUp ? pg.pSetUp->pszShows : "") << ": cell "
                << w << " is edited but never reached [" << shown << "]";
    }
    m_newTables = newTables;
}
}  // namespace
