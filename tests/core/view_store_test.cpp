// Tests of the view around its program: a new view, File New's reset of the view's own groups, the
// globals that follow the live views and the built-in glyphs.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_view.h"
#include "model/elem_note.h"
#include "panel/lcd_builtin_glyphs.h"
#include "platform/ui/res_library.h"
#include "sim/ui/io_panel_dlg.h"
#include "support/test_env.h"
#include "support/view_fixture.h"

namespace {

class ProgramStoreTest : public CViewTest {};

// What a new program's view holds beside the program, which the model's tests cover.
void ExpectNewView(const CRH5LADDERView& view) {
    EXPECT_EQ(std::count(view.m_cellMark, view.m_cellMark + 7 * PROG_MAX_ROWS, 1), 1);
    EXPECT_EQ(view.m_cellMark[0], 1);
    EXPECT_EQ(view.m_nUndoSlot, -1);
    EXPECT_EQ(view.m_nUndoCount, -1);
    EXPECT_EQ(view.m_nRedoCount, 0);
    EXPECT_EQ(view.m_nSelStartRow, -1);
    EXPECT_EQ(view.m_nRows, LineLimitOf(view.m_bLimit200 != 0));
    EXPECT_EQ(view.m_nPrintToLine, LineLimitOf(view.m_bLimit200 != 0));
    EXPECT_EQ(view.m_runState.m_cellPower[299][3].m_nCurrent, 1);
    ASSERT_NE(view.m_pElemNote, nullptr);
    EXPECT_EQ(view.m_pElemNote->GetTableCount(), 0u);
}

}  // namespace

TEST_F(ProgramStoreTest, NewViewHoldsAnEmptyProgram) {
    ExpectNewView(*m_pView);
    EXPECT_EQ(g_pActiveView, m_pView.get());
    EXPECT_EQ(g_pPollView, m_pView.get());
    EXPECT_EQ(m_pView->m_pProgress, nullptr) << "window resources wait for the view's window";
    EXPECT_EQ(m_pView->m_pIOPanel->GetHandle(), nullptr) << "panels have no window until shown";
    EXPECT_EQ(m_pView->m_charChoice[196], 0x20 + 196);
    EXPECT_EQ(m_pView->m_charChoice[204], 0x10);
    EXPECT_EQ(m_pView->m_charChoice[214], 0xF6);
    EXPECT_EQ(m_pView->m_panelLayout.m_knobDigits[1], CRH5LADDERView::CharToGlyph('.'));
}

// The program's own reset is the model's (its own tests cover each group); the view adds its groups.
TEST_F(ProgramStoreTest, ResetReturnsANewProgramAndKeepsTheSeriesChoice) {
    CRH5LADDERView& view = *m_pView;
    view.m_pElemNote->AddTable(6)->SetNote(0, "pump");
    std::memcpy(view.m_lines, "I01-", 4);
    view.m_nUndoCount = 2;
    view.m_nDisplayMode = 1;
    view.m_nSelStartRow = 4;
    view.m_bLimit200 = 1;
    view.m_strDeviceBrand = "brand";

    view.ResetProgramData();

    ExpectNewView(view);
    EXPECT_EQ(view.m_lines[0], ' ');
    EXPECT_EQ(view.m_nDisplayMode, 0);
    EXPECT_EQ(view.m_bLimit200, 1);
    EXPECT_EQ(view.m_strDeviceBrand, "brand");
    EXPECT_EQ(g_pPollView, &view);
}

TEST_F(ProgramStoreTest, DestroyedViewLeavesNoGlobalPointingAtIt) {
    m_pView.reset();
    EXPECT_EQ(g_pActiveView, nullptr);
    EXPECT_EQ(g_pPollView, nullptr);
}

TEST_F(ProgramStoreTest, BuiltinGlyphsComeFromTheGlyphFont) {
    ASSERT_TRUE(wxGetApp().OpenGlyphFont());
    auto pView = std::make_unique<CRH5LADDERView>();
    struct Case {
        int n;
        uint8_t hi, lo;
    };
    // 移 opens the first row, 中 is glyph 36, 寄 closes the short last row.
    for (const Case& c : {Case{0, 0xD2, 0xC6}, Case{36, 0xD6, 0xD0}, Case{89, 0xBC, 0xC4}}) {
        uint8_t expected[32];
        ASSERT_TRUE(ReadFontGlyph(c.hi, c.lo, expected));
        EXPECT_EQ(std::memcmp(g_lcdChineseGlyphs[c.n / 16][c.n % 16], expected, 32), 0) << "glyph " << c.n;
        EXPECT_NE(std::count(expected, expected + 32, 0), 32) << "glyph " << c.n << " is blank in the font";
    }
}
