// Tests of the text screens rendered into glyph cells for the printed pages: characters through the
// character table, glyph pairs, and pairs whose number lies outside their set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "support/view_fixture.h"

namespace {

using TextScreensTest = CViewTest;

TEST_F(TextScreensTest, APairOutsideItsSetDrawsBlankAndItsBytesStay) {
    CRH5LADDERView& v = View();
    const uint8_t row[16] = {0xFE, 0x04, 'A',  0xFF, 90,  'B', 0xFE, 0x05,
                             0xFF, 0x01, 0xFE, 0x41, 'C', ' ', ' ',  ' '};
    std::memcpy(v.m_textScreens[1].m_text[0], row, 16);
    std::fill(&v.m_screenGlyphs[0][0], &v.m_screenGlyphs[0][0] + 31 * 64, LCD_GLYPH_BLANK);
    v.DrawTextScreens();
    const LcdGlyph* cells = v.m_screenGlyphs[0];
    const LcdGlyph expected[13] = {LCD_GLYPH_BLANK,        LCD_GLYPH_BLANK,
                                   CharToGlyph('A'),       LCD_GLYPH_BLANK,
                                   LCD_GLYPH_BLANK,        CharToGlyph('B'),
                                   LCD_GLYPH_PAIR_USER,    0,
                                   LCD_GLYPH_PAIR_BUILTIN, 1,
                                   LCD_GLYPH_BLANK,        LCD_GLYPH_BLANK,
                                   CharToGlyph('C')};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(cells[i], expected[i]) << "cell " << i;
    EXPECT_EQ(std::memcmp(v.m_textScreens[1].m_text[0], row, 16), 0);
}

}  // namespace
