// Tests of the text-screen editor's edits on its working copies: the character palette, placing
// characters and glyphs at the cursor, the phone row, the phone-screen check and what OK stores.
#include "model/text_screen_edit_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "panel/lcd_glyphs.h"

using namespace std::string_literals;

namespace {

class TextScreenEditModelTest : public ::testing::Test {
protected:
    // The model is built by its member initialiser before SetUp runs, so these blanks do not reach
    // its working copies until a test calls Load().
    void SetUp() override {
        for (TextScreen& s : program->m_textScreens)
            std::memset(s.m_text, ' ', sizeof s.m_text);
    }
    // Writes row r of screen H01 in the program; call Load() afterwards.
    void SetRow(int r, const std::string& bytes, int nScreen = 1) {
        // The row is blanked first, so shorter text leaves no old bytes behind; longer text is cut
        // at the 16 cells of a row.
        std::memset(program->m_textScreens[nScreen].m_text[r], ' ', 16);
        std::memcpy(program->m_textScreens[nScreen].m_text[r], bytes.data(),
                    std::min<size_t>(bytes.size(), 16));
    }
    // Reads the model's working copy and not the program. The index counts from 0 while SetRow
    // counts screens from 1, so index 0 here is screen 1 there.
    std::string Row(int r, int nIndex = 0) const {
        return std::string(reinterpret_cast<const char*>(model->Bytes(nIndex) + 16 * r), 16);
    }
    // Follows the selected screen, unlike Row, which takes the index of its screen.
    LcdGlyph Glyph(int nCell) const { return model->Preview(model->Screen())[nCell]; }
    void Type(const std::string& text) {
        for (char c : text)
            model->TypeChar(c);
    }

    // Must stay declared before model: members are initialised in this order, and the model's
    // constructor is given *program.
    std::unique_ptr<ProgramData> program = std::make_unique<ProgramData>();
    std::unique_ptr<CTextScreenEditModel> model = std::make_unique<CTextScreenEditModel>(*program, false, 0);
};

TEST(CharPaletteTest, EntriesCarryTheirCodesAndTheCharacterTablesGlyphs) {
    struct Case {
        bool bNewSet;
        int nCodePage;
        int nEntry;
        uint8_t byCode;
        LcdGlyph nGlyph;
    } const cases[] = {
        {false, 0, 0, 0x20, 279},   {false, 0, 33, 0x41, 312},  {false, 0, 90, 0x7A, 369},
        {false, 0, 91, 0x7B, 507},  {false, 0, 95, 0x7F, 511},  {false, 0, 96, 0x80, 375},
        {false, 0, 128, 0xA0, 413}, {false, 0, 129, 0xA1, 414}, {false, 0, 184, 0xD8, 469},
        {false, 0, 185, 0xD9, 487}, {false, 0, 197, 0xE8, 499}, {false, 0, 203, 0xEE, 505},
        {false, 0, 204, 0x10, 263}, {false, 0, 205, 0x11, 264}, {false, 0, 206, 0xF8, 800},
        {false, 0, 210, 0xFC, 804}, {false, 0, 211, 0xF4, 471}, {false, 0, 212, 0xF5, 470},
        {false, 0, 213, 0xFD, 473}, {false, 0, 214, 0xF6, 475}, {true, 0, 128, 0xA0, 413},
        {true, 0, 129, 0xA1, 646},  {true, 0, 146, 0xB2, 663},  {true, 0, 147, 0xB3, 664},
        {true, 0, 184, 0xD8, 701},  {true, 1, 147, 0xB3, 702},  {true, 1, 184, 0xD8, 739},
    };
    for (const Case& c : cases) {
        // Up to entry 185 the listed codes are entry + 0x20: entry 33 is 33 + 32 = 65, 0x41. Later
        // entries leave that rule, so entry 197 is 0xE8. Glyphs follow code + 247 up to 'z' (122 +
        // 247 = 369), but '{' is 507. With the new set the code page matters from entry 147 on,
        // where page 1 lies 38 glyphs higher: 664 becomes 702.
        const CharPalette palette = BuildCharPalette(c.bNewSet, c.nCodePage);
        EXPECT_EQ(palette[size_t(c.nEntry)].byCode, c.byCode) << c.nEntry;
        EXPECT_EQ(palette[size_t(c.nEntry)].nGlyph, c.nGlyph) << c.nEntry << (c.bNewSet ? " new" : " old");
    }
    // Left uninitialised, so BuildGlyphForCode has to fill the entries of codes outside the
    // palette too; the two blank checks below depend on that.
    int glyphForCode[256];
    BuildGlyphForCode(BuildCharPalette(false, 0), glyphForCode);
    EXPECT_EQ(glyphForCode[0x41], 312);
    EXPECT_EQ(glyphForCode[0xF0], LCD_GLYPH_BLANK);  // a marker is no character
    EXPECT_EQ(glyphForCode[0xE5], LCD_GLYPH_BLANK);
}

TEST_F(TextScreenEditModelTest, TypingWritesTheCellAndWrapsFromTheLastCell) {
    model->Load();
    // Four rows of 16 cells make 63 the last one, from where the cursor goes back to 0.
    model->SetCursor(63);
    model->TypeChar('a');
    EXPECT_EQ(model->Bytes(0)[63], 'a');
    EXPECT_EQ(Glyph(63), 'a' + 247);
    EXPECT_EQ(model->Cursor(), 0);
    EXPECT_TRUE(model->Modified());
    // A tab has no place in the palette's character set, so it is refused.
    EXPECT_FALSE(model->TypeChar('\t'));
}

TEST_F(TextScreenEditModelTest, TypingIntoARowFieldBlanksTheWholeField) {
    program->m_blockTables.Record(BlockTable::R, 1)[1] = 0x10;
    // One field spread over three rows: each row repeats the marker F0 and the block name and ends
    // in its own line digit, 1 to 3.
    for (int r = 1; r <= 3; ++r)
        SetRow(r, std::string("\xF0R01 ") + char('0' + r));
    SetRow(0, "\xF1T01 1");
    model->Load();
    // 37 is 2 x 16 + 5, so the X is expected in column 5.
    model->SetCursor(37);  // row 2: the middle row of the clock field
    model->TypeChar('X');
    EXPECT_EQ(Row(1), std::string(16, ' '));
    EXPECT_EQ(Row(2), "     X          ");
    EXPECT_EQ(Row(3), std::string(16, ' '));
    EXPECT_EQ(Glyph(16), LCD_GLYPH_BLANK);
    // Typing in the R field must not touch T01, whose field is a single row with the marker F1.
    EXPECT_EQ(Row(0)[0], '\xF1');  // the other row field stays
    model->SetCursor(4);
    model->TypeChar('1');
    EXPECT_EQ(Row(0), "    1           ");
}

TEST_F(TextScreenEditModelTest, AGlyphTakesTwoCellsAndIsRefusedInTheLastColumn) {
    model->Load();
    model->SetCursor(14);
    EXPECT_TRUE(model->ClickPalette(PaletteKind::BuiltinGlyphs, 2));  // built-in glyph 4
    // A glyph is stored as a marker and a number: FF for built-in glyphs, FE for the user's. The
    // preview keeps the same pair, with LCD_GLYPH_PAIR_BUILTIN in the first cell.
    EXPECT_EQ(Row(0).substr(14), "\xFF\x04");
    EXPECT_EQ(Glyph(14), LCD_GLYPH_PAIR_BUILTIN);
    EXPECT_EQ(Glyph(15), 4);
    EXPECT_EQ(model->Cursor(), 16);

    // Cell 31 is the last column of row 1, where the pair would run into the next row. Nothing is
    // written, yet the cursor still moves on.
    model->SetCursor(31);
    model->ClickPalette(PaletteKind::UserGlyphs, 59);
    EXPECT_EQ(Row(1), std::string(16, ' '));
    EXPECT_EQ(model->Cursor(), 32);

    model->SetCursor(32);
    model->ClickPalette(PaletteKind::UserGlyphs, 59);
    // Palette entry 59 is stored as 0x40 = 64, five higher, while the preview carries 59 itself.
    // The two numbers must not be mixed up.
    EXPECT_EQ(Row(2).substr(0, 2), "\xFE\x40");
    EXPECT_EQ(Glyph(33), 59);
    EXPECT_EQ(model->Cursor(), 34);
}

TEST_F(TextScreenEditModelTest, PlacingOverAGlyphBlanksBothOfItsCells) {
    SetRow(0, "\xFF\x01\xFE\x05  ");
    model->Load();
    model->SetCursor(1);  // the second cell of the built-in glyph
    model->TypeChar('Q');
    // The pair loses its first cell as well, since half a pair would have no meaning; its
    // neighbour, the user glyph, stays whole.
    EXPECT_EQ(Row(0).substr(0, 4), " Q\xFE\x05");
    EXPECT_EQ(Glyph(0), LCD_GLYPH_BLANK);
    EXPECT_EQ(Glyph(1), 'Q' + 247);

    // A glyph written just before a pair takes that pair's first cell, so the pair goes.
    model->SetCursor(1);
    model->ClickPalette(PaletteKind::BuiltinGlyphs, 0);
    // The new pair takes cells 1 and 2, and cell 3, left over from the user glyph, is blanked. The
    // s suffix is needed because the glyph number 0 would end a plain C string.
    EXPECT_EQ(Row(0).substr(0, 5), " \xFF\x00  "s);
    EXPECT_EQ(Glyph(3), LCD_GLYPH_BLANK);
}

TEST_F(TextScreenEditModelTest, APaletteClickInsideAnInlineFieldRemovesTheWholeField) {
    const std::string fields[] = {"\xF2W01#", "\xF2O01#", "\xF2M01"};
    for (const std::string& field : fields) {
        // Nine blanks put the field's marker in column 9, so the click in column 12 hits the last
        // digit of its number.
        SetRow(1, "         " + field);
        model->Load();
        model->SetCursor(16 + 12);
        // DeviceChars entries start at the blank, 0x20, so subtracting that gives the entry of a
        // character: '+' is 0x2B - 0x20 = 11.
        model->ClickPalette(PaletteKind::DeviceChars, '+' - 0x20);
        EXPECT_EQ(Row(1), "            +   ") << field.substr(1, 1);
    }
}

TEST_F(TextScreenEditModelTest, PhoneRowKeepsToItsScreensLengthAndCharacters) {
    program->m_blockTables.Record(BlockTable::R, 1)[1] = 0x10;
    for (int r = 0; r <= 2; ++r)
        SetRow(r, std::string("\xF0R01 ") + char('1' + r));
    model->Load();
    model->SetCursor(40);
    // The phone row goes to row 0 although the cursor is in row 2. The marker takes one of the 16
    // cells, so 15 of the 17 characters are kept. Writing over one row of the R field removes its
    // other two rows as well.
    ASSERT_TRUE(model->PutPhoneRow("0123456789ABCDEFG"));
    // The marker is a literal of its own because a hex escape takes in the hex digits that follow
    // it, and the number begins with one.
    EXPECT_EQ(Row(0),
              "\xF3"
              "0123456789ABCDE");
    EXPECT_EQ(Row(1), std::string(16, ' '));
    EXPECT_EQ(Row(2), std::string(16, ' '));
    EXPECT_EQ(Glyph(1), '0' + 247);
    EXPECT_EQ(model->Cursor(), 16);

    // Beside the phone row only the characters up to 'z' are taken.
    EXPECT_FALSE(model->ClickPalette(PaletteKind::BuiltinGlyphs, 0));
    // '{' comes directly after 'z' in the character codes, so these clicks test both sides of the
    // limit.
    EXPECT_FALSE(model->ClickPalette(PaletteKind::DeviceChars, '{' - 0x20));
    EXPECT_TRUE(model->ClickPalette(PaletteKind::DeviceChars, 'z' - 0x20));
    // The refused clicks left the cursor at 16, so the 'z' lands in the first cell of row 1.
    EXPECT_EQ(Row(1)[0], 'z');

    // Screen names are index + 1 in hex: 19 + 1 = 20 = 0x14. This is the last screen that may hold
    // a phone row.
    model->SelectScreen(19);  // H14
    EXPECT_TRUE(model->PhoneRowAllowed());
    model->SelectScreen(20);  // H15
    EXPECT_FALSE(model->PhoneRowAllowed());
    EXPECT_FALSE(model->PutPhoneRow("1"));
    EXPECT_EQ(Row(0, 20), std::string(16, ' '));
}

TEST_F(TextScreenEditModelTest, TheCheckFindsTheFirstPhoneScreenWithABadCell) {
    SetRow(0,
           "\xF3"
           "123",
           2);
    SetRow(1, "\xF1M01", 2);  // a field beside the phone row is fine
    SetRow(0,
           "\xF3"
           "456",
           3);
    SetRow(2, "\xFF\x01", 3);  // a glyph is not
    SetRow(0,
           "\xF3"
           "789",
           4);
    SetRow(3, "\x10", 4);
    // SetRow takes the screen number, and 21 is 0x15.
    SetRow(1, "\xFF\x01", 21);  // H15 holds no phone row, so nothing is checked
    model->Load();
    // The result is an index, so 2 means screen 3. Screen 4 has a bad cell too, which shows that
    // the search stops at the first one.
    EXPECT_EQ(model->FirstBadPhoneScreen(), 2);
}

TEST_F(TextScreenEditModelTest, StoreWritesScreensInUseFlagsAndGlyphs) {
    for (int n = 1; n <= 31; ++n)
        program->m_blockTables.Record(BlockTable::H, n)[1] = SCREEN_IN_USE;
    SetRow(0, "ABC", 5);
    model->Load();
    // m_inUse counts from 0, so entry 4 belongs to screen 5.
    EXPECT_EQ(model->m_inUse[4], 1);
    model->m_inUse[4] = 0;
    uint8_t glyphs[60][32] = {};
    glyphs[7][3] = 0x5A;
    model->SetUserGlyphs(glyphs, false);
    // Neither the cleared flag nor the glyphs handed over with false count as a modification.
    EXPECT_FALSE(model->Modified());
    model->SelectScreen(30);
    model->TypeChar('Z');
    model->Store(*program);
    EXPECT_EQ(program->m_blockTables.Record(BlockTable::H, 5)[1], SCREEN_NOT_IN_USE);
    EXPECT_EQ(program->m_blockTables.Record(BlockTable::H, 6)[1], SCREEN_IN_USE);
    // A screen taken out of use keeps its text.
    EXPECT_EQ(std::memcmp(program->m_textScreens[5].m_text, "ABC ", 4), 0);
    EXPECT_EQ(program->m_textScreens[31].m_text[0][0], 'Z');
    EXPECT_EQ(program->m_userGlyphs[7][3], 0x5A);
    // The count is that of the whole glyph table, though just one glyph has any bits set.
    EXPECT_EQ(program->m_nUserGlyphs, 60);
}

}  // namespace
