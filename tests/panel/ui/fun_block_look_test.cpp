// Tests of the FUN.BLOCK page as the front panel paints it: the frame glyphs of a block symbol line up
// into one box, and its connectors reach the edges of the cells where the input and output fields
// stand.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "panel/lcd_cell_geometry.h"
#include "panel/lcd_menu_state.h"
#include "support/view_fixture.h"

namespace {

// The ink of the frame glyphs: two pixels wide through the cell's middle (columns 3 and 4, rows 8 and
// 9), the second input one row band lower (rows 13 and 14).
constexpr int STROKE_X = 3;
constexpr int STROKE_Y = 8;
constexpr int SECOND_INPUT_Y = 13;
constexpr int CELL_RIGHT = 7;
constexpr int CELL_BOTTOM = 17;

class FunBlockLookTest : public CViewTest {
protected:
    void SetUp() override {
        CViewTest::SetUp();
        View().m_byModelCode = 0x02;
        View().m_nDisplayMode = 1;
        View().m_cxPanel = 1020;
        View().m_cyPanel = 612;
        View().LayoutPanel(0, 0, 0);
        View().m_nLcdLevel = LCD_LEVEL_MENU;
        View().m_nLcdItem = ItemNumberOf(MenuItem::FunBlock, false);
    }
    void SetRecord(BlockTable table, std::initializer_list<std::pair<int, uint8_t>> bytes) {
        uint8_t* r = View().m_blockTables.Record(table, 1);
        std::fill(r + 1, r + BlockTableOf(table).nRecordBytes, 0);
        for (const auto& [nByte, by] : bytes)
            r[nByte] = by;
    }
    // The panel as the window paints it; with PANEL_SHOT_DIR set it is saved there, and the LCD beside
    // it four times as large, for a look at the symbol.
    wxImage Painted(const wxString& strName) {
        wxBitmap bitmap(View().m_cxPanel + 1, View().m_cyPanel + 38, 24);
        {
            wxMemoryDC dc(bitmap);
            View().DrawPanel(dc);
        }
        wxImage image = bitmap.ConvertToImage();
        wxString strDir;
        if (wxGetEnv("PANEL_SHOT_DIR", &strDir) && !strDir.empty()) {
            image.SaveFile(strDir + "/" + strName + ".png", wxBITMAP_TYPE_PNG);
            const wxPoint pt = View().m_panelLayout.m_ptLcd;
            const wxRect lcd(pt.x - 4, pt.y - 4, 16 * LCD_CELL_PITCH_X + 8, 4 * LCD_CELL_PITCH_Y + 8);
            image.GetSubImage(lcd)
                .Scale(4 * lcd.width, 4 * lcd.height)
                .SaveFile(strDir + "/" + strName + "-lcd.png", wxBITMAP_TYPE_PNG);
        }
        return image;
    }
    // Pixel (x, y) of window cell n's picture.
    static bool Dark(const wxImage& image, const wxPoint& ptLcd, int n, int x, int y) {
        const LcdCellPoint pt = LcdCellOrigin(ptLcd.x, ptLcd.y, n);
        return image.GetRed(pt.x + x, pt.y + y) < 64;
    }
    static bool AnyDark(const wxImage& image, const wxPoint& ptLcd, int n) {
        for (int y = 0; y <= CELL_BOTTOM; ++y)
            for (int x = 0; x <= CELL_RIGHT; ++x)
                if (Dark(image, ptLcd, n, x, y))
                    return true;
        return false;
    }
};

struct Look {
    const char* pszName;
    char cPrefix, cLetter;
    BlockTable table;
    std::initializer_list<std::pair<int, uint8_t>> bytes;
    int nRightColumn;  // 12, or 11 where an output field needs the last column
    int nOutputCell;   // the side cell the output leaves from
    bool bSecondInput;
};

TEST_F(FunBlockLookTest, TheFrameIsOneBoxAndTheConnectorsReachTheFieldsBesideIt) {
    const Look looks[] = {
        {"fun-block-timer",
         ' ',
         'T',
         BlockTable::T,
         {{1, 0x31}, {2, 0x12}, {3, 0x34}, {4, 'L'}, {5, 'o'}},
         12,
         44,
         true},
        {"fun-block-counter",
         ' ',
         'C',
         BlockTable::C,
         {{1, 0x10}, {4, 'I'}, {5, 1}, {6, 'L'}, {7, 'o'}},
         12,
         44,
         true},
        {"fun-block-ramp",
         'A',
         'R',
         BlockTable::AR,
         {{23, 'I'}, {24, 1}, {25, 'L'}, {26, 'o'}, {27, 1}, {28, 2}},
         11,
         27,
         false},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.pszName);
        SetRecord(look.table, look.bytes);
        View().m_lcdPanel.OpenLcdFunBlockPage();
        View().m_lcdPanel.DrawLcdBlockPage(look.cPrefix, look.cLetter, 1);
        const wxImage image = Painted(look.pszName);
        const wxPoint pt = View().m_panelLayout.m_ptLcd;
        for (const int nColumn : {3, look.nRightColumn}) {
            // One stroke down the side from the top corner's middle to the bottom corner's middle.
            EXPECT_FALSE(Dark(image, pt, nColumn, STROKE_X, 1)) << nColumn;
            for (int nLine = 0; nLine < 4; ++nLine) {
                const int n = 16 * nLine + nColumn;
                EXPECT_TRUE(Dark(image, pt, n, STROKE_X, STROKE_Y)) << n;
                EXPECT_EQ(Dark(image, pt, n, STROKE_X + 1, 0), nLine > 0) << n;
                // A second input takes the bottom-left corner's cell with a side that runs on.
                const bool bRunsOn = nLine < 3 || (n == 51 && look.bSecondInput);
                EXPECT_EQ(Dark(image, pt, n, STROKE_X + 1, CELL_BOTTOM), bRunsOn) << n;
            }
        }
        // The corners turn into the box.
        EXPECT_TRUE(Dark(image, pt, 3, CELL_RIGHT, STROKE_Y));
        EXPECT_EQ(Dark(image, pt, 48 + 3, CELL_RIGHT, STROKE_Y), !look.bSecondInput);
        EXPECT_TRUE(Dark(image, pt, look.nRightColumn, 0, STROKE_Y));
        EXPECT_TRUE(Dark(image, pt, 48 + look.nRightColumn, 0, STROKE_Y));
        // The inputs come in at the left edge, beside the contact fields in columns 0..2, and the
        // output leaves at the right edge towards its field or the name.
        EXPECT_TRUE(Dark(image, pt, 19, 0, STROKE_Y));
        EXPECT_EQ(Dark(image, pt, 51, 0, SECOND_INPUT_Y), look.bSecondInput);
        EXPECT_TRUE(Dark(image, pt, look.nOutputCell, CELL_RIGHT, STROKE_Y));
        EXPECT_TRUE(AnyDark(image, pt, 18)) << "a field stands beside the input";
    }
}

}  // namespace
