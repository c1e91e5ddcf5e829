// Tests of the block pages' mode pictures: what the resource library holds, and how a page draws one
// over its background.
#include "params/controls/mode_picture.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <set>

#include "platform/ui/res_library.h"
#include "res/bitmap_ids.h"
#include "support/test_env.h"

namespace {

const wxColour PAGE_GREY(212, 208, 200);

std::set<int> ModePictureIds() {
    std::set<int> ids(std::begin(res::IDB_TIMER_MODES), std::end(res::IDB_TIMER_MODES));
    ids.insert(std::begin(res::IDB_COUNTER_MODES), std::end(res::IDB_COUNTER_MODES));
    ids.insert(std::begin(res::IDB_RTC_MODES), std::end(res::IDB_RTC_MODES));
    ids.insert(res::IDB_ANALOG_COMPARE);
    ids.insert(res::IDB_TEXT_DISPLAY);
    return ids;
}

bool IsBlack(const wxImage& img, int x, int y) {
    return img.GetRed(x, y) == 0 && img.GetGreen(x, y) == 0 && img.GetBlue(x, y) == 0;
}

bool IsGrey(const wxImage& img, int x, int y) {
    return img.GetRed(x, y) == PAGE_GREY.Red() && img.GetGreen(x, y) == PAGE_GREY.Green() &&
           img.GetBlue(x, y) == PAGE_GREY.Blue();
}

// A grey page of the given size with the picture drawn into rc.
wxImage DrawOnGreyPage(const wxSize& page, const wxRect& rc, int nId) {
    wxBitmap bmp(page, 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(wxBrush(PAGE_GREY));
        dc.Clear();
        DrawModePicture(dc, rc, nId);
    }
    return bmp.ConvertToImage();
}

class ModePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
    }
};

}  // namespace

// Every page's pictures are there, at the one size, in black lines on pure white: a grey or coloured
// pixel would stay as a smudge on the page's background.
TEST_F(ModePictureTest, TheLibraryHoldsEveryModePictureInBlackAndWhite) {
    const std::set<int> ids = ModePictureIds();
    EXPECT_EQ(ids.size(), 23u);
    EXPECT_EQ(*ids.begin(), 946);
    EXPECT_EQ(*ids.rbegin(), res::IDB_TEXT_DISPLAY);
    for (const int nId : ids) {
        SCOPED_TRACE(testing::Message() << "picture " << nId);
        const wxImage img = CResLibrary::Get().GetImage(unsigned(nId));
        ASSERT_TRUE(img.IsOk());
        EXPECT_EQ(img.GetWidth(), res::MODE_PICTURE_WIDTH);
        EXPECT_EQ(img.GetHeight(), res::MODE_PICTURE_HEIGHT);
        EXPECT_FALSE(img.HasAlpha());
        int nInk = 0, nOther = 0;
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x) {
                const bool bWhite =
                    img.GetRed(x, y) == 255 && img.GetGreen(x, y) == 255 && img.GetBlue(x, y) == 255;
                nInk += IsBlack(img, x, y);
                nOther += !bWhite && !IsBlack(img, x, y);
            }
        EXPECT_EQ(nOther, 0) << "pixels neither black nor white";
        EXPECT_GT(nInk, img.GetWidth() * 2) << "less than two rows of signals";
    }
}

// The text display block has a picture of its own kind, not the comparator's waveform.
TEST_F(ModePictureTest, TheTextDisplayHasAPictureOfItsOwn) {
    const wxImage display = CResLibrary::Get().GetImage(res::IDB_TEXT_DISPLAY);
    const wxImage compare = CResLibrary::Get().GetImage(res::IDB_ANALOG_COMPARE);
    ASSERT_TRUE(display.IsOk() && compare.IsOk());
    int nDiffering = 0;
    for (int y = 0; y < display.GetHeight(); ++y)
        for (int x = 0; x < display.GetWidth(); ++x)
            nDiffering += IsBlack(display, x, y) != IsBlack(compare, x, y);
    EXPECT_GT(nDiffering, display.GetWidth());
}

// At its own size the page shows exactly the picture's lines, and its grey everywhere else.
TEST_F(ModePictureTest, WhiteLetsThePageThroughAndLinesStayBlack) {
    const wxImage src = CResLibrary::Get().GetImage(res::IDB_TIMER_MODES[1]);
    ASSERT_TRUE(src.IsOk());
    const wxRect rc(20, 10, src.GetWidth(), src.GetHeight());
    const wxImage page = DrawOnGreyPage(wxSize(360, 150), rc, res::IDB_TIMER_MODES[1]);
    int nWrong = 0;
    for (int y = 0; y < page.GetHeight(); ++y)
        for (int x = 0; x < page.GetWidth(); ++x) {
            const bool bLine = rc.Contains(x, y) && IsBlack(src, x - rc.x, y - rc.y);
            nWrong += bLine ? !IsBlack(page, x, y) : !IsGrey(page, x, y);
        }
    EXPECT_EQ(nWrong, 0);
}

// How many rows of the area hold a black run across of at least nRun pixels (bRows), or how many
// columns hold one down. With runs of two, every row that a line along it or a letter passes.
int LinesWithRun(const wxImage& img, const wxRect& area, bool bRows, int nRun) {
    const int nLines = bRows ? area.height : area.width, nAlong = bRows ? area.width : area.height;
    int nCount = 0;
    for (int i = 0; i < nLines; ++i) {
        int nLongest = 0;
        for (int j = 0, nNow = 0; j < nAlong; ++j) {
            const int x = area.x + (bRows ? j : i), y = area.y + (bRows ? i : j);
            nNow = IsBlack(img, x, y) ? nNow + 1 : 0;
            nLongest = std::max(nLongest, nNow);
        }
        nCount += nLongest >= nRun;
    }
    return nCount;
}

// Stretched to the rectangle a page gives it, smaller or larger, the picture adds no shade between
// black and the page's grey, stays inside the rectangle, and keeps every row and column that a line
// or a letter passes once: none lost, none doubled into a thick line or a tall letter.
TEST_F(ModePictureTest, StretchedPicturesKeepTheirLinesThinAndWhole) {
    const int ids[] = {res::IDB_TIMER_MODES[2], res::IDB_COUNTER_MODES[8], res::IDB_RTC_MODES[1]};
    for (const int nId : ids) {
        const wxImage src = CResLibrary::Get().GetImage(unsigned(nId));
        ASSERT_TRUE(src.IsOk());
        const wxRect rcSrc(0, 0, src.GetWidth(), src.GetHeight());
        for (const wxSize size : {wxSize(272, 100), wxSize(290, 112), wxSize(400, 150)}) {
            SCOPED_TRACE(testing::Message() << "picture " << nId << " at " << size.x << " x " << size.y);
            const wxRect rc(12, 8, size.x, size.y);
            const wxImage page = DrawOnGreyPage(wxSize(430, 170), rc, nId);
            int nHalo = 0, nOutside = 0;
            for (int y = 0; y < page.GetHeight(); ++y)
                for (int x = 0; x < page.GetWidth(); ++x) {
                    nHalo += !IsBlack(page, x, y) && !IsGrey(page, x, y);
                    nOutside += !rc.Contains(x, y) && !IsGrey(page, x, y);
                }
            EXPECT_EQ(nHalo, 0);
            EXPECT_EQ(nOutside, 0);
            EXPECT_EQ(LinesWithRun(page, rc, true, 2), LinesWithRun(src, rcSrc, true, 2))
                << "rows of lines across";
            EXPECT_EQ(LinesWithRun(page, rc, false, 2), LinesWithRun(src, rcSrc, false, 2))
                << "columns of lines down";
        }
    }
}

TEST_F(ModePictureTest, AnUnknownPictureOrAnEmptyRectangleDrawsNothing) {
    const struct {
        const char* pszWhat;
        wxRect rc;
        int nId;
    } cases[] = {
        {"an id the library lacks", wxRect(0, 0, 302, 115), 1900},
        {"a rectangle of no width", wxRect(10, 10, 0, 115), res::IDB_ANALOG_COMPARE},
    };
    for (const auto& c : cases) {
        const wxImage page = DrawOnGreyPage(wxSize(320, 130), c.rc, c.nId);
        int nChanged = 0;
        for (int y = 0; y < page.GetHeight(); ++y)
            for (int x = 0; x < page.GetWidth(); ++x)
                nChanged += !IsGrey(page, x, y);
        EXPECT_EQ(nChanged, 0) << c.pszWhat;
    }
}
