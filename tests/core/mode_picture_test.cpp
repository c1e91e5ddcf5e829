// Tests of the block pages' mode pictures: what the resource library holds.
#include <gtest/gtest.h>

#include <set>

#include "platform/res_library.h"
#include "res/bitmap_ids.h"
#include "support/test_env.h"

namespace {

std::set<int> ModePictureIds() {
    std::set<int> ids(std::begin(res::IDB_TIMER_MODES), std::end(res::IDB_TIMER_MODES));
    ids.insert(std::begin(res::IDB_COUNTER_MODES), std::end(res::IDB_COUNTER_MODES));
    ids.insert(std::begin(res::IDB_RTC_MODES), std::end(res::IDB_RTC_MODES));
    ids.insert(res::IDB_ANALOG_COMPARE);
    return ids;
}

bool IsBlack(const wxImage& img, int x, int y) {
    return img.GetRed(x, y) == 0 && img.GetGreen(x, y) == 0 && img.GetBlue(x, y) == 0;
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
    EXPECT_EQ(ids.size(), 22u);
    EXPECT_EQ(*ids.begin(), 946);
    EXPECT_EQ(*ids.rbegin(), 967);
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
