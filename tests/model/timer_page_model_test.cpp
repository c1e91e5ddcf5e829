// Tests of the timer page without its window: what a T record shows in the page's fields, and the
// bytes that each choice and each typed text leaves in the page's copy of the T table.
#include "model/timer_page_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/element_kinds.h"
#include "res/bitmap_ids.h"

namespace {

// The 31 records of 10 bytes start at byte 1 and end at byte 310; the rest stays zero.
constexpr size_t T_AREA_BYTES = 400;

// A T area of new records: number byte 0x80 + n, mode 1, time base 1, preset 0000, input Low.
std::vector<uint8_t> NewTimerTable() {
    std::vector<uint8_t> table(T_AREA_BYTES, 0);
    for (int n = 1; n <= 31; ++n) {
        uint8_t* r = &table[1 + 10 * size_t(n - 1)];
        r[0] = uint8_t(0x80 + n);
        // The high digit is the mode and the low digit the time base. The preset is in bytes 2 and
        // 3, with a third byte at 6; byte 4 is the input's letter and byte 5 its number.
        r[1] = 0x11;
        r[4] = 'L';
        r[5] = 'o';
    }
    return table;
}

// Takes the timer number from 1, while the functions under test take an index from 0: index 4 is
// record 5, at bytes 41 to 50. The span views the table itself, so writing through it changes the
// table, and the vector must outlive it. n is not checked.
std::span<uint8_t> Rec(std::vector<uint8_t>& table, int n) {
    return std::span<uint8_t>(table).subspan(1 + 10 * size_t(n - 1), 10);
}

TEST(TimerPresetDigits, CompleteTheTextToTheMasksPlacesAndDropThePoint) {
    struct Case {
        const char* pszText;
        const char* pszMask;
        const char* pszDigits;
    };
    // Digits before the point are filled with zeros on the left, those after it on the right:
    // "12.5" under "###.#" becomes 012 and 5. Text without a point is whole units, so "12" is 1200
    // under "##.##". An empty text means zero, while malformed text gives an empty result, and the
    // two must stay distinct.
    const Case cases[] = {
        {"12", "##.##", "1200"},
        {"12.3", "##.##", "1230"},
        {"12.34", "##.##", "1234"},
        {"05.", "##.##", "0500"},
        {"", "##.##", "0000"},
        {"12.5", "###.#", "0125"},
        // A text that ends in its point, as while the user types, still means whole units.
        {"12.", "##.##", "1200"},
        {"1.5", "##.##", "0150"},
        {"123.", "###.#", "1230"},
        {"12", "###.#", "0120"},
        {"123.4", "###.#", "1234"},
        {"12", "####", "0012"},
        {"9999", "####", "9999"},
        {"1x", "####", ""},
        {"1.2.3", "##.##", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerPresetDigits(c.pszText, c.pszMask), c.pszDigits)
            << c.pszText << " under " << c.pszMask;
    EXPECT_STREQ(TimerPresetMask(1), "##.##");
    EXPECT_STREQ(TimerPresetMask(2), "###.#");
    EXPECT_STREQ(TimerPresetMask(3), "####");
    // Time base 4 has no decimal places either and shares the mask of 3.
    EXPECT_STREQ(TimerPresetMask(4), "####");
}

TEST(TimerPresetConstant, IsStoredAsPackedBcdOnlyWhileThePresetIsAConstant) {
    auto table = NewTimerTable();
    // Four digits pack into two bytes, two to a byte: "12.34" becomes 12 and 34 in hex.
    SetTimerPresetConstant(table, 4, TimerSide::This, "12.34", "##.##");
    EXPECT_EQ(Rec(table, 5)[2], 0x12);
    EXPECT_EQ(Rec(table, 5)[3], 0x34);
    // A reference keeps its bytes whatever the hidden constant edit says.
    Rec(table, 6)[2] = 0xB3;
    // B3 in the first byte refers to timer T03, so the preset is no constant and the text "99"
    // must not overwrite it.
    SetTimerPresetConstant(table, 5, TimerSide::This, "99", "####");
    EXPECT_EQ(Rec(table, 6)[2], 0xB3);
    EXPECT_EQ(Rec(table, 6)[3], 0x00);
    // The partner's edit writes the next record.
    SetTimerPresetConstant(table, 6, TimerSide::Partner, "12.5", "###.#");
    EXPECT_EQ(Rec(table, 8)[2], 0x01);
    EXPECT_EQ(Rec(table, 8)[3], 0x25);
}

TEST(TimerPresetOf, ShowsTheConstantOrTheReferencedElement) {
    struct Case {
        uint8_t b0, b1, b2;
        int nTimeBase;
        int nKindEntry;
        const char* pszConstant;
        const char* pszNumber;
        const char* pszMask;
    };
    // Kind entries are the OperandKind less one, with 0 for a constant: C is kind 5 and entry 4.
    // The number is shown in hex as in the element's name, so E5 gives "15" and not 21. While a
    // reference is set the constant reads "0000", and the time base still chooses the mask.
    const Case cases[] = {
        {0x12, 0x34, 0x00, 1, 0, "1234", "", "##.##"},    // shown as 12.34 by the mask
        {0x12, 0x34, 0x00, 3, 0, "1234", "", "####"},     // shown as 1234
        {0xE5, 0x00, 0x00, 1, 3, "0000", "15", "##.##"},  // T15
        {0xF0, 0x00, 0x00, 2, 4, "0000", "10", "###.#"},  // C10
        {0xA0, 0x03, 0x2A, 3, 7, "0000", "2A", "####"},   // DR2A
        {0xD3, 0x00, 0x00, 3, 1, "0000", "03", "####"},   // V03
        {0xA0, 0x08, 0x0F, 3, 12, "0000", "0F", "####"},  // AR0F
        {0xB0, 0x00, 0x00, 3, 3, "0000", "00", "####"},   // names no element: its family, number 00
    };
    for (const Case& c : cases) {
        const TimerPresetField f = TimerPresetOf(c.b0, c.b1, c.b2, c.nTimeBase);
        EXPECT_EQ(f.nKindEntry, c.nKindEntry) << int(c.b0);
        EXPECT_EQ(f.strConstant, c.pszConstant) << int(c.b0);
        EXPECT_EQ(f.strNumber, c.pszNumber) << int(c.b0);
        EXPECT_EQ(f.strMask, c.pszMask) << int(c.b0);
    }
}

TEST(TimerPresetNumber, AcceptsTheKindsRangeAndRefusesTheRest) {
    // Kind entries: 1 V, 2 A, 3 T, 4 C, 5 AT, 7 DR, 10 PI.
    struct Case {
        const char* pszWhat;
        int nKindEntry;
        const char* pszText;
        int nCaret;
        bool bLimit200;
        bool bAccepted;
        std::array<uint8_t, 3> bytes;  // b0, b1, b2 afterwards (b2 starts at 0x55)
        const char* pszShown;
    };
    // Accepted one-letter kinds change the first byte and leave b2 at 0x55, while two-letter kinds
    // put their sub-code in the second byte and the number in b2. A refused text leaves the three
    // bytes as they were. Note the two ways of handling a number that is too high: T20 is refused,
    // but DRF5 is lowered to F0, the last data register.
    const Case cases[] = {
        {"the empty field is T01", 3, "", 0, false, true, {0xB1, 0, 0x55}, ""},
        {"a lone 0 is T01", 3, "0", 1, false, true, {0xB1, 0, 0x55}, "0"},
        {"00 is no element", 3, "00", 2, false, false, {0x00, 0, 0x55}, ""},
        {"one digit is 0c", 3, "5", 1, false, true, {0xB5, 0, 0x55}, "5"},
        {"T1F is the last timer", 3, "1F", 2, false, true, {0xEF, 0, 0x55}, "1F"},
        {"T20 lies beyond the table", 3, "20", 2, false, false, {0x00, 0, 0x55}, ""},
        {"T10 on a 200-line program", 3, "10", 2, true, false, {0x00, 0, 0x55}, ""},
        {"T0F on a 200-line program", 3, "0F", 2, true, true, {0xBF, 0, 0x55}, "0F"},
        {"C10 in the second family", 4, "10", 2, false, true, {0xF0, 0, 0x55}, "10"},
        {"V08 is the last V", 1, "08", 2, false, true, {0xD8, 0, 0x55}, "08"},
        {"V09 lies beyond", 1, "09", 2, false, false, {0x00, 0, 0x55}, ""},
        {"A0a lies beyond A08", 2, "0a", 2, false, false, {0x00, 0, 0x55}, ""},
        {"AT04 in b2", 5, "04", 2, false, true, {0xA0, 1, 0x04}, "04"},
        {"AT05 lies beyond", 5, "05", 2, false, false, {0x00, 0, 0x55}, ""},
        {"DRF5 is taken as DRF0", 7, "F5", 2, false, true, {0xA0, 3, 0xF0}, "F0"},
        {"PI10 lies beyond", 10, "10", 2, false, false, {0x00, 0, 0x55}, ""},
        {"no hex digit", 3, "1G", 2, false, false, {0x00, 0, 0x55}, ""},
        {"a third digit at the end keeps the last two", 3, "015", 3, false, true, {0xE5, 0, 0x55}, "15"},
        {"a third digit inside replaces the one after the caret",
         3,
         "152",
         2,
         false,
         true,
         {0xE5, 0, 0x55},
         "15"},
    };
    for (const Case& c : cases) {
        // A new table for each case, so that a refused entry is compared with a zero preset and
        // not with the bytes of the case before.
        auto table = NewTimerTable();
        // A non-zero mark in b2 shows whether the call wrote that byte.
        Rec(table, 3)[6] = 0x55;
        const HexFieldResult entry =
            SetTimerPresetNumber(table, 2, TimerSide::This, c.nKindEntry, c.pszText, c.nCaret, c.bLimit200);
        EXPECT_EQ(entry.bAccepted, c.bAccepted) << c.pszWhat;
        EXPECT_EQ(Rec(table, 3)[2], c.bytes[0]) << c.pszWhat;
        EXPECT_EQ(Rec(table, 3)[3], c.bytes[1]) << c.pszWhat;
        EXPECT_EQ(Rec(table, 3)[6], c.bytes[2]) << c.pszWhat;
        if (c.bAccepted) {
            // The text is not padded, so a "5" stays "5" though it is stored as 05. It does follow
            // a corrected number: "F5" comes back as "F0".
            EXPECT_EQ(entry.strText, c.pszShown) << c.pszWhat;
        }
    }
}

TEST(TimerInputNumber, FollowsTheRangeOfTheInputsLetter) {
    struct Case {
        char cLetter;
        const char* pszText;
        bool bLimit200;
        bool bAccepted;
        uint8_t byStored;  // byte 5 afterwards (it starts at 1)
    };
    // Capital and small letters are both tried. Values on the limit, such as I0C, M3F and t1F, are
    // taken; x0D, q09 and N40 are one too high. On a 200-line program m10 and G1F are refused as
    // well. An empty field counts as number 1, but "00" names no element.
    const Case cases[] = {
        {'I', "0C", false, true, 0x0C}, {'x', "0D", false, false, 1},   {'Z', "04", false, true, 4},
        {'q', "09", false, false, 1},   {'M', "3F", false, true, 0x3F}, {'N', "40", false, false, 1},
        {'m', "10", true, false, 1},    {'t', "1F", false, true, 0x1F}, {'G', "1F", true, false, 1},
        {'R', "", false, true, 1},      {'C', "00", false, false, 1},   {'Y', "7", false, true, 7},
    };
    for (const Case& c : cases) {
        auto table = NewTimerTable();
        // The letter has to be in the record before the call, since the range is chosen from it.
        Rec(table, 1)[4] = uint8_t(c.cLetter);
        Rec(table, 1)[5] = 1;
        EXPECT_EQ(SetTimerInputNumber(table, 0, c.pszText, 2, c.bLimit200).bAccepted, c.bAccepted)
            << c.cLetter << c.pszText;
        EXPECT_EQ(Rec(table, 1)[5], c.byStored) << c.cLetter << c.pszText;
    }
    // Without an input anything may stand in the field, and the record keeps its "Lo".
    auto table = NewTimerTable();
    EXPECT_TRUE(SetTimerInputNumber(table, 0, "zz", 2, false).bAccepted);
    EXPECT_EQ(Rec(table, 1)[4], 'L');
    EXPECT_EQ(Rec(table, 1)[5], 'o');
}

TEST(ContactIndexFromLetter, IsTheInverseOfTheInputListsLetters) {
    // The 200-line list stops at 20 here because ContactLetterFromIndex gives 'g' for both 20 and
    // 22 on such a program. One letter cannot lead back to two entries, so 22 would fail.
    for (bool bLimit200 : {false, true})
        for (int nEntry = 1; nEntry <= (bLimit200 ? 20 : 22); ++nEntry)
            EXPECT_EQ(ContactIndexFromLetter(uint8_t(ContactLetterFromIndex(nEntry, bLimit200)), bLimit200),
                      nEntry)
                << nEntry << " " << bLimit200;
    EXPECT_EQ(ContactIndexFromLetter('L', false), 0) << "no input is Low";
    EXPECT_EQ(ContactIndexFromLetter('A', false), 0);
    // On a 200-line program both T and N lead to entry 7, so going from letter to entry and back
    // does not always return the same letter.
    EXPECT_EQ(ContactIndexFromLetter('T', true), 7);
    EXPECT_EQ(ContactIndexFromLetter('N', true), 7) << "N keeps its 300-line entry";
    EXPECT_EQ(ContactIndexFromLetter('n', true), 18);
}

TEST(TimerChoices, WriteTheRecordsBytes) {
    auto table = NewTimerTable();
    SetTimerMode(table, 0, 4);
    EXPECT_EQ(Rec(table, 1)[1], 0x41) << "the mode keeps the time base";
    // Time bases are chosen by list entry, counted from 0, and stored from 1: entry 2 gives the
    // digit 3, with the mode's 4 left in place.
    SetTimerTimeBase(table, 0, TimerSide::This, 2);
    EXPECT_EQ(Rec(table, 1)[1], 0x43);
    SetTimerTimeBase(table, 0, TimerSide::Partner, 3);
    EXPECT_EQ(Rec(table, 2)[1], 0x14);

    // Choosing a kind also sets its first element, so the record names C01 (C1) at once and not
    // C0, which names nothing.
    SetTimerPresetKind(table, 0, TimerSide::This, 4);  // C
    EXPECT_EQ(Rec(table, 1)[2], 0xC1);
    EXPECT_EQ(Rec(table, 1)[3], 0x00);
    // MD is a two-letter kind, so its number 1 goes to byte 6 and byte 3 holds the sub-code.
    SetTimerPresetKind(table, 0, TimerSide::This, 9);  // MD
    EXPECT_EQ(Rec(table, 1)[2], 0xA0);
    EXPECT_EQ(Rec(table, 1)[3], 5);
    EXPECT_EQ(Rec(table, 1)[6], 1);
    // Back to a constant, the preset starts at 0000 and keeps nothing of the reference.
    SetTimerPresetKind(table, 0, TimerSide::This, 0);
    EXPECT_EQ(Rec(table, 1)[2], 0x00);
    EXPECT_EQ(Rec(table, 1)[3], 0x00);

    SetTimerInputKind(table, 0, 7, false);  // N on the full list
    EXPECT_EQ(Rec(table, 1)[4], 'N');
    EXPECT_EQ(Rec(table, 1)[5], 1);
    // The same entry stands for another letter here, so the limit flag must match the list the
    // entry was chosen from.
    SetTimerInputKind(table, 0, 7, true);  // T on the 200-line list
    EXPECT_EQ(Rec(table, 1)[4], 'T');
    SetTimerInputKind(table, 0, 0, false);
    EXPECT_EQ(Rec(table, 1)[4], 'L');
    EXPECT_EQ(Rec(table, 1)[5], 'o');
}

TEST(TimerPairing, WritesBothRecordsAndIsRefusedOnTheLastTimer) {
    auto table = NewTimerTable();
    Rec(table, 5)[1] = 0x23;  // T05: mode 2, time base 3
    Rec(table, 6)[1] = 0x04;  // T06: mode 0, time base 4
    // Index 4 pairs T05 with T06. Both get mode 7 and keep their own time bases, so 0x23 becomes
    // 0x73 and 0x04 becomes 0x74.
    ASSERT_TRUE(PairTimer(table, 4, false));
    EXPECT_EQ(Rec(table, 5)[1], 0x73);
    EXPECT_EQ(Rec(table, 6)[1], 0x74);
    // Both records get the second timer, T06, as their input.
    for (int n : {5, 6}) {
        EXPECT_EQ(Rec(table, n)[4], 'T') << n;
        EXPECT_EQ(Rec(table, n)[5], 0x06) << n;
    }
    const TimerPageFields f = TimerFieldsOf(table, 4, false);
    EXPECT_TRUE(f.bPaired);
    EXPECT_EQ(f.nModeIndex, TIMER_MODE_INDEX_PAIRED);
    EXPECT_EQ(f.modeEntries, std::vector<std::string>{"7"});
    // A paired timer shows "7" as the single entry of a locked list, so the mode cannot be changed
    // there.
    EXPECT_FALSE(f.bModeListEnabled);
    EXPECT_EQ(f.nPartnerTimeBaseEntry, 3);
    EXPECT_EQ(f.nPictureId, res::IDB_TIMER_MODES[7]);
    EXPECT_EQ(f.strInputNumber, "06");
    EXPECT_FALSE(f.bInputEnabled);

    // Back to a single timer: both become mode 1 with their time bases.
    UnpairTimer(table, 4);
    EXPECT_EQ(Rec(table, 5)[1], 0x13);
    EXPECT_EQ(Rec(table, 6)[1], 0x14);
    // A single timer made normal leaves the next timer alone.
    Rec(table, 8)[1] = 0x34;
    UnpairTimer(table, 6);
    EXPECT_EQ(Rec(table, 8)[1], 0x34);

    // The last timer has no partner: T1F, or T0F on a 200-line program.
    for (auto [nIndex, bLimit200] : {std::pair{30, false}, std::pair{14, true}}) {
        const std::vector<uint8_t> before = table;
        EXPECT_FALSE(PairTimer(table, nIndex, bLimit200)) << nIndex;
        // The whole table is compared, as a refusal must not leave one half of a pair written.
        EXPECT_EQ(table, before) << nIndex;
        EXPECT_FALSE(TimerFieldsOf(table, nIndex, bLimit200).bPairEnabled) << nIndex;
    }
    // On a 300-line program T0F still has a neighbour, T10, and can be paired.
    EXPECT_TRUE(TimerFieldsOf(table, 14, false).bPairEnabled);
}

TEST(TimerFields, FollowTheMode) {
    auto table = NewTimerTable();
    Rec(table, 1)[1] = 0x01;  // mode 0
    TimerPageFields f = TimerFieldsOf(table, 0, false);
    EXPECT_TRUE(f.bModeListEnabled);
    EXPECT_FALSE(f.bParamsEnabled || f.bPairEnabled || f.bConstantEnabled || f.bReferenceEnabled ||
                 f.bInputEnabled || f.bInputNumberEnabled)
        << "mode 0 leaves only the mode and number lists";
    EXPECT_EQ(f.nPictureId, res::IDB_TIMER_MODES[0]);

    Rec(table, 1)[1] = 0x62;  // mode 6 with an input
    Rec(table, 1)[4] = 'i';
    Rec(table, 1)[5] = 0x0A;
    f = TimerFieldsOf(table, 0, false);
    EXPECT_EQ(f.nModeEntry, 6);
    // The stored digit 2 is list entry 1, the reverse of what SetTimerTimeBase does.
    EXPECT_EQ(f.nTimeBaseEntry, 1);
    EXPECT_EQ(f.preset.strMask, "###.#");
    EXPECT_TRUE(f.bInputEnabled && f.bInputNumberEnabled);
    EXPECT_EQ(f.nInputEntry, 12);
    EXPECT_EQ(f.strInputNumber, "0A");
    EXPECT_EQ(f.nDescriptionId, 61465u);

    Rec(table, 1)[1] = 0x51;  // mode 5 reads no input
    f = TimerFieldsOf(table, 0, false);
    EXPECT_FALSE(f.bInputEnabled);
    // -1 selects nothing, whereas 0 would show the entry for Low.
    EXPECT_EQ(f.nInputEntry, -1);

    Rec(table, 1)[1] = 0x31;  // mode 3 with no input: the number field stays off
    Rec(table, 1)[4] = 'L';
    Rec(table, 1)[5] = 'o';
    f = TimerFieldsOf(table, 0, false);
    EXPECT_TRUE(f.bInputEnabled);
    EXPECT_EQ(f.nInputEntry, 0);
    // With Low chosen, byte 5 holds the 'o' of "Lo" and not a number, so there is nothing to edit
    // until an input is picked.
    EXPECT_FALSE(f.bInputNumberEnabled);
}

}  // namespace
