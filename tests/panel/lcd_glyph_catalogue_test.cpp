// Tests of the glyph catalogue against what the system writes: every glyph the character table and
// the plain characters give, and every id the screens write directly, has an entry and a picture in
// the built resource library.
#include "panel/lcd_glyph_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "panel/lcd_glyphs.h"
#include "platform/res_archive.h"

namespace {

std::set<LcdGlyph> WrittenGlyphs() {
    std::set<LcdGlyph> ids;
    for (bool bNewSet : {false, true})
        for (int nCodePage : {0, 1}) {
            int table[256] = {};
            BuildCharsetTable(table, bNewSet, nCodePage);
            ids.insert(std::begin(table), std::end(table));
        }
    for (int c = 0; c < 256; ++c)
        ids.insert(CharToGlyph(char(c)));
    // The ids the screens write without the table: status digits and letters of elements that are
    // on, the block frame, the marks of the listing and the home screen, the palette's code 160.
    for (LcdGlyph g = 240; g <= 249; ++g)
        ids.insert(g);
    for (LcdGlyph g = 257; g <= 262; ++g)
        ids.insert(g);
    for (LcdGlyph g : {371, 372, 407, 413, 472, 474, 476, 477, 480, 482, 496, 497, 498,
                       506, 523, 771, 772, 773, 774, 942, 943, 944, 945, 968, 969, 970})
        ids.insert(g);
    return ids;
}

TEST(LcdGlyphCatalogueTest, EveryGlyphTheSystemWritesHasAnEntry) {
    for (LcdGlyph g : WrittenGlyphs())
        EXPECT_NE(FindLcdGlyph(g), nullptr) << g;
    EXPECT_EQ(FindLcdGlyph(1216), nullptr) << "pairs are drawn from their glyph stores";
}

TEST(LcdGlyphCatalogueTest, EntriesAreOneCharacterEachAndOneEntryAnId) {
    LcdGlyph nLast = 0;
    for (const LcdGlyphEntry& e : LcdGlyphCatalogue()) {
        EXPECT_LT(nLast, e.nId);
        nLast = e.nId;
        ASSERT_FALSE(e.strText.empty()) << e.nId;
        EXPECT_EQ(Utf8CharLength(static_cast<unsigned char>(e.strText[0])), e.strText.size()) << e.nId;
        EXPECT_EQ(e.look == LcdGlyphLook::Drawing, !e.strDrawing.empty()) << e.nId;
    }
}

TEST(LcdGlyphCatalogueTest, TheCharactersTheLanguagesNeedStandWhereTheWordsPutThem) {
    struct Case {
        LcdGlyph nId;
        const char* pszText;
    };
    const Case cases[] = {
        {391, "É"}, {392, "Ñ"}, {397, "Ö"}, {415, "Ć"}, {416, "Ę"}, {417, "Ł"}, {418, "Ń"}, {420, "Ś"},
        {470, "Á"}, {471, "Ã"}, {473, "Â"}, {475, "È"}, {503, "Ç"}, {664, "А"}, {670, "Ё"}, {691, "Ь"},
        {692, "Ы"}, {696, "Я"}, {705, "Ç"}, {713, "İ"}, {724, "Ş"}, {727, "Ü"}, {279, " "}, {312, "A"},
    };
    for (const Case& c : cases) {
        const LcdGlyphEntry* p = FindLcdGlyph(c.nId);
        ASSERT_NE(p, nullptr) << c.nId;
        EXPECT_EQ(p->strText, c.pszText) << c.nId;
    }
}

TEST(LcdGlyphCatalogueTest, EveryEntryAndBothCursorBarsArePackedAsPictures) {
    const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
    const std::string strArchive =
        std::string(pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR) + "/" + CResArchive::RES_ARCHIVE_NAME;
    std::vector<ResEntry> entries;
    ASSERT_TRUE(CResArchive::ReadEntries(strArchive, entries));
    std::set<std::string> names;
    for (const ResEntry& e : entries)
        names.insert(e.strName.utf8_string());
    std::set<unsigned> ids{LCD_BITMAP_UNDERLINE, LCD_BITMAP_UNDERLINE_ALT};
    for (const LcdGlyphEntry& e : LcdGlyphCatalogue())
        ids.insert(unsigned(e.nId));
    for (unsigned nId : ids)
        EXPECT_EQ(names.count("pictures/" + std::to_string(nId) + ".png"), 1u) << nId;
}

}  // namespace
