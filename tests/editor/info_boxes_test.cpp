// Tests of the block information boxes on the ladder page: a program with a block of every kind in
// its rows, its boxes pinned, painted into a 1200 x 900 bitmap and checked at the box geometry (the
// lead, the frame, the symbol, the second box), in their own rows, clear of the grid. With
// RH5_SCREENSHOT_DIR set the page is saved there as a picture.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <string>

#include "editor/ladder_geometry.h"
#include "ladder_fixture.h"

namespace {

constexpr int X0 = 400;  // the grid origin of a 1200-pixel client
const wxSize PAGE_SIZE(1200, 900);

class InfoBoxesTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        View().m_rcClient = wxRect(wxPoint(0, 0), PAGE_SIZE);
        View().m_cellMark[0] = 0;
    }

    uint8_t* Record(BlockTable table, int n) { return View().m_blockTables.Record(table, n); }

    // Rows 0..12: a block of each kind, row 3 a comment row.
    void BuildBlocks() {
        Rows("PPPCPPPPPPPPP");
        const struct {
            uint8_t byPrefix;
            const char* pszCell;
        } coils[] = {{7, "T01"}, {7, "C02"}, {7, "R01"},   {7, "G01"}, {'A', "S01"}, {'P', "I01"},
                     {7, "L01"}, {7, "P01"}, {'A', "R01"}, {7, "S01"}, {'M', "U01"}, {7, "Q01"}};
        for (int nLine = 0; nLine < int(std::size(coils)); ++nLine) {
            Contact(nLine, 0, "I01");
            Contact(nLine, 1, "-");
            Contact(nLine, 2, "-");
            Coil(nLine, coils[nLine].byPrefix, coils[nLine].pszCell);
        }
        uint8_t* pT1 = Record(BlockTable::T, 1);
        pT1[1] = 0x71;  // mode 7, time base 1: paired with T02
        pT1[2] = 0x01;
        pT1[3] = 0x50;
        pT1[4] = 'I';
        pT1[5] = 0x02;
        Record(BlockTable::T, 2)[1] = 0x02;
        Record(BlockTable::C, 2)[1] = 0x81;  // mode 8 on I01
        Record(BlockTable::R, 1)[1] = 0x10;
        Record(BlockTable::R, 1)[2] = 1;
        Record(BlockTable::R, 1)[3] = 5;
        Record(BlockTable::L, 1)[1] = 0x81;
        View().UpdateOperandUsage();
    }
    void PinAll() {
        for (int nRow = 0; nRow < 13; ++nRow)
            View().m_pinMark[nRow] = 1;
    }

    void Paint() {
        wxBitmap bmp(PAGE_SIZE, 24);
        {
            wxMemoryDC dc(bmp);
            View().DrawLadder(dc);
        }
        m_image = bmp.ConvertToImage();
    }
    bool IsBlack(int x, int y) const {
        return m_image.GetRed(x, y) == 0 && m_image.GetGreen(x, y) == 0 && m_image.GetBlue(x, y) == 0;
    }
    bool IsWhite(int x, int y) const {
        return m_image.GetRed(x, y) == 255 && m_image.GetGreen(x, y) == 255 && m_image.GetBlue(x, y) == 255;
    }
    bool AnyInk(const wxRect& rc) const {
        for (int y = rc.y; y <= rc.GetBottom(); ++y)
            for (int x = rc.x; x <= rc.GetRight(); ++x)
                if (!IsWhite(x, y))
                    return true;
        return false;
    }
    bool AnyMagenta(const wxRect& rc) const {
        for (int y = rc.y; y <= rc.GetBottom(); ++y)
            for (int x = rc.x; x <= rc.GetRight(); ++x)
                if (m_image.GetRed(x, y) > 200 && m_image.GetGreen(x, y) < 100 && m_image.GetBlue(x, y) > 200)
                    return true;
        return false;
    }
    // The box column of display row nRow, right of the rail.
    static wxRect BoxBand(int nRow) { return wxRect(X0 + 417, 62 * nRow + 21, 240, 60); }

    wxImage m_image;
};

TEST_F(InfoBoxesTest, APinnedBoxStandsBesideItsCoil) {
    BuildBlocks();
    View().m_pinMark[0] = View().m_pinMark[1] = 1;
    Paint();
    // Row 0, the paired timer: the lead from the rail, the frame, the symbol's 2-pixel bar, the name.
    EXPECT_TRUE(IsBlack(X0 + 418, 51));
    EXPECT_TRUE(IsWhite(X0 + 418, 50)) << "the lead is one pixel";
    EXPECT_TRUE(IsBlack(X0 + 424, 30));
    EXPECT_TRUE(IsBlack(X0 + 480, 20));
    EXPECT_TRUE(IsBlack(X0 + 480, 82));
    EXPECT_TRUE(IsBlack(X0 + 540, 60));
    EXPECT_TRUE(IsBlack(X0 + 449, 50) && IsBlack(X0 + 450, 50)) << "the symbol's bar is two pixels";
    EXPECT_TRUE(IsWhite(X0 + 451, 50));
    EXPECT_TRUE(AnyInk(wxRect(X0 + 512, 43, 28, 14))) << "the name";
    // Its second box for T02, closed at x 649; the counter of row 1 has none.
    EXPECT_TRUE(IsBlack(X0 + 649, 50));
    EXPECT_TRUE(IsBlack(X0 + 614, 50) && IsBlack(X0 + 615, 50));
    EXPECT_TRUE(IsWhite(X0 + 649, 62 + 50));
    EXPECT_TRUE(IsBlack(X0 + 540, 62 + 50));
    // Nothing in the unmarked rows' column.
    EXPECT_FALSE(AnyInk(BoxBand(2)));
}

TEST_F(InfoBoxesTest, AMarkedCommentRowLeavesTheBoxesBelowIt) {
    BuildBlocks();
    View().m_pinMark[3] = 1;  // the comment row
    View().m_pinMark[4] = 1;  // G01 below it
    Paint();
    EXPECT_FALSE(AnyInk(BoxBand(3)));
    EXPECT_TRUE(IsBlack(X0 + 424, 62 * 4 + 30));
    EXPECT_TRUE(IsBlack(X0 + 455, 62 * 4 + 50) && IsBlack(X0 + 456, 62 * 4 + 50)) << "the comparator's bar";
}

TEST_F(InfoBoxesTest, BoxesKeepToTheirRowsAndLeaveTheGridAlone) {
    BuildBlocks();
    Paint();
    const wxImage bare = m_image;
    PinAll();
    View().m_bShowExtra = 0;
    Paint();
    EXPECT_FALSE(AnyInk(BoxBand(0))) << "no boxes while they are switched off";
    View().m_bShowExtra = 1;
    Paint();
    if (const char* pszDir = std::getenv("RH5_SCREENSHOT_DIR"))
        m_image.SaveFile(std::string(pszDir) + "/ladder_pinned_boxes.png", wxBITMAP_TYPE_PNG);

    // Left of the rail every pixel is what the page shows without boxes.
    int nChanged = 0;
    for (int y = 0; y < PAGE_SIZE.y; ++y)
        for (int x = 0; x < X0 + 413; ++x)
            nChanged += m_image.GetRed(x, y) != bare.GetRed(x, y) ||
                        m_image.GetGreen(x, y) != bare.GetGreen(x, y) ||
                        m_image.GetBlue(x, y) != bare.GetBlue(x, y);
    EXPECT_EQ(nChanged, 0);
    // Each block row has its box, the comment row and the Q coil's row none; nothing right of the
    // second boxes.
    for (int nRow = 0; nRow < 13; ++nRow) {
        const bool bBox = nRow != 3 && nRow != 12;
        EXPECT_EQ(IsBlack(X0 + 424, 62 * nRow + 50), bBox) << "row " << nRow;
    }
    EXPECT_FALSE(AnyInk(wxRect(X0 + 651, 20, 100, 13 * 62)));
}

TEST_F(InfoBoxesTest, LiveValuesAreMagenta) {
    BuildBlocks();
    View().m_pinMark[0] = 1;
    const wxRect rcCurrent(X0 + 457, 35, 40, 12);
    Paint();
    EXPECT_TRUE(AnyMagenta(rcCurrent)) << "the current value is magenta while editing too";
    View().m_bMonitoring = 1;
    View().m_runState.m_timerRun[0].m_nValue = 1234;
    Paint();
    EXPECT_TRUE(AnyMagenta(rcCurrent));
    EXPECT_FALSE(AnyMagenta(wxRect(X0 + 457, 48, 40, 12))) << "the preset in use stays black";
}

}  // namespace
