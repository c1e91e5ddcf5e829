// Tests of the validating edits' rules: what a field holds after the user types, deletes, pastes or
// cuts, and after a dialog sets its text, for each kind of edit.
#include "model/valid_edit_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keys in a case are one string, so Delete needs a character of its own there; the typing loop
// turns it into a key-down event, while Backspace stays an ordinary '\b' character.
constexpr char32_t DEL = U'\x7f';  // the Delete key in a typed sequence

// Type sends the input key by key, so each key meets the text and caret the previous one left; the
// other three hand the whole string over in a single call.
enum class Action { Type, Paste, SetWindowText, SetText };

// One row of the table below. The rows are filled by position, so a field added or moved here
// shifts the meaning of every row.
struct EditCase {
    const char* pszWhat;
    ValidEditKind kind;
    const char32_t* pszMask;  // nullptr: the shape the edit is built with
    const char32_t* pszText;  // the text before, with the selection s..e
    int s, e;
    Action action;
    const char32_t* pszInput;  // typed keys, pasted or set text
    const char32_t* pszAfter;
    // Both ends are checked or neither: only sAfter is tested against -1, and eAfter is then
    // ignored with it.
    int sAfter, eAfter;  // -1: not looked at
};

// Cuts each 32-bit character down to one char so that a failed comparison prints as readable text.
// This holds for the ASCII used in the cases; characters above 0xFF that differ only in their high
// bits would compare as equal.
std::string Narrow(const EditString& str) {
    return std::string(str.begin(), str.end());
}

class EditCases : public ::testing::TestWithParam<EditCase> {};

// Each row gets a fresh edit, so no text, mask or caret carries over from one case to the next.
// The trace adds the row's description to a failure, since the test's own name holds just a
// number.
TEST_P(EditCases, LeaveTheFieldInItsShape) {
    const EditCase& c = GetParam();
    SCOPED_TRACE(c.pszWhat);
    // Only the Number kind is built with 5 and 1; its row that types a point into 12345 depends on
    // the 1, ending as 12.3 with a single decimal.
    CValidEditModel edit(c.kind, c.kind == ValidEditKind::Number ? 5 : 9,
                         c.kind == ValidEditKind::Number ? 1 : 0);
    // The mask goes in before the text because SetMask reshapes what the edit already holds; set
    // after Load, it could alter the starting text that the row states.
    if (c.pszMask)
        edit.SetMask(c.pszMask);
    edit.Load(c.pszText, c.s, c.e);
    const EditString strInput = c.pszInput;
    switch (c.action) {
        case Action::Type:
            // One edit takes all the keys in turn. With 12.34 and the caret at 0 under ##.##, the
            // 9 gives 92.34 with the caret at 1, then the 8 gives 98.34 and the caret passes the
            // point to 3.
            for (char32_t k : strInput) {
                if (k == DEL)
                    edit.OnKeyDown(EditKey::Delete);
                else
                    edit.OnChar(k);
            }
            break;
        case Action::Paste:
            edit.OnPaste(strInput);
            break;
        case Action::SetWindowText:
            edit.SetWindowText(strInput);
            break;
        // Kept apart from SetWindowText because the two differ for a hex mask: 1A set as window
        // text stays 1A, while SetText stops at the letter and leaves 1.
        case Action::SetText:
            edit.SetText(strInput);
            break;
    }
    EXPECT_EQ(Narrow(edit.Text()), Narrow(c.pszAfter));
    // Rows that set a whole text give -1 here, as their subject is the resulting text and not
    // where the caret lands.
    if (c.sAfter >= 0) {
        EXPECT_EQ(edit.SelStart(), c.sAfter);
        EXPECT_EQ(edit.SelEnd(), c.eAfter);
    }
}

using K = ValidEditKind;
using A = Action;

const EditCase EDIT_CASES[] = {
    // A digit mask: digits step over the literals, overwrite inside, and Delete works at the end only.
    {"1234 into an empty ##.## takes the point in before the third digit", K::Mask, U"##.##", U"", 0, 0,
     A::Type, U"1234", U"12.34", 5, 5},
    {"a digit at the start of a full ##.## overwrites it", K::Mask, U"##.##", U"12.34", 0, 0, A::Type, U"9",
     U"92.34", 1, 1},
    {"the next digit overwrites and the caret steps over the point", K::Mask, U"##.##", U"12.34", 0, 0,
     A::Type, U"98", U"98.34", 3, 3},
    {"Delete in the middle removes nothing", K::Mask, U"##.##", U"12.34", 1, 1, A::Type, U"\x7f", U"12.34", 1,
     1},
    {"Backspace in the middle removes nothing", K::Mask, U"##.##", U"12.34", 2, 2, A::Type, U"\b", U"12.34",
     2, 2},
    {"Delete on the last character removes it", K::Mask, U"##.##", U"12.34", 4, 4, A::Type, U"\x7f", U"12.3",
     4, 4},
    {"Backspace at the end removes the last character", K::Mask, U"##.##", U"12.34", 5, 5, A::Type, U"\b",
     U"12.3", 4, 4},
    {"Delete of a selection that ends at the end removes it", K::Mask, U"##.##", U"12.34", 3, 5, A::Type,
     U"\x7f", U"12.", 3, 3},
    {"a letter is refused", K::Mask, U"##.##", U"1", 1, 1, A::Type, U"x", U"1", 1, 1},
    {"a multi-part mask brings each literal in with the digit after it", K::Mask, U"##-##-##", U"", 0, 0,
     A::Type, U"123456", U"12-34-56", 8, 8},
    {"a literal typed at its place is taken", K::Mask, U"##-##-##", U"12", 2, 2, A::Type, U"-3", U"12-3", 4,
     4},
    {"nothing is typed past the mask", K::Mask, U"##", U"12", 2, 2, A::Type, U"3", U"12", 2, 2},
    {"a paste with a wrong character keeps the digits before it and the selection", K::Mask, U"####", U"", 0,
     0, A::Paste, U"12a4", U"12", 0, 0},
    {"a set text is cut to the mask", K::Mask, U"##.##", U"", 0, 0, A::SetWindowText, U"123456", U"12.34", -1,
     -1},
    {"a set text ends at its first character the mask does not hold", K::Mask, U"##.##", U"", 0, 0,
     A::SetWindowText, U"1.5", U"1", -1, -1},

    // The decimal mask pads the whole part when the point comes early.
    {"a point after one digit pads it with a zero", K::DecimalMask, U"##.##", U"5", 1, 1, A::Type, U".",
     U"05.", 3, 3},
    {"a point in an empty field gives two zeros", K::DecimalMask, U"##.##", U"", 0, 0, A::Type, U".", U"00.",
     3, 3},
    {"a point after the whole part is taken as the literal", K::DecimalMask, U"##.##", U"12", 2, 2, A::Type,
     U".5", U"12.5", 4, 4},
    {"a digit typed inside does not step over the point", K::DecimalMask, U"##.##", U"12.34", 0, 0, A::Type,
     U"98", U"98.34", 2, 2},

    // The hexadecimal mask: typed hex digits stay, a paste and SetText keep decimal digits only.
    {"hex digits are typed as they come", K::HexMask, U"##", U"", 0, 0, A::Type, U"1a", U"1a", 2, 2},
    {"a pasted hex letter ends the text", K::HexMask, U"##", U"", 0, 0, A::Paste, U"1a", U"1", 0, 0},
    {"a text set plainly is left as it is", K::HexMask, U"##", U"", 0, 0, A::SetWindowText, U"1A", U"1A", -1,
     -1},
    {"SetText validates the hex text", K::HexMask, U"##", U"", 0, 0, A::SetText, U"1A", U"1", -1, -1},

    // The integer edit: five whole digits, the sign at the front.
    {"a sixth digit at the end is ignored", K::Integer, U"#####", U"12345", 5, 5, A::Type, U"6", U"12345", 5,
     5},
    {"a digit inside a full number overwrites the one at the caret", K::Integer, U"#####", U"12345", 1, 1,
     A::Type, U"9", U"19345", 2, 2},
    {"a sign behind the first digit goes to the front", K::Integer, U"#####", U"123", 1, 1, A::Type, U"-",
     U"-123", 2, 2},
    {"a second sign behind the digits takes it away", K::Integer, U"#####", U"-123", 2, 2, A::Type, U"-",
     U"123", 1, 1},
    {"a sign at the front is typed", K::Integer, U"#####", U"123", 0, 0, A::Type, U"-", U"-123", 1, 1},
    {"a sign at the front of a signed number is stepped over", K::Integer, U"#####", U"-123", 0, 0, A::Type,
     U"-", U"-123", 1, 1},
    {"a point is ignored", K::Integer, U"#####", U"123", 3, 3, A::Type, U".", U"123", 3, 3},
    {"a set text is cut to five digits", K::Integer, U"#####", U"", 0, 0, A::SetWindowText, U"123456",
     U"12345", -1, -1},

    // Numbers with decimal places.
    {"a point inside 12345 cuts the decimals to one", K::Number, nullptr, U"12345", 2, 2, A::Type, U".",
     U"12.3", 3, 3},
    {"a grouped number takes its separators by itself", K::Number, U"#,###", U"", 0, 0, A::SetWindowText,
     U"1234", U"1,234", -1, -1},

    // The multi-mask edit in its number shape.
    {"000.0 stays as it is", K::MultiMask, U"###.#", U"", 0, 0, A::SetText, U"000.0", U"000.0", -1, -1},
    {"a point where one exists moves the caret behind it", K::MultiMask, U"###.#", U"000.0", 0, 0, A::Type,
     U".", U"000.0", 4, 4},
    {"a second decimal digit at the end is refused", K::MultiMask, U"###.#", U"000.0", 5, 5, A::Type, U"5",
     U"000.0", 5, 5},
    {"a decimal digit inside overwrites", K::MultiMask, U"###.#", U"000.0", 4, 4, A::Type, U"7", U"000.7", 5,
     5},
    {"without a mask the free text drops the characters files cannot hold", K::MultiMask, nullptr, U"", 0, 0,
     A::SetWindowText, U"a*b:c", U"abc", -1, -1},
};

INSTANTIATE_TEST_SUITE_P(Fields, EditCases, ::testing::ValuesIn(EDIT_CASES),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name and wants each one unique. The descriptions contain
                             // spaces and points, so the index serves instead.
                             return "Case" + std::to_string(info.index);
                         });

// OnCut returns the selected text whatever happens to the field; whether the characters go is
// decided as for the Delete key. Each part loads the text again, because the first cut really
// shortens it.
TEST(ValidEditModel, CutCopiesTheSelectionAndLeavesRemovalToTheDeleteRule) {
    CValidEditModel edit(ValidEditKind::Mask);
    edit.SetMask(U"##.##");
    // The selection 3..5 reaches the end of the text, so the 34 may go and 12. is left with its
    // point.
    edit.Load(U"12.34", 3, 5);
    EXPECT_EQ(Narrow(edit.OnCut()), "34");
    EXPECT_EQ(Narrow(edit.Text()), "12.");
    // The selection 1..3 covers the 2 and the point but stops short of the end, where removal
    // would shift the later digits out of their places in the mask.
    edit.Load(U"12.34", 1, 3);
    EXPECT_EQ(Narrow(edit.OnCut()), "2.") << "the clipboard still gets the text";
    EXPECT_EQ(Narrow(edit.Text()), "12.34") << "the middle of a masked text stays";
    edit.Load(U"12.34", 2, 2);
    EXPECT_EQ(Narrow(edit.OnCut()), "") << "an empty selection copies nothing";
    EXPECT_EQ(Narrow(edit.Text()), "12.34");
}

// 1a is 1 * 16 + 10 = 26 and F0 is 15 * 16 = 240; an empty text counts as 0. The function is
// static, so no edit or mask is involved.
TEST(ValidEditModel, HexValueReadsEitherCase) {
    EXPECT_EQ(CValidEditModel::GetHexValue(U"1a"), 26);
    EXPECT_EQ(CValidEditModel::GetHexValue(U"F0"), 240);
    EXPECT_EQ(CValidEditModel::GetHexValue(U""), 0);
}

// The text is set before the mask on purpose, to show that SetMask works on existing content. Of
// 12345, the first four digits fill ##.## as 12.34 with the point put in, and the 5 is dropped for
// lack of a place.
TEST(ValidEditModel, ANewMaskShowsTheTextInItsShapeAtOnce) {
    CValidEditModel edit(ValidEditKind::Mask);
    edit.SetWindowText(U"12345");
    EXPECT_EQ(Narrow(edit.Text()), "12345") << "the empty mask holds anything";
    edit.SetMask(U"##.##");
    EXPECT_EQ(Narrow(edit.Text()), "12.34");
    EXPECT_EQ(Narrow(edit.GetMask()), "##.##");
}

}  // namespace
