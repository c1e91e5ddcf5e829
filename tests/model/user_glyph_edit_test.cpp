// Tests of the user-glyph set: typed text turned into glyphs of the glyph font (through the Big5 table
// for traditional characters), the malformed bytes skipped, and the generated table itself.
#include "model/user_glyph_edit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string TABLE_PATH = std::string(RH5_PROGRAM_DIR) + "/" + BIG5_TO_GB_TABLE_NAME;

// A font whose glyph of (lead, trail) starts with those two bytes, and which records what was read.
struct FakeFont {
    std::vector<std::pair<int, int>> reads;
    GlyphFontReader Reader() {
        return [this](uint8_t byLead, uint8_t byTrail, uint8_t* pGlyph) {
            reads.emplace_back(byLead, byTrail);
            std::memset(pGlyph, 0, USER_GLYPH_SIZE);
            pGlyph[0] = byLead;
            pGlyph[1] = byTrail;
            return true;
        };
    }
};

TEST(UserGlyphEditTest, CharactersFillCellsFromTheSelectedOneAndWrap) {
    UserGlyphEdit edit;
    edit.Select(58);
    FakeFont font;
    EXPECT_EQ(edit.LoadGb2312(TextToGb2312("中文字", nullptr), font.Reader()), 3);
    EXPECT_EQ(edit.nSelected, 1);
    EXPECT_TRUE(edit.bModified);
    EXPECT_EQ(edit.glyphs[58][0], 0xD6);  // 中 D6D0
    EXPECT_EQ(edit.glyphs[58][1], 0xD0);
    EXPECT_EQ(edit.glyphs[59][0], 0xCE);  // 文 CEC4
    EXPECT_EQ(edit.glyphs[0][0], 0xD7);   // 字 D7D6

    edit.Select(59);
    edit.ClearSelected();
    EXPECT_EQ(edit.glyphs[59][0], 0);
    EXPECT_EQ(edit.nSelected, 0);
}

TEST(UserGlyphEditTest, OnlyLeadAndTrailBytesOfGb2312MakeACharacter) {
    struct Case {
        const char* pszBytes;
        std::vector<std::pair<int, int>> reads;
    } const cases[] = {
        {"abc 123", {}},                       // plain ASCII loads nothing
        {"\xB0\x41\xB0\xA1", {{0xB0, 0xA1}}},  // a pair with a trail below 0xA1 is no character
        {"\xFF\xA1\xB0\xA2", {{0xB0, 0xA2}}},  // nor one with a lead of 0xFF
        {"\xB0\xA3\xB0", {{0xB0, 0xA3}}},      // a lead at the end has no trail
        {"\xA1\xFE\xFE\xFE", {{0xA1, 0xFE}, {0xFE, 0xFE}}},
    };
    for (const Case& c : cases) {
        UserGlyphEdit edit;
        FakeFont font;
        edit.LoadGb2312(c.pszBytes, font.Reader());
        EXPECT_EQ(font.reads, c.reads) << c.pszBytes;
        EXPECT_EQ(edit.bModified, !c.reads.empty());
    }
}

TEST(UserGlyphEditTest, TraditionalCharactersGoThroughTheTableToTheirSimplifiedForm) {
    CBig5ToGbTable table;
    ASSERT_EQ(table.Load(TABLE_PATH), Big5TableStatus::Ready);
    EXPECT_EQ(std::filesystem::file_size(TABLE_PATH), BIG5_TO_GB_TABLE_BYTES);
    struct Pair {
        uint16_t wBig5;
        uint16_t wGb;
    } const pairs[] = {
        {0xA4A4, 0xD6D0},  // 中 stays itself
        {0xC5E9, 0xCCE5},  // 體 becomes 体
        {0xC074, 0xB9EA},  // 龜 becomes 龟
        {0xA140, 0xA1A1},  // the ideographic space
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(table.Lookup(uint8_t(p.wBig5 >> 8), uint8_t(p.wBig5)), p.wGb) << std::hex << p.wBig5;

    EXPECT_EQ(TextToGb2312("a體中", &table), "a\xCC\xE5\xD6\xD0");
    EXPECT_EQ(TextToGb2312("a體中", nullptr), "a\xD6\xD0");  // without the table it is left out
}

TEST(UserGlyphEditTest, AMissingOrShortTableIsReported) {
    CBig5ToGbTable table;
    const std::string strShort = testing::TempDir() + "short_b2g_" + std::to_string(getpid()) + ".dat";
    std::ofstream(strShort, std::ios::binary) << std::string(1000, '\xA1');
    EXPECT_EQ(table.Load(strShort), Big5TableStatus::TooShort);
    EXPECT_FALSE(table.Ready());
    EXPECT_EQ(table.Load(testing::TempDir() + "no_such_b2g.dat"), Big5TableStatus::Missing);
    std::filesystem::remove(strShort);
}

}  // namespace
