// Tests of the LCD blit: the pixels the cells' pictures, a 16x16 pair and the cursor underline leave
// in a memory device context at the layout's cell places.
#include "panel/ui/lcd_blit.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "panel/lcd_builtin_glyphs.h"
#include "panel/lcd_panel_state.h"
#include "platform/ui/res_library.h"
#include "support/test_env.h"

namespace {

constexpr int X0 = 10;  // the first cell's corner
constexpr int Y0 = 6;
// Mid grey lies between the limits of Dark (below 64) and Light (above 192), so a pixel the blit
// leaves alone passes neither test and only Ground accepts it.
constexpr unsigned char GROUND = 128;

// Each test sets cell codes over a window of blanks, paints once or twice through Paint, and
// probes single pixels of the returned image.
class LcdBlitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
        // The fill includes the extra cell behind the window, so no test starts with an undefined
        // code there.
        std::fill(std::begin(m_cells), std::end(m_cells), LCD_GLYPH_BLANK);
        // The glyph table is global, so the 32 bytes changed here are kept for TearDown to put
        // back; other tests would otherwise see the altered glyph.
        std::memcpy(m_savedGlyph, g_lcdChineseGlyphs[0][3], 32);
        // Built-in glyph 3: its top row and its left column dark.
        std::memset(g_lcdChineseGlyphs[0][3], 0, 32);
        // A row of 16 dots takes two bytes with the leftmost dot in the high bit: bytes 0 and 1
        // are the top row, and byte 2 * r with 0x80 is the left dot of row r.
        g_lcdChineseGlyphs[0][3][0] = g_lcdChineseGlyphs[0][3][1] = 0xFF;
        for (int r = 0; r < 16; ++r)
            g_lcdChineseGlyphs[0][3][2 * r] |= 0x80;
    }
    void TearDown() override { std::memcpy(g_lcdChineseGlyphs[0][3], m_savedGlyph, 32); }

    // The cells painted onto a grey ground; the image read back.
    wxImage Paint(bool bGlyphFont, int nUnderline = -1) {
        // Sixteen columns of 8 and four rows of 21 pixels, with a margin all round so that tests
        // can probe beside the last column.
        wxBitmap bitmap(X0 + 16 * 8 + 20, Y0 + 4 * 21 + 10, 24);
        {
            // The inner scope ends the device context, which releases the bitmap before it is
            // converted.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(wxColour(GROUND, GROUND, GROUND)));
            dc.Clear();
            PaintLcdCells(dc, wxPoint(X0, Y0), LcdBlitCells{m_cells, m_userGlyphs, bGlyphFont}, nUnderline);
        }
        return bitmap.ConvertToImage();
    }

    static bool Dark(const wxImage& image, int x, int y) { return image.GetRed(x, y) < 64; }
    static bool Light(const wxImage& image, int x, int y) { return image.GetRed(x, y) > 192; }
    static bool Ground(const wxImage& image, int x, int y) { return image.GetRed(x, y) == GROUND; }

    // One cell more than the window shows, because a pair starting in cell 63 has its number in
    // cell 64.
    LcdGlyph m_cells[LCD_WINDOW_CELLS + 1];
    uint8_t m_userGlyphs[LCD_USER_GLYPHS][32] = {};
    uint8_t m_savedGlyph[32];
};

TEST_F(LcdBlitTest, EachCellGetsItsPictureAtItsPlace) {
    m_cells[1] = LCD_GLYPH_CURSOR;   // row 0, column 1
    // 35 is 2 * 16 + 3, so its picture starts 24 pixels right and 42 down from the first cell.
    m_cells[35] = LCD_GLYPH_CURSOR;  // row 2, column 3
    const wxImage image = Paint(true);
    EXPECT_TRUE(Light(image, X0 + 3, Y0 + 8)) << "the blank of cell 0";
    EXPECT_TRUE(Dark(image, X0 + 8 + 3, Y0 + 8)) << "the block cursor of cell 1";
    EXPECT_TRUE(Dark(image, X0 + 24 + 3, Y0 + 42 + 8));
    EXPECT_TRUE(Light(image, X0 + 24 + 3, Y0 + 21 + 8)) << "the cell above it";
    EXPECT_TRUE(Ground(image, X0 + 3, Y0 + 19)) << "the three rows under a picture show the panel";
}

// A pair at the end of a row: its dots fill its two cells and nothing of it reaches the panel right of
// the row or the gap under it.
TEST_F(LcdBlitTest, APairInTheLastTwoColumnsStaysWithinItsTwoCellsAndTheNextRowStartsNormally) {
    m_cells[14] = LCD_GLYPH_PAIR_BUILTIN;
    // The second cell of a pair holds the glyph's number, not a picture code of its own.
    m_cells[15] = 3;
    m_cells[16] = LCD_GLYPH_CURSOR;
    const wxImage image = Paint(true);
    const int x = X0 + 112;
    EXPECT_TRUE(Dark(image, x, Y0 + 2)) << "the glyph's first dot at the cell's left edge, two rows down";
    EXPECT_TRUE(Dark(image, x + 15, Y0 + 2)) << "the top row's last dot, in the second cell";
    // Dots start two rows down, so the glyph's row 15 lands on row 17.
    EXPECT_TRUE(Dark(image, x, Y0 + 17)) << "the left column's last dot, in the picture's last row";
    EXPECT_TRUE(Light(image, x + 3, Y0 + 10)) << "inside the glyph";
    EXPECT_TRUE(Light(image, x + 15, Y0 + 1)) << "the rows above the dots";
    for (int y = Y0; y < Y0 + 21; ++y)
        EXPECT_TRUE(Ground(image, x + 16, y)) << "right of the row, at " << y - Y0;
    for (int dx = 0; dx < 16; ++dx)
        for (int y = Y0 + 18; y < Y0 + 21; ++y)
            EXPECT_TRUE(Ground(image, x + dx, y)) << "the gap under the row, at " << dx << ", " << y - Y0;
    EXPECT_TRUE(Dark(image, X0 + 3, Y0 + 21 + 8)) << "the next row's first cell";
}

TEST_F(LcdBlitTest, APairIsLeftOutWithoutTheFontOrWithANumberOutsideItsSet) {
    m_cells[0] = LCD_GLYPH_PAIR_BUILTIN;
    m_cells[1] = 3;
    m_cells[4] = LCD_GLYPH_PAIR_BUILTIN;
    m_cells[5] = 90;
    m_cells[8] = LCD_GLYPH_PAIR_USER;
    m_cells[9] = 60;
    const wxImage withoutFont = Paint(false);
    EXPECT_TRUE(Ground(withoutFont, X0, Y0 + 2));
    EXPECT_TRUE(Ground(withoutFont, X0 + 8 + 3, Y0 + 8)) << "the pair's second cell is skipped too";
    const wxImage withFont = Paint(true);
    EXPECT_TRUE(Dark(withFont, X0, Y0 + 2));
    for (int nCell : {4, 5, 8, 9})
        EXPECT_TRUE(Ground(withFont, X0 + 8 * nCell + 3, Y0 + 8)) << nCell;
}

TEST_F(LcdBlitTest, APairInTheWindowsLastCellTakesItsNumberFromTheCellAfter) {
    m_cells[63] = LCD_GLYPH_PAIR_USER;
    m_cells[64] = 0;
    // Only the top left dot is set, which falls in the half that cell 63 itself covers: column 15
    // at 120, row 3 at 63.
    m_userGlyphs[0][0] = 0x80;
    const wxImage image = Paint(true);
    EXPECT_TRUE(Dark(image, X0 + 120, Y0 + 63 + 2));
}

TEST_F(LcdBlitTest, TheUnderlineLiesThreePixelsAboveTheCellsBottom) {
    const wxImage image = Paint(true, 21);  // row 1, column 5
    // Cell 21 is 16 + 5, hence 5 * 8 across and one row of 21 down. The line covers rows 18 and 19
    // and runs two pixels into the next cell.
    const int x = X0 + 40, y = Y0 + 21;
    EXPECT_TRUE(Dark(image, x, y + 18));
    EXPECT_TRUE(Dark(image, x + 9, y + 19));
    EXPECT_TRUE(Ground(image, x + 10, y + 18)) << "ten pixels wide";
    EXPECT_TRUE(Ground(image, x + 3, y + 20));
    EXPECT_TRUE(Ground(image, x + 3, Y0 + 18)) << "no underline elsewhere";
}

}  // namespace
