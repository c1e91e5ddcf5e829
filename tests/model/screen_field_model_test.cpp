// Tests of the text-screen editor's field side on screen bytes: the lists of the program's blocks,
// what a list choice writes, the cells freed before a write, and the preview of the written fields.
#include "model/screen_field_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "panel/text_screen_render.h"

namespace {

// The list texts are put together from these pieces: "C01 Val 2 row" uses "Val" and " row", whose
// leading blank separates it from the digit before it.
const FieldListLabels LABELS{{"Set", "Now", "In", " row", "Cmp", "Val"}};

// A glyph as its character; '?' for anything else.
std::string Text(const LcdGlyph* cells, int nFrom, int nCount) {
    std::string str;
    // Character glyphs lie 247 above their character codes, so 'Z' (90) is glyph 337. Glyphs
    // beyond 'z' come out as '?', which makes an unexpected one visible in a failed comparison.
    for (int i = nFrom; i < nFrom + nCount; ++i)
        str += cells[i] >= LCD_GLYPH_BLANK && cells[i] <= 'z' + 247 ? char(cells[i] - 247) : '?';
    return str;
}

class ScreenFieldModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildCharsetTable(charToGlyph, true, 0);
        // The rows are compared with strings padded by spaces, so unused cells must hold the space
        // character.
        for (TextScreen& s : edit->screens)
            std::memset(s.m_text, ' ', sizeof s.m_text);
    }
    void SetCoil(int nLine, const char* pszCoil) {
        // One copy fills the prefix, the letter and the two digits, which relies on these four
        // bytes lying next to each other in the line. "PT02" sets prefix 'P', letter 'T' and
        // number "02".
        std::memcpy(&program->m_program.Line(nLine).m_byCoilPrefix, pszCoil, 4);
    }
    void SetRow(int r, const std::string& bytes) {
        // Blanking first pads a short row and removes what an earlier call left there. Rows have
        // no terminator, so exactly 16 bytes count.
        std::memset(edit->screens[1].m_text[r], ' ', 16);
        std::memcpy(edit->screens[1].m_text[r], bytes.data(), std::min<size_t>(bytes.size(), 16));
    }
    std::string Row(int r) const {
        return std::string(reinterpret_cast<const char*>(edit->screens[1].m_text[r]), 16);
    }
    // The preview starts with the second screen: preview[0] shows screens[1], the one that SetRow
    // writes, and preview[1] shows screens[2].
    std::string Preview(int r) const { return Text(edit->preview[0], 16 * r, 16); }

    std::unique_ptr<ProgramData> program = std::make_unique<ProgramData>();
    int charToGlyph[256] = {};
    std::unique_ptr<ScreenEditState> edit = std::make_unique<ScreenEditState>();
    // The model must stay declared last. Members are initialised in declaration order, and this
    // one dereferences the two pointers above it.
    CScreenFieldModel model{*program, charToGlyph, *edit};
};

TEST_F(ScreenFieldModelTest, TheListsHoldEveryUsedBlockInLineOrder) {
    for (int n : {1, 2, 3})
        program->m_blockTables.Record(BlockTable::T, n)[1] = 0x11;
    program->m_blockTables.Record(BlockTable::C, 1)[1] = 0x85;
    program->m_blockTables.Record(BlockTable::C, 2)[1] = 0x25;
    program->m_blockTables.Record(BlockTable::R, 1)[1] = 0x10;
    // Coils are taken in line order, so this one gives 2 and 3, and the plain timers after it give
    // 1, 1, 3. T05 is left out because its mode byte 0x05 has 0 in the high nibble.
    SetCoil(0, "PT02");  // a pulse timer offers its number and the next
    SetCoil(1, "\x07T01");
    SetCoil(2, "\x07T01");  // a coil used twice stands twice
    SetCoil(3, "\x07T03");
    SetCoil(4, "AT01");  // no timer: AT
    // The literal is split because a hex escape takes in every hex digit that follows: "\x07C01"
    // would be read as a single oversized escape. 'T' and 'R' are not hex digits and need no
    // split.
    SetCoil(5,
            "\x07"
            "C01");
    SetCoil(6,
            "\x07"
            "C02");
    SetCoil(7, "DR01");  // no clock switch: DR
    SetCoil(8, "\x07R01");
    SetCoil(9, "\x07T05");  // a timer without a mode
    program->m_blockTables.Record(BlockTable::T, 5)[1] = 0x05;
    const UsedBlocks used = CollectUsedBlocks(*program);
    EXPECT_EQ(used.timers, (std::vector<int>{2, 3, 1, 1, 3}));
    EXPECT_EQ(used.counters, (std::vector<std::pair<int, int>>{{1, 8}, {2, 2}}));
    EXPECT_EQ(used.clocks, std::vector<int>{1});

    const auto counters = FieldListEntries(FieldList::C, used, LABELS);
    // The mode-8 counter C01 has five entries, the mode-2 counter C02 has three, and one blank
    // entry ends the list. That puts the first entry of C02 at index 5.
    ASSERT_EQ(counters.size(), 5u + 3u + 1u);
    EXPECT_EQ(counters[1].strText, "C01 Val 2 row");
    EXPECT_EQ(counters[1].choice.nSub, 2);
    EXPECT_EQ(counters[5].strText, "C02 Set");
    EXPECT_EQ(counters.back().strText, " ");
    // No coil here uses an AQ, yet all four outputs are listed with three entries each: the analog
    // list does not depend on the blocks in use.
    const auto analog = FieldListEntries(FieldList::Analog, used, LABELS, AnalogKind::AQ);
    EXPECT_EQ(analog.size(), 4u * 3u + 1u);
    EXPECT_EQ(analog[0].strText, "AQ01Set");
}

TEST_F(ScreenFieldModelTest, AListOfManyBlocksHoldsThemAllWithoutOverrun) {
    for (int n = 1; n <= 31; ++n)
        program->m_blockTables.Record(BlockTable::T, n)[1] = 0x11;
    char sz[8];
    for (int nLine = 0; nLine < 62; ++nLine) {
        std::snprintf(sz, sizeof sz, "PT%.2X", nLine % 31 + 1);
        SetCoil(nLine, sz);
    }
    const UsedBlocks used = CollectUsedBlocks(*program);
    // Every coil gives its own timer, 62 in all, and all but the two T1F coils also give the next
    // one, 60 more. At three entries each plus the blank one, the list has 3 * 122 + 1 = 367
    // entries.
    EXPECT_EQ(used.timers.size(), 62u + 60u);  // T1F has no next timer
    EXPECT_EQ(FieldListEntries(FieldList::T, used, LABELS).size(), 3 * used.timers.size() + 1);
}

TEST_F(ScreenFieldModelTest, ListChoicesWriteTheFieldsBytesAndMoveTheCursor) {
    program->m_blockTables.Record(BlockTable::T, 1)[1] = 0x11;
    // The high nibble 8 puts C02 in mode 8, which the case of the four-cell inline counter field
    // depends on.
    program->m_blockTables.Record(BlockTable::C, 2)[1] = 0x80;
    struct Case {
        const char* pszWhat;
        std::string rows[4];
        // The cursor counts cells over four rows of 16, so 57 is row 3, column 9. A seven-cell AT
        // field written there ends at cell 64, which wraps to 0.
        int nCursor;
        FieldChoice choice;
        std::string after[4];
        int nCursorAfter;
    };
    const std::string blank(16, ' ');
    // An inline field must fit in its row: a six-cell AQ field can start at column 10 at the
    // latest, and at column 11 the screen stays as it is while the cursor still moves on. A clock
    // field needs three rows, so it can start at row 1 at the latest, and a cursor in row 2 moves
    // its start up to row 1. Writing over part of a clock field frees all three of its rows.
    const Case cases[] = {
        {"a T current-value row on row 1 of a clock field removes its three rows",
         {"\xF0R01 1", "\xF0R01 2", "\xF0R01 3", "keep"},
         16,
         {FieldForm::LiveValueRow, 'T', 1},
         {blank, "\xF1T01 1" + std::string(10, ' '), blank, "keep" + std::string(12, ' ')},
         32},
        {"an inline T at column 11 removes the row's inline M",
         {"\xF2M01 text", "", "", ""},
         11,
         {FieldForm::Inline, 'T', 1},
         {"     text  \xF2T01#", blank, blank, blank},
         16},
        {"an inline I at column 12 fills the row's end",
         {"", "", "", ""},
         12,
         {FieldForm::Inline, 'I', 3},
         {"            \xF2I03", blank, blank, blank},
         16},
        {"an inline AT at column 9 of row 3 fills the row and the cursor goes to cell 0",
         {"", "", "", ""},
         57,
         {FieldForm::Inline, 'W', 1},
         {blank, blank, blank, "         \xF2W01#  "},
         0},
        {"an inline AQ past column 10 is not written",
         {"", "", "", "abc"},
         59,
         {FieldForm::Inline, 'O', 1},
         {blank, blank, blank, "abc" + std::string(13, ' ')},
         0},
        {"a mode-8 counter's inline field has four cells",
         {"", "", "", ""},
         0,
         {FieldForm::Inline, 'C', 2},
         {"\xF2"
          "C02" +
              std::string(12, ' '),
          blank, blank, blank},
         4},
        {"a clock field from row 2 takes the last three rows, which hold the cursor's",
         {"x", "", "x", ""},
         32,
         {FieldForm::ClockSetRows, 'R', 1},
         {"x" + std::string(15, ' '), "\xF0R01 1" + std::string(10, ' '), "\xF0R01 2" + std::string(10, ' '),
          "\xF0R01 3" + std::string(10, ' ')},
         0},
        {"a clock field from row 1 takes three rows",
         {"", "", "", ""},
         16,
         {FieldForm::ClockSetRows, 'R', 1},
         {blank, "\xF0R01 1" + std::string(10, ' '), "\xF0R01 2" + std::string(10, ' '),
          "\xF0R01 3" + std::string(10, ' ')},
         0},
        {"the blank entry clears the cursor row",
         {"\xF1M01", "abc", "", ""},
         3,
         {FieldForm::Clear},
         {blank, "abc" + std::string(13, ' '), blank, blank},
         16},
        {"an analog row takes one digit",
         {"", "", "", ""},
         0,
         {FieldForm::LiveValueRow, 'A', 5},
         {"\xF1"
          "A05" +
              std::string(12, ' '),
          blank, blank, blank},
         16},
    };
    for (const Case& c : cases) {
        // Calling SetUp again blanks the screens, so no case sees the fields of the one before.
        // The block modes set above are kept.
        SetUp();
        for (int r = 0; r < 4; ++r)
            SetRow(r, c.rows[r]);
        edit->nCursor = c.nCursor;
        model.ApplyChoice(c.choice);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(Row(r), c.after[r]) << c.pszWhat << ", row " << r;
        EXPECT_EQ(edit->nCursor, c.nCursorAfter) << c.pszWhat;
    }
}

TEST_F(ScreenFieldModelTest, TypingIntoAnInlineFieldRemovesTheWholeField) {
    // The AT field takes seven cells, columns 2 to 8, and the loop puts the cursor on each of them
    // in turn. Clearing a single cell must remove them all, since a remainder without its marker
    // would be left as plain text.
    for (int p = 2; p < 9; ++p) {
        SetRow(0, "ab\xF2W01#  cd");
        edit->nCursor = p;
        model.ClearFieldsAtCursor(1);
        EXPECT_EQ(Row(0), "ab       cd     ") << "cursor " << p;
    }
    SetRow(1, "ab\xF2O01#  cd");
    edit->nCursor = 16 + 8;  // the cell after the AQ field's six
    model.ClearFieldsAtCursor(1);
    EXPECT_EQ(Row(1), "ab\xF2O01#  cd     ");
    edit->nCursor = 16;  // two characters from column 0 reach the field's marker
    // The three cells from column 0 end on the marker in column 2. Touching that one cell is
    // enough to blank all six cells of the field.
    model.ClearFieldsAtCursor(3);
    EXPECT_EQ(Row(1), "ab       cd     ");
}

TEST_F(ScreenFieldModelTest, AnInlineFieldBesideAWideGlyphFreesTheGlyphsCells) {
    SetRow(0,
           "a\xFF\x05"
           "bcdef\xFE\x06xyz");
    edit->nCursor = 2;
    // The field would take columns 2 to 8. It starts on the second cell of the glyph at 1-2 and
    // ends on the first cell of the glyph at 8-9, so columns 1 and 9 must be freed too, or half a
    // glyph would remain. The plain characters between them are left for the field's own write to
    // replace.
    model.PrepareInlineField(7);
    EXPECT_EQ(Row(0), "a  bcdef  xyz   ");
    // The field's last cell on a glyph's first cell frees the glyph.
    SetRow(0, "abcde\xFF\x01xyz");
    edit->nCursor = 0;
    model.PrepareInlineField(6);
    EXPECT_EQ(Row(0), "abcde  xyz      ");
}

TEST_F(ScreenFieldModelTest, ThePreviewShowsTheWrittenFieldsAndTheScreensBytes) {
    uint8_t* t = program->m_blockTables.Record(BlockTable::T, 1);
    t[1] = 0x11;
    t[2] = 0x12;
    t[3] = 0x34;
    SetRow(0, "\xF0T01 1");
    SetRow(1, "Hi\xF2T01#");
    SetRow(2, "\xF1T01 1");
    edit->screens[2].m_text[0][0] = 'Z';
    model.RebuildPreview();
    // The marker cell shows as a blank in a row field and as '#' in an inline one. The set value
    // comes from the record bytes 0x12 and 0x34, while a current value has only '#' places.
    EXPECT_EQ(Preview(0), " T01=12.34Sec   ");
    EXPECT_EQ(Preview(1), "Hi#T01#         ");
    EXPECT_EQ(Preview(2), " T01=##.##Sec   ");
    EXPECT_EQ(Text(edit->preview[1], 0, 1), "Z");
    EXPECT_EQ(model.FormatSetValue('T', 1, 1), "1234");
    // A written field updates bytes and preview together.
    edit->nCursor = 48;
    // Cell 48 is the start of row 3. The preview is read without another rebuild, so ApplyChoice
    // has to refresh it itself.
    model.ApplyChoice({FieldForm::SetValueRow, 'T', 1});
    EXPECT_EQ(Preview(3), " T01=12.34Sec   ");
    EXPECT_TRUE(edit->bModified);
}

}  // namespace
