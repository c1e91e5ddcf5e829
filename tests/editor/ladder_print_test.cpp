// Tests of the printed pages, drawn into a bitmap of 10 device units per millimetre (an A4 page of
// 2100 x 2970 units): the page sequence, the rows per page and the shorter last frame, the title
// block's texts at their anchors, the vertical links across a page break, and the wide glyphs.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "editor/ladder_print_kit.h"
#include "editor/print_geometry.h"
#include "editor/project_info_dlg.h"
#include "ladder_fixture.h"

namespace {

constexpr double PX = 10;  // device units per mm
constexpr int PAGE_W = 2100;
constexpr int PAGE_H = 2970;
// On this page the drawing moves by dx = -5 * (2970 / 288) = -50 and dy = -2 * (2970 / 201) = -28.
constexpr int DX = -50;
constexpr int DY = -28;

TEST(PrintPages, SequenceOfLadderAppendixAndScreenPages) {
    struct Case {
        int nPage, nLadderPages;
        bool bBlocks, bScreens;
        PrintPageKind kind;
    };
    const Case cases[] = {
        {1, 3, true, true, PrintPageKind::Ladder},
        {3, 3, true, true, PrintPageKind::Ladder},
        {4, 3, true, true, PrintPageKind::TimerCounterClock},
        {5, 3, true, true, PrintPageKind::CompareScreen},
        {6, 3, true, true, PrintPageKind::ScreensFirst},
        {7, 3, true, true, PrintPageKind::ScreensSecond},
        {8, 3, true, true, PrintPageKind::Nothing},             // past the end: the title block alone
        {4, 3, false, true, PrintPageKind::ScreensFirst},       // without the block pages
        {1, 0, true, false, PrintPageKind::TimerCounterClock},  // range 0 to 0: the appendix starts at 1
        {1, 0, false, false, PrintPageKind::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintPageKindOf(c.nPage, c.nLadderPages, c.bBlocks, c.bScreens), c.kind)
            << "page " << c.nPage << " of " << c.nLadderPages << " ladder pages";
}

TEST(PrintPages, RowsOfEachLadderPageAndTheShorterLast) {
    struct Case {
        PrintRange range;
        int nRowsPerPage, nPage;
        int nFirst, nCount;
    };
    const Case cases[] = {
        {{1, 25}, 12, 1, 1, 12},  {{1, 25}, 12, 2, 13, 12}, {{1, 25}, 12, 3, 25, 1},  // 25 = 12 + 12 + 1
        {{1, 32}, 16, 2, 17, 16},                                                     // no remainder
        {{10, 30}, 16, 2, 26, 5},                                                     // a range in the middle
        {{0, 13}, 12, 2, 13, 1},                                                      // from 0 counts from 1
        {{1, 25}, 12, 4, 37, 0},                                                      // past the ladder
    };
    for (const Case& c : cases) {
        const PrintPageRows rows = PrintLadderPageRows(c.range, c.nRowsPerPage, c.nPage);
        EXPECT_EQ(rows.nFirst, c.nFirst) << c.range.nFrom << ".." << c.range.nTo << " page " << c.nPage;
        EXPECT_EQ(rows.nCount, c.nCount) << c.range.nFrom << ".." << c.range.nTo << " page " << c.nPage;
    }
}

TEST(PrintPages, GeometryFollowsTheResolutionAndThePageBottom) {
    const PrintGeometry plain = MakePrintGeometry(PX, PX, PAGE_H, false);
    EXPECT_EQ(plain.dx, DX);
    EXPECT_EQ(plain.dy, DY);
    EXPECT_EQ(plain.top, DY);
    EXPECT_EQ(plain.X(15), 100);
    EXPECT_EQ(plain.X(195), 1900) << "the frame is 180 mm wide";
    const PrintGeometry titled = MakePrintGeometry(PX, PX, PAGE_H, true);
    EXPECT_EQ(titled.top, DY + 300) << "under the title block the page starts 30 mm lower";
    EXPECT_EQ(titled.A(20), DY + 300 - 30 + 200) << "the parameter pages start 3 mm higher";
    // Truncation as the device does it: 23.62 units per mm (600 dpi).
    const PrintGeometry dpi600 = MakePrintGeometry(23.62, 23.62, 7016, false);
    EXPECT_EQ(dpi600.dx, -5 * 24);
    EXPECT_EQ(dpi600.X(43.5), int(-120 + 43.5 * 23.62));
}

TEST(PrintPages, WideGlyphIsLaidIntoItsPictureWithAFrameOfTwo) {
    uint8_t glyph[32] = {};
    glyph[0] = 0x80;   // row 0, first byte, leftmost bit
    glyph[1] = 0x01;   // row 0, second byte, rightmost bit
    glyph[30] = 0x01;  // row 15, first byte, rightmost bit
    glyph[31] = 0x80;  // row 15, second byte, leftmost bit
    const auto rows = ExpandWideGlyph(glyph);
    EXPECT_EQ(rows[0], 0u);
    EXPECT_EQ(rows[1], 0u);
    EXPECT_EQ(rows[2], (1u << 2) | (1u << 17));
    EXPECT_EQ(rows[17], (1u << 9) | (1u << 10));
    EXPECT_EQ(rows[18], 0u);
    EXPECT_EQ(rows[19], 0u);
}

TEST(PrintPages, LongModeTextsAreCutAtTheFirstBlankAfterThe20th) {
    struct Case {
        std::string strText, strPrinted;
    };
    const Case cases[] = {
        {"1:short", "1:short"},
        {"12345678901234567890", "12345678901234567890"},         // 20 characters stay
        {"1234567890123456789012 45", "1234567890123456789012"},  // 25, the 23rd a blank: 22 printed
        {"1234567890123456789012345", "12345678901234567890"},    // no blank after the 20th: 20
        {"12345678901234567890 2345", "12345678901234567890"},    // a blank right after the 20th
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutModeText(c.strText), c.strPrinted) << c.strText;
}

// A view with a program of lines 0..nLines - 1 used, printed into a fresh white page.
class LadderPrintTest : public LadderViewTest {
protected:
    void SetUp() override {
        LadderViewTest::SetUp();
        for (int n = 0; n < PROG_MAX_LINES; ++n)
            BlankLine(n);
        Rows("");
    }

    void UseLines(int nLines) {
        for (int n = 0; n < nLines; ++n) {
            Contact(n, 0, "I01");
            Coil(n, 7, "Q01");
        }
    }

    // Prepares the printout as the framework does, then draws page nPage.
    void PrintPage(int nPage) {
        m_nPages = View().PreparePrintPages();
        m_image.reset();
        wxBitmap bmp(PAGE_W, PAGE_H, 24);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            PrintPageRequest page;
            page.nPage = nPage;
            page.nPageCount = m_nPages;
            page.nBottom = PAGE_H;
            page.pxX = PX;
            page.pxY = PX;
            View().OnPrint(dc, page);
        }
        m_image = bmp.ConvertToImage();
    }

    bool Ink(int x, int y) const {
        if (x < 0 || y < 0 || x >= PAGE_W || y >= PAGE_H)
            return false;
        return m_image->GetRed(x, y) < 128 || m_image->GetGreen(x, y) < 128 || m_image->GetBlue(x, y) < 128;
    }
    // The leftmost column with ink in the band [x1, x2) x [y1, y2), or -1.
    int FirstInkColumn(int x1, int x2, int y1, int y2) const {
        for (int x = x1; x < x2; ++x)
            for (int y = y1; y < y2; ++y)
                if (Ink(x, y))
                    return x;
        return -1;
    }
    int FirstInkRow(int x1, int x2, int y1, int y2) const {
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (Ink(x, y))
                    return y;
        return -1;
    }

    void SetTitle(int nSlot, const char* pszText) { SetTitleSlotText(View().m_titleBlock, nSlot, pszText); }

    PrintGeometry Geometry() const { return MakePrintGeometry(PX, PX, PAGE_H, m_pView->m_printOpt[0] != 0); }

    std::optional<wxImage> m_image;
    int m_nPages = 0;
};

TEST_F(LadderPrintTest, TwelveRowsUnderTheTitleBlockAndTheLastFrameShortened) {
    UseLines(14);
    PrintPage(1);
    ASSERT_EQ(m_nPages, 2 + 2 + 2) << "14 lines on two pages, then the four appendix pages";
    const PrintGeometry g = Geometry();
    // The frame's left side runs to the end of the 12th row, its closing line 6 units lower.
    EXPECT_TRUE(Ink(g.X(15), g.Y(20 + 16 * 12) - 3));
    EXPECT_FALSE(Ink(g.X(15), g.Y(20 + 16 * 12) + 20));
    EXPECT_TRUE(Ink(g.X(100), int(g.top + 6 + (20 + 16 * 12) * PX)));
    // Each row's contact bars stand from its reference line down 6 mm.
    EXPECT_TRUE(Ink(g.X(38), g.Y(PrintRowY(11) + 3)));
    EXPECT_FALSE(Ink(g.X(38), g.Y(PrintRowY(12) + 3)));

    PrintPage(2);
    EXPECT_TRUE(Ink(g.X(15), g.Y(20 + 16 * 2) - 3)) << "the last page holds the two rows left";
    EXPECT_FALSE(Ink(g.X(15), g.Y(20 + 16 * 2) + 20));
    EXPECT_TRUE(Ink(g.X(100), int(g.top + 6 + (20 + 16 * 2) * PX)));
    EXPECT_TRUE(Ink(g.X(38), g.Y(PrintRowY(1) + 3)));
    EXPECT_FALSE(Ink(g.X(38), g.Y(PrintRowY(2) + 3)));
}

TEST_F(LadderPrintTest, SixteenRowsWithoutTheTitleBlockStartingHigher) {
    UseLines(20);
    View().m_printOpt[0] = 0;
    PrintPage(1);
    ASSERT_EQ(m_nPages, 2 + 4);
    const PrintGeometry g = Geometry();
    EXPECT_EQ(g.top, DY);
    EXPECT_TRUE(Ink(g.X(38), g.Y(PrintRowY(15) + 3)));
    EXPECT_TRUE(Ink(g.X(15), g.Y(20 + 16 * 16) - 3));
    EXPECT_EQ(FirstInkRow(g.X(16), g.X(194), 0, g.Y(12)), -1) << "no title block above the page";
}

TEST_F(LadderPrintTest, TitleBlockTextsStandAtTheirAnchors) {
    UseLines(3);
    SetTitle(0, "PROJECT");
    SetTitle(3, "2024");
    SetTitle(5, "NOTES");
    PrintPage(1);
    const PrintGeometry g = Geometry();
    auto titleX = [&](double n) { return g.TitleX(n); };
    auto titleY = [&](double n) { return g.TitleY(n); };
    // Slot 1 beside its label from x0 + 28 mm, in the band below t + 0.5 mm; the first ink lies within
    // a character's side bearing of the anchor.
    const int x1 = FirstInkColumn(titleX(24), titleX(120), titleY(0.5), titleY(4.5));
    EXPECT_GE(x1, titleX(28));
    EXPECT_LE(x1, titleX(28.8));
    const int y1 = FirstInkRow(titleX(28), titleX(60), titleY(0.3), titleY(4.9));
    EXPECT_GE(y1, titleY(0.5));
    const int x4 = FirstInkColumn(titleX(150), titleX(179), titleY(0.5), titleY(4.5));
    EXPECT_GE(x4, titleX(155));
    EXPECT_LE(x4, titleX(155.8)) << "slot 4 at x0 + 155 mm";
    const int x6 = FirstInkColumn(titleX(24), titleX(179), titleY(15.5), titleY(19.5));
    EXPECT_GE(x6, titleX(28));
    EXPECT_LE(x6, titleX(28.8)) << "slot 6, the first notes line, at x0 + 28, t + 15.5";
    // An empty slot draws nothing: slot 2's place stays white.
    EXPECT_EQ(FirstInkColumn(titleX(42), titleX(120), titleY(5.6), titleY(9.6)), -1);
    // The page number "1/n" at x0 + 155, t + 10.5.
    const int xPage = FirstInkColumn(titleX(150), titleX(179), titleY(10.6), titleY(14.6));
    EXPECT_GE(xPage, titleX(155));
    EXPECT_LE(xPage, titleX(155.8));
    // The block's lines: its top at t, its bottom at t + 30 mm, the side at x0.
    EXPECT_TRUE(Ink(titleX(100), titleY(0)));
    EXPECT_TRUE(Ink(titleX(100), titleY(30)));
    EXPECT_TRUE(Ink(titleX(0), titleY(22)));
    EXPECT_FALSE(Ink(titleX(10), titleY(20))) << "the lines at t + 20 start at x0 + 23";
    EXPECT_TRUE(Ink(titleX(50), titleY(20)));
}

TEST_F(LadderPrintTest, VerticalLinkAcrossAPageBreakShowsStubsOnBothPages) {
    for (bool bTitle : {true, false}) {
        View().m_printOpt[0] = bTitle ? 1 : 0;
        const int nPerPage = PrintRowsPerPage(bTitle);
        for (int n = 0; n < PROG_MAX_LINES; ++n)
            BlankLine(n);
        UseLines(nPerPage + 4);
        VLink(nPerPage, 0);      // the first line of page 2 joins the last of page 1
        VLink(nPerPage + 2, 1);  // a link inside page 2
        const PrintGeometry g = Geometry();
        const double yLast = PrintRowY(nPerPage - 1);

        PrintPage(1);
        EXPECT_TRUE(Ink(g.X(60), g.Y(yLast + 8))) << "stub below the last row, title " << bTitle;
        EXPECT_FALSE(Ink(g.X(60), g.Y(yLast + 12)));
        EXPECT_FALSE(Ink(g.X(60), g.Y(yLast - 5))) << "no link between the rows of page 1";

        PrintPage(2);
        EXPECT_TRUE(Ink(g.X(60), g.Y(PrintRowY(0) - 1))) << "stub above the first row, title " << bTitle;
        EXPECT_FALSE(Ink(g.X(60), g.Y(PrintRowY(0) - 3.5)));
        EXPECT_TRUE(Ink(g.X(92), g.Y(PrintRowY(2) - 5))) << "a link within the page reaches the row above";
        EXPECT_FALSE(Ink(g.X(92), g.Y(PrintRowY(3) + 8))) << "and has no stub";
    }
}

TEST_F(LadderPrintTest, CommentRowsPrintInTheirColourAndCarryLinksThrough) {
    Rows("PCP");
    UseLines(2);
    RowComment(1, 0, "MOTOR ON");
    VLink(1, 2);  // line 1 (row 2) joins line 0 across the comment row
    PrintPage(1);
    const PrintGeometry g = Geometry();
    bool bOlive = false;
    for (int x = g.X(27); x < g.X(60) && !bOlive; ++x)
        for (int y = g.Y(PrintRowY(1) - 3); y < g.Y(PrintRowY(1) + 1); ++y)
            if (m_image->GetRed(x, y) == 0x82 && m_image->GetGreen(x, y) == 0x73 &&
                m_image->GetBlue(x, y) == 2)
                bOlive = true;
    EXPECT_TRUE(bOlive) << "the comment's first line in its olive";
    EXPECT_TRUE(Ink(g.X(124), g.Y(PrintRowY(1) + 1))) << "the link runs through the comment row";
    EXPECT_TRUE(Ink(g.X(124), g.Y(PrintRowY(2) - 5)));

    View().m_printOpt[2] = 0;  // without comment rows the two lines are next to each other
    PrintPage(1);
    EXPECT_TRUE(Ink(g.X(38), g.Y(PrintRowY(1) + 3))) << "line 1 in the second printed row";
    EXPECT_TRUE(Ink(g.X(124), g.Y(PrintRowY(1) - 5)));
}

TEST_F(LadderPrintTest, CoilMarksAndNames) {
    Contact(0, 0, "D");
    Coil(0, 'P', "Q01");  // a toggling coil: "P" inside its circle
    Coil(1, 'P', "I01");  // the PI block: its four-letter name, no "P"
    Contact(1, 0, "i02");
    PrintPage(1);
    const PrintGeometry g = Geometry();
    auto inkIn = [&](double x1, double x2, double y1, double y2) {
        return FirstInkColumn(g.X(x1), g.X(x2), g.Y(y1), g.Y(y2)) >= 0;
    };
    const double y0 = PrintRowY(0), y1 = PrintRowY(1);
    EXPECT_TRUE(inkIn(134.5, 137.5, y0 + 1.5, y0 + 4.5)) << "the P of the toggle";
    EXPECT_FALSE(inkIn(134.5, 137.5, y1 + 1.5, y1 + 4.5)) << "no P in the PI block's circle";
    EXPECT_TRUE(inkIn(95 + 43.5, 95 + 43.5 + 8, y0 - 3, y0 - 0.2)) << "Q01 above the coil";
    EXPECT_TRUE(inkIn(95 + 44, 95 + 44 + 9.5, y1 - 3, y1 - 0.2)) << "PI01 above the coil";
    // An edge contact prints its letter alone: nothing after the first character's width.
    EXPECT_TRUE(inkIn(43.5, 45.5, y0 - 3, y0 - 0.2));
    EXPECT_FALSE(inkIn(46.2, 52, y0 - 3, y0 - 0.2));
    EXPECT_TRUE(inkIn(46.2, 52, y1 - 3, y1 - 0.2)) << "i02 prints its digits";
    // The inverted contact's diagonal between its bars.
    EXPECT_TRUE(Ink(g.X(40), g.Y(y1 + 3)));
    EXPECT_FALSE(Ink(g.X(40), g.Y(y0 + 3))) << "a normally open contact is open between its bars";
}

TEST_F(LadderPrintTest, UserGlyphIsPrintedFromItsExpandedPicture) {
    std::memset(View().m_userGlyphs[3], 0, 32);
    View().m_userGlyphs[3][0] = 0x80;
    wxBitmap bmp(100, 100, 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
        View().PrintGlyph(dc, 10, 10, kGlyphUserPair, 3, 2.0f);
    }
    const wxImage image = bmp.ConvertToImage();
    EXPECT_EQ(image.GetRed(10 + 4, 10 + 4), 0) << "glyph pixel (0, 0) lies at picture pixel (2, 2)";
    EXPECT_EQ(image.GetBlue(10 + 4, 10 + 4), 0);
    EXPECT_EQ(image.GetRed(10 + 1, 10 + 1), 255) << "the picture's white is copied onto the page";
    EXPECT_EQ(image.GetRed(10 + 8, 10 + 4), 255);
    EXPECT_EQ(image.GetBlue(10 + 45, 10 + 45), 255) << "the picture ends at 20 x scale";
    EXPECT_EQ(image.GetRed(10 + 45, 10 + 45), 0);
}

}  // namespace

namespace {

// The printed text-screen page shows the set values of a screen's fields and '#' for its live ones.
TEST_F(LadderPrintTest, TextScreensPrintTheirSetValuesAndHashesForLiveValues) {
    UseLines(1);
    uint8_t* t = View().m_blockTables.Record(BlockTable::T, 1);
    t[1] = 0x11;
    t[2] = 0x12;
    t[3] = 0x34;
    TextScreen& screen = View().m_textScreens[1];
    std::memset(screen.m_text, ' ', sizeof screen.m_text);
    std::memcpy(screen.m_text[0], "\xF0T01 1", 6);
    std::memcpy(screen.m_text[1], "\xF1T01 1", 6);
    std::memcpy(screen.m_text[2], "Now \xF2T01#", 9);
    PrintPage(4);  // the ladder page, the two block pages, then the first text-screen page
    auto row = [&](int r) {
        std::string str;
        for (int c = 0; c < 16; ++c) {
            const LcdGlyph g = View().m_screenGlyphs[0][16 * r + c];
            str += g >= LCD_GLYPH_BLANK && g <= 'z' + 247 ? char(g - 247) : '?';
        }
        return str;
    };
    EXPECT_EQ(row(0), " T01=12.34Sec   ");
    EXPECT_EQ(row(1), " T01=##.##Sec   ");
    EXPECT_EQ(row(2), "Now #T01#       ");
}

// In a text-screen cell the four lines of the screen stand below the screen's name, and the last one
// still inside the cell: the lines start under the name's letters and end above the cell's bottom.
TEST_F(LadderPrintTest, ATextScreensLinesStandBelowItsNameInsideItsCell) {
    UseLines(1);
    TextScreen& screen = View().m_textScreens[1];
    std::memset(screen.m_text, ' ', sizeof screen.m_text);
    for (int r : {0, 3})
        std::memcpy(screen.m_text[r], "HHHHHHHHHHHHHHHH", 16);
    PrintPage(4);
    const PrintGeometry g = MakePrintGeometry(PX, PX, PAGE_H, View().m_printOpt[0] != 0);
    // The first cell: its frame lines at 20 and 55 mm, the name from 17 mm, the glyphs from 37 mm.
    const int yTop = g.Y(20) + 3, yBottom = g.Y(55) - 2;
    int nNameBottom = -1;
    for (int y = yTop; y < yBottom; ++y)
        for (int x = g.X(17); x < g.X(36); ++x)
            if (Ink(x, y))
                nNameBottom = y;
    ASSERT_GT(nNameBottom, 0) << "no name printed";
    const int nLinesTop = FirstInkRow(g.X(37), g.X(100), yTop, yBottom);
    ASSERT_GT(nLinesTop, 0) << "no screen line printed";
    EXPECT_GT(nLinesTop, nNameBottom) << "the first line stands level with the name";
    int nLinesBottom = -1;
    for (int y = yTop; y < g.Y(65); ++y)
        for (int x = g.X(37); x < g.X(100); ++x)
            if (y < g.Y(55) - 4 || y > g.Y(55) + 4)  // the bold frame line
                if (Ink(x, y))
                    nLinesBottom = y;
    EXPECT_LT(nLinesBottom, g.Y(55) - 4) << "the last line runs into the cell's bottom line";
}

}  // namespace
