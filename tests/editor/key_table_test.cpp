// Tests of the ladder view's keys: the tool each key chooses by column and program, and where the
// cursor cell goes after each key, with and without Shift and Ctrl, on 300- and 200-line programs.
#include <gtest/gtest.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/ladder_keys.h"
#include "editor/tool_palette.h"
#include "ladder_fixture.h"
#include "params/function_block_dlg.h"
#include "support/cancel_dialogs.h"

namespace {

constexpr int COIL = 6;
constexpr int REFUSED = KEY_TOOL_REFUSED;
constexpr int KEEP = KEY_TOOL_KEEP;

TEST(KeyTable, ToolEachLetterChoosesByColumn) {
    struct Case {
        int nKey;
        int nCol;
        bool bCommentRow, bLimit200, bShift;
        int nTool;
    };
    const Case cases[] = {
        // I is a contact in the contact columns and PI on the coil column, which 200-line programs lack.
        {'I', 0, false, false, false, ekInput},
        {'I', COIL, false, false, false, ekPI},
        {'I', COIL, false, true, false, REFUSED},
        {'I', 1, false, false, false, REFUSED},
        {'I', 4, true, false, false, REFUSED},
        // X, D and A on the coil column are blocks that 200-line programs lack; their contacts stay.
        {'X', COIL, false, false, false, ekMX},
        {'X', COIL, false, true, false, REFUSED},
        {'X', 2, false, true, false, ekExpInput},
        {'D', COIL, false, true, false, REFUSED},
        {'D', 4, false, true, false, ekEdge},
        {'A', COIL, false, true, false, REFUSED},
        {'A', 0, false, true, false, ekLine},
        // A in a link column chooses nothing (the current tool applies), but not on a comment row.
        {'A', 3, false, false, false, KEEP},
        {'A', 3, true, false, false, REFUSED},
        // S is the shift block with Shift and AS without; neither on a 200-line program.
        {'S', COIL, false, false, true, ekShift},
        {'S', COIL, false, false, false, ekAS},
        {'S', COIL, false, true, true, REFUSED},
        {'S', 2, false, false, true, ekAS},
        {'N', 0, false, true, false, REFUSED},
        {'N', COIL, false, false, false, ekNMarker},
        {'E', 4, false, true, false, REFUSED},
        // L: the vertical link in a link column, the link block on the coil, nothing on contacts.
        {'L', 1, false, false, false, ekVLink},
        {'L', 5, true, false, false, REFUSED},
        {'L', COIL, true, false, false, REFUSED},
        {'L', 0, true, false, false, KEEP},
        {'Z', COIL, false, false, false, ekZInput},
        {'H', 0, false, false, false, ekTextScreen},
        // The row keys work in any column and row.
        {'W', 3, true, true, false, ekCommentRow},
        {WXK_RETURN, 5, true, false, false, EK_TOOL_INSERT_BELOW},
        {WXK_DELETE, COIL, true, false, false, ekDelete},
        {WXK_HOME, 1, true, false, false, KEEP},
    };
    for (const Case& c : cases) {
        const KeyRule* pRule = FindKeyRule(c.nKey);
        ASSERT_NE(pRule, nullptr) << "key " << c.nKey;
        EXPECT_EQ(KeyToolChoice(*pRule, c.nCol, c.bCommentRow, c.bLimit200, c.bShift), c.nTool)
            << "key " << char(c.nKey) << " column " << c.nCol << " comment row " << c.bCommentRow << " 200 "
            << c.bLimit200 << " shift " << c.bShift;
    }
    EXPECT_EQ(FindKeyRule('B'), nullptr) << "only the listed keys act";
    EXPECT_EQ(FindKeyRule(WXK_F2), nullptr);
    EXPECT_EQ(LadderMainKey(WXK_NUMPAD_ENTER), WXK_RETURN);
}

// Each letter in a contact column and on the coil column, on a 300-line and on a 200-line program:
// the tool it chooses, or refused. A 200-line program lacks N, the two-letter blocks and the shift
// block, and no key leads to one of them there.
TEST(KeyTable, EachLetterFollowsWhatTheProgramsSeriesHas) {
    struct Case {
        int nKey;
        bool bShift;
        int nContact300, nContact200;
        int nCoil300, nCoil200;
    };
    // clang-format off
    const Case cases[] = {
        {'I', false, ekInput, ekInput, ekPI, REFUSED},
        {'X', false, ekExpInput, ekExpInput, ekMX, REFUSED},
        {'Z', false, ekZInput, ekZInput, ekZInput, ekZInput},
        {'Q', false, ekOutput, ekOutput, ekOutput, ekOutput},
        {'Y', false, ekExpOutput, ekExpOutput, ekExpOutput, ekExpOutput},
        {'M', false, ekMarker, ekMarker, ekMarker, ekMarker},
        {'T', false, ekTimer, ekTimer, ekTimer, ekTimer},
        {'C', false, ekCounter, ekCounter, ekCounter, ekCounter},
        {'R', false, ekRtc, ekRtc, ekRtc, ekRtc},
        {'G', false, ekAnalogCompare, ekAnalogCompare, ekAnalogCompare, ekAnalogCompare},
        {'N', false, ekNMarker, REFUSED, ekNMarker, REFUSED},
        {'D', false, ekEdge, ekEdge, ekMD, REFUSED},
        {'H', false, ekTextScreen, ekTextScreen, ekTextScreen, ekTextScreen},
        {'P', false, ekPwm, ekPwm, ekPwm, ekPwm},
        {'U', false, ekMU, REFUSED, ekMU, REFUSED},
        {'E', false, ekDR, REFUSED, ekDR, REFUSED},
        {'S', false, ekAS, REFUSED, ekAS, REFUSED},
        {'S', true, ekAS, REFUSED, ekShift, REFUSED},
        {'A', false, ekLine, ekLine, ekAR, REFUSED},
        {'L', false, KEEP, KEEP, ekLink, ekLink},
    };
    // clang-format on
    for (const Case& c : cases) {
        const KeyRule* pRule = FindKeyRule(c.nKey);
        ASSERT_NE(pRule, nullptr);
        for (const bool b200 : {false, true}) {
            SCOPED_TRACE(std::string("key ") + char(c.nKey) + (c.bShift ? " with Shift" : "") +
                         (b200 ? " on 200 lines" : " on 300 lines"));
            EXPECT_EQ(KeyToolChoice(*pRule, 2, false, b200, c.bShift), b200 ? c.nContact200 : c.nContact300);
            EXPECT_EQ(KeyToolChoice(*pRule, COIL, false, b200, c.bShift), b200 ? c.nCoil200 : c.nCoil300);
        }
    }
    // Whatever a key chooses on a 200-line program, in any column, is a kind the series has.
    for (const KeyRule& rule : LADDER_KEY_RULES)
        for (int nCol = 0; nCol <= COIL; ++nCol)
            for (const bool bShift : {false, true}) {
                const int nTool = KeyToolChoice(rule, nCol, false, true, bShift);
                EXPECT_TRUE(SeriesHasKind(nTool, true)) << "key " << rule.nKey << " column " << nCol;
            }
}

// A view with two used lines (rows 3 and 10) and a window ten rows high.
class LadderKeysTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        Prepare();
    }
    void Prepare() {
        View().m_rcClient = wxRect(0, 0, 1200, 10 * LADDER_ROW_HEIGHT + 30);
        Contact(3, 0, "I01");
        Coil(10, 7, "Q01");
    }
    // A fresh 300-line view for the next case.
    void Renew() {
        g_nLineLimit = 300;
        m_pView = std::make_unique<CRH5LADDERView>();
        Prepare();
    }
    void Use200Lines() {
        g_nLineLimit = 200;
        View().m_nRows = 200;
        View().m_bLimit200 = 1;
    }
    void Press(int nKey, int nFlags = 0) { View().OnGridKeyDown(nKey, 1, nFlags); }
    void CursorAt(int nCol, int nRow) { ASSERT_TRUE(View().SetCursorCell(nCol, nRow)); }
    std::pair<int, int> Cursor() {
        int nCol = -1, nRow = -1;
        EXPECT_TRUE(View().FindCursorCell(nCol, nRow));
        EXPECT_EQ(std::count(std::begin(View().m_cellMark), std::end(View().m_cellMark), 1), 1)
            << "exactly one cursor cell";
        return {nCol, nRow};
    }
};

constexpr int SHIFT = VIEW_MK_SHIFT;
constexpr int CTRL = VIEW_MK_CONTROL;

TEST_F(LadderKeysTest, CursorAfterEachKey) {
    struct Case {
        const char* pszWhat;
        bool b200;
        int nKey, nFlags;
        int nCol, nRow;
        int nToCol, nToRow;
        bool bPlaces;  // the placing step ran: the tool ends at -1
    };
    const Case cases[] = {
        {"Right wraps from the coil to the next row", false, WXK_RIGHT, 0, COIL, 4, 0, 5, false},
        {"Right from a link column", false, WXK_RIGHT, 0, 1, 4, 2, 4, false},
        {"Right on the last cell is refused", false, WXK_RIGHT, 0, COIL, 299, COIL, 299, false},
        {"Right on the last cell of 200 lines", true, WXK_RIGHT, SHIFT, COIL, 199, COIL, 199, false},
        {"Left wraps back to the coil", false, WXK_LEFT, 0, 0, 5, COIL, 4, false},
        {"Left on the first cell", false, WXK_LEFT, CTRL, 0, 0, 0, 0, false},
        {"Up", false, WXK_UP, 0, 2, 7, 2, 6, false},
        {"Up on row 0", false, WXK_UP, 0, 2, 0, 2, 0, false},
        {"Down with Shift", false, WXK_DOWN, SHIFT, 2, 7, 2, 8, false},
        {"Down on the last row of 200 lines", true, WXK_DOWN, 0, 3, 199, 3, 199, false},
        {"Home", false, WXK_HOME, 0, 4, 7, 0, 7, true},
        {"End", false, WXK_END, 0, 1, 7, COIL, 7, true},
        {"Ctrl+Home: the first used row", false, WXK_HOME, CTRL, 4, 7, 0, 3, true},
        {"Ctrl+End: the last used row", false, WXK_END, CTRL, 1, 7, COIL, 10, true},
        {"Ctrl+End on 200 lines", true, WXK_END, CTRL | SHIFT, 1, 150, COIL, 10, true},
        {"Page Down: ten rows", false, WXK_PAGEDOWN, 0, 2, 5, 2, 15, true},
        {"Page Down stops at the last row", false, WXK_PAGEDOWN, 0, 2, 295, 2, 299, true},
        {"Page Down stops at the last of 200", true, WXK_PAGEDOWN, 0, 5, 195, 5, 199, true},
        {"Page Up stops at row 0", false, WXK_PAGEUP, 0, 2, 5, 2, 0, true},
        {"Enter moves down", false, WXK_RETURN, 0, 3, 7, 3, 8, true},
        {"Keypad Enter", false, WXK_NUMPAD_ENTER, 0, 3, 7, 3, 8, true},
        {"Enter on the last row stays", false, WXK_RETURN, 0, 3, 299, 3, 299, true},
        {"Insert", false, WXK_INSERT, 0, 3, 7, 3, 7, true},
        {"A letter places and stays", false, 'T', 0, COIL, 7, COIL, 7, true},
        {"A in a link column places the current tool", false, 'A', 0, 3, 4, 3, 4, true},
        {"I in a link column is refused", false, 'I', 0, 3, 4, 3, 4, false},
        {"X on the coil of 200 lines is refused", true, 'X', 0, COIL, 4, COIL, 4, false},
        {"S on the coil of 200 lines is refused", true, 'S', SHIFT, COIL, 4, COIL, 4, false},
        {"A letter with Ctrl does nothing", false, 'C', CTRL, 0, 7, 0, 7, false},
        {"An unlisted key", false, 'B', 0, 0, 7, 0, 7, false},
        {"Space edits in place", false, WXK_SPACE, 0, 2, 7, 2, 7, false},
    };
    // A letter on the coil column opens the element dialog; it is cancelled, so only the cursor tells.
    CCancelDialogs cancel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Renew();
        if (c.b200)
            Use200Lines();
        CursorAt(c.nCol, c.nRow);
        Press(c.nKey, c.nFlags);
        EXPECT_EQ(Cursor(), std::make_pair(c.nToCol, c.nToRow));
        EXPECT_EQ(View().m_nTool, c.bPlaces ? EK_NO_TOOL : ekNone);
        EXPECT_EQ(View().m_bSelectMode, 1);
    }
}

// Answers every modal dialog with Cancel and keeps the kind each element dialog was opened on.
class CRecordElementDialogs : public wxModalDialogHook {
public:
    CRecordElementDialogs() { Register(); }
    ~CRecordElementDialogs() override { Unregister(); }
    CRecordElementDialogs(const CRecordElementDialogs&) = delete;
    CRecordElementDialogs& operator=(const CRecordElementDialogs&) = delete;

    std::vector<int> m_kinds;

protected:
    int Enter(wxDialog* pDialog) override {
        const auto* pElement = dynamic_cast<CFunctionBlockDlg*>(pDialog);
        m_kinds.push_back(pElement ? pElement->m_nKind : -1);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

TEST_F(LadderKeysTest, NoKeyOpensTheElementDialogOnAKindTheSeriesLacks) {
    struct Case {
        int nKey, nFlags;
    };
    const Case lacking[] = {{'U', 0}, {'I', 0},     {'X', 0}, {'D', 0}, {'E', 0},
                            {'S', 0}, {'S', SHIFT}, {'A', 0}, {'N', 0}};
    for (const Case& c : lacking) {
        SCOPED_TRACE(std::string("key ") + char(c.nKey) + (c.nFlags ? " with Shift" : ""));
        for (const bool b200 : {false, true}) {
            Renew();
            View().m_byModelCode = MODEL_HAS_LINK | MODEL_HAS_PWM;
            if (b200)
                Use200Lines();
            CursorAt(COIL, 4);
            CRecordElementDialogs dialogs;
            Press(c.nKey, c.nFlags);
            // On 300 lines the element dialog opens on the key's block; on 200 lines nothing opens.
            EXPECT_EQ(dialogs.m_kinds.size(), b200 ? 0u : 1u) << (b200 ? "200 lines" : "300 lines");
        }
    }
    // A tool of a kind the series lacks, chosen before the program became a 200-line one, opens
    // nothing either.
    Renew();
    View().m_byModelCode = MODEL_HAS_LINK;
    Use200Lines();
    View().m_nTool = ekMU;
    View().m_bSelectMode = 0;
    CRecordElementDialogs dialogs;
    View().EditElement(LadderCellIndex(4, LINE_COIL_CELL));
    EXPECT_TRUE(dialogs.m_kinds.empty());
    EXPECT_FALSE(PaletteToolAvailable(ekMU, MODEL_HAS_LINK, true, false));
    EXPECT_TRUE(PaletteToolAvailable(ekMU, MODEL_HAS_LINK, false, false));
}

TEST_F(LadderKeysTest, CtrlHomeSkipsOnlyToUsedRowsAboveTheLast) {
    std::memset(View().m_lines, ' ', 16 * 11);  // no used line left
    CursorAt(4, 50);
    Press(WXK_END, CTRL);
    EXPECT_EQ(Cursor(), std::make_pair(COIL, 0)) << "an empty program ends on row 0";
    Press(WXK_HOME, CTRL);
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));

    Contact(299, 2, "M01");  // the only used line is the last one
    CursorAt(4, 50);
    Press(WXK_HOME, CTRL);
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));

    Rows("PPC");  // a comment row is no empty program line
    CursorAt(4, 50);
    Press(WXK_HOME, CTRL);
    EXPECT_EQ(Cursor(), std::make_pair(0, 2));
}

TEST_F(LadderKeysTest, WhileRunningOnlyTheArrowsAndSpaceAct) {
    View().m_bMonitoring = 1;
    View().m_nTool = ekTimer;  // chosen before monitoring began
    CursorAt(2, 7);
    Press(WXK_DOWN);
    EXPECT_EQ(Cursor(), std::make_pair(2, 8));
    Press(WXK_SPACE);
    for (int nKey : {int(WXK_RETURN), int(WXK_HOME), int(WXK_PAGEDOWN), int('I'), int(WXK_DELETE)})
        Press(nKey);
    EXPECT_EQ(Cursor(), std::make_pair(2, 8));
    EXPECT_EQ(View().m_nTool, ekTimer) << "the tool stays chosen";

    View().m_bMonitoring = 0;
    View().m_bSimulating = 1;
    Press(WXK_RETURN);
    EXPECT_EQ(Cursor(), std::make_pair(2, 8));
    Press(WXK_LEFT);
    EXPECT_EQ(Cursor(), std::make_pair(1, 8));
}

TEST_F(LadderKeysTest, EscapeEndsTheToolAndShiftIsTakenFromEachKey) {
    View().m_nTool = ekCounter;
    View().m_bSelectMode = 0;
    Press(WXK_ESCAPE);
    EXPECT_EQ(View().m_nTool, ekNone);
    EXPECT_EQ(View().m_bSelectMode, 1);

    Press(WXK_SHIFT, SHIFT);
    EXPECT_EQ(View().m_bShiftDown, 1);
    // A key without Shift clears it, even when the release of Shift went to another window.
    Press('S');
    EXPECT_EQ(View().m_bShiftDown, 0);
}

TEST_F(LadderKeysTest, AKeyNeedsACursorCellInTheRowsInUse) {
    std::fill(std::begin(View().m_cellMark), std::end(View().m_cellMark), 0);
    View().m_cellMark[2 * PROG_MAX_ROWS + 350] = 1;  // a mark past the rows in use is no cursor
    Press(WXK_RETURN);
    EXPECT_EQ(View().m_nTool, ekNone) << "the key did nothing";
    EXPECT_EQ(View().m_cellMark[2 * PROG_MAX_ROWS + 350], 1);
}

}  // namespace

// With Ctrl or Alt held a letter is the desktop's or a menu's key (Ctrl+W closes a window): no
// letter places, chooses or opens anything, in any column; the plain letter still acts.
TEST_F(LadderKeysTest, NoLetterActsWithCtrlOrAltHeld) {
    constexpr int ALT = VIEW_MK_ALT;
    View().m_byModelCode = MODEL_HAS_LINK | MODEL_HAS_PWM;
    std::vector<uint8_t> lines(View().m_lines, View().m_lines + sizeof View().m_lines);
    std::vector<uint8_t> rows(View().m_rowFlags, View().m_rowFlags + sizeof View().m_rowFlags);
    for (const KeyRule& rule : LADDER_KEY_RULES) {
        if (!IsLetterKey(rule.nKey))
            continue;
        for (const int nFlags : {CTRL, ALT, CTRL | ALT, CTRL | SHIFT, ALT | SHIFT})
            for (const int nCol : {0, 1, COIL}) {
                SCOPED_TRACE(std::string("key ") + char(rule.nKey) + " flags " + std::to_string(nFlags) +
                             " column " + std::to_string(nCol));
                EXPECT_EQ(FindKeyRule(rule.nKey, (nFlags & CTRL) != 0, (nFlags & ALT) != 0), nullptr);
                CursorAt(nCol, 4);
                CRecordElementDialogs dialogs;
                Press(rule.nKey, nFlags);
                EXPECT_TRUE(dialogs.m_kinds.empty()) << "a dialog opened";
                EXPECT_EQ(View().m_nTool, ekNone);
                EXPECT_EQ(Cursor(), std::make_pair(nCol, 4));
                EXPECT_TRUE(std::equal(lines.begin(), lines.end(), View().m_lines)) << "the program changed";
                EXPECT_TRUE(std::equal(rows.begin(), rows.end(), View().m_rowFlags)) << "a row changed";
            }
    }
    // The keys that are no letters keep their rows with Ctrl: Ctrl+Home still moves.
    EXPECT_NE(FindKeyRule(WXK_HOME, true, false), nullptr);
    // The plain letter places (and its dialog opens).
    CursorAt(COIL, 4);
    CRecordElementDialogs dialogs;
    Press('T');
    EXPECT_EQ(dialogs.m_kinds.size(), 1u);
    EXPECT_EQ(View().m_nTool, EK_NO_TOOL);
}
