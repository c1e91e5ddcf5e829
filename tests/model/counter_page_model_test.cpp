// Tests of the counter page without its window: what its controls show for a record, the byte moves of
// a mode change, and what typed numbers, constants, kinds and inputs write into the record.
#include "model/counter_page_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/element_dialog_rules.h"
#include "model/element_kinds.h"
#include "res/bitmap_ids.h"
#include "res/string_ids.h"

namespace {

using Bytes = std::array<uint8_t, 10>;

// A counter table with counter n (1-based) holding the ten bytes and the extra byte given.
struct CounterTable {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(COUNTER_TABLE_BYTES, 0);
    CounterTable(int n, const Bytes& record, uint8_t byExtra = 0) {
        // Byte 0 of the table belongs to no counter, so counter n starts at 1 + 10 * (n - 1):
        // counter 1 fills bytes 1 to 10, counter 3 bytes 21 to 30.
        std::copy(record.begin(), record.end(), bytes.begin() + 1 + 10 * (n - 1));
        // The eleventh byte of a counter lies apart from its ten, in a row of single bytes:
        // counter 1 has byte 350, counter 3 byte 352. Only a period, value C of mode 8, reads it
        // in these tests.
        bytes[size_t(349 + n)] = byExtra;
    }
    Bytes Record(int n) const {
        Bytes record{};
        std::copy_n(bytes.begin() + 1 + 10 * (n - 1), 10, record.begin());
        return record;
    }
    uint8_t Extra(int n) const { return bytes[size_t(349 + n)]; }
};

// A new record: mode 1, preset 000000, both inputs Low.
constexpr Bytes NEW_RECORD = {0x83, 0x10, 0, 0, 'L', 'o', 'L', 'o', 0, 0};

TEST(CounterRecord, FindsItsTenBytesAndItsExtraByteAndRefusesAnIndexBeyondTheTable) {
    // Byte 1 holds the mode in its high half and the fast input in its low half, so 0x80 is mode 8
    // with fast input 0. The three values are scattered over the record: A in bytes 2, 3 and 6, B
    // in bytes 4, 5 and 7, C in bytes 8 and 9 and the extra byte.
    CounterTable table(3, {0x03, 0x80, 0x12, 0x34, 0x00, 0x01, 0x56, 0x02, 0x20, 0x05}, 0x07);
    // The table helper counts counters from 1, CCounterRecord from 0, so index 2 is counter 3. The
    // same shift by one runs through the tests below.
    CCounterRecord record(table.bytes, 2);
    ASSERT_TRUE(record.IsValid());
    EXPECT_EQ(record.Mode(), 8);
    const ValueSource a = record.Value(CounterValue::Preset);
    EXPECT_EQ(std::vector<uint8_t>(a.m_bytes, a.m_bytes + 3), (std::vector<uint8_t>{0x12, 0x34, 0x56}))
        << "value A's third byte is byte 6 in mode 8";
    const ValueSource c = record.Value(CounterValue::C);
    EXPECT_EQ(std::vector<uint8_t>(c.m_bytes, c.m_bytes + 3), (std::vector<uint8_t>{0x20, 0x05, 0x07}));
    // Index 31 would be a 32nd counter. Its ten bytes would start at 311 and its extra byte would
    // be 381, so the index has to be refused before any offset is used.
    EXPECT_FALSE(CCounterRecord(table.bytes, 31).IsValid());
    EXPECT_FALSE(CCounterRecord(table.bytes, -1).IsValid());
    CCounterRecord none(table.bytes, 31);
    ChangeCounterMode(none, 8);  // does nothing, and touches nothing
    EXPECT_EQ(table.Record(3)[1], 0x80);
}

// ---- mode changes --------------------------------------------------------------------------------------

TEST(CounterModeChange, MovesTheBytesTheOldAndNewModeReadDifferently) {
    // Both sides are whole records, so a byte that moves, is cleared or must stay put is checked
    // alike. The extra byte is given once because no mode change may alter it.
    struct Case {
        const char* pszWhat;
        Bytes before;
        uint8_t byExtra;
        int nMode;
        Bytes after;
    };
    // Outside mode 8 the preset is bytes 2, 3 and 8, and bytes 4 to 7 are two inputs of a letter
    // and a number each. Mode 8 needs byte 8 for the period, so the preset's 0x56 moves to byte 6,
    // and moves back on leaving. Byte 9 is left alone both ways: 0x99 and 0x05 survive. The fast
    // input in byte 1 is set to 1 on choosing mode 7, even from 7 itself, but leaving mode 8 with
    // input 2 for mode 7 keeps the 2.
    const Case cases[] = {
        {"1 to 2 changes the mode alone",
         {1, 0x10, 0x12, 0x34, 'I', 3, 'm', 4, 0x56, 0},
         0,
         2,
         {1, 0x20, 0x12, 0x34, 'I', 3, 'm', 4, 0x56, 0}},
        {"1 to 8 moves the preset's third byte to byte 6 and clears value B",
         {1, 0x10, 0x12, 0x34, 'I', 3, 'm', 4, 0x56, 0x99},
         0x42,
         8,
         {1, 0x81, 0x12, 0x34, 0, 0, 0x56, 0, 0, 0x99}},
        {"1 to 7 sets fast input 1",
         {1, 0x10, 0x12, 0x34, 'I', 3, 'm', 4, 0x56, 0},
         0,
         7,
         {1, 0x71, 0x12, 0x34, 'I', 3, 'm', 4, 0x56, 0}},
        {"7 to 7 sets fast input 1 again",
         {1, 0x72, 0x12, 0x34, ' ', ' ', 'i', 5, 0x56, 0},
         0,
         7,
         {1, 0x71, 0x12, 0x34, ' ', ' ', 'i', 5, 0x56, 0}},
        {"7 to 3 brings the direction input back as Low",
         {1, 0x72, 0x12, 0x34, ' ', ' ', 'i', 5, 0x56, 0},
         0,
         3,
         {1, 0x32, 0x12, 0x34, 'L', 'o', 'i', 5, 0x56, 0}},
        {"8 to 8 clears value B",
         {1, 0x82, 0x12, 0x34, 0x11, 0x22, 0x56, 0x33, 0x20, 0x05},
         0x07,
         8,
         {1, 0x82, 0x12, 0x34, 0, 0, 0x56, 0, 0x20, 0x05}},
        {"8 to 7 makes value A the preset, the reset input Low",
         {1, 0x82, 0x12, 0x34, 0x11, 0x22, 0x56, 0x33, 0x20, 0x05},
         0x07,
         7,
         {1, 0x72, 0x12, 0x34, ' ', ' ', 'L', 'o', 0x56, 0x05}},
        {"8 to 0 makes value A the preset, both inputs Low",
         {1, 0x82, 0x12, 0x34, 0x11, 0x22, 0x56, 0x33, 0x20, 0x05},
         0x07,
         0,
         {1, 0x02, 0x12, 0x34, 'L', 'o', 'L', 'o', 0x56, 0x05}},
        {"0 to 4 changes the mode alone",
         {1, 0x00, 0x12, 0x34, 'L', 'o', 'L', 'o', 0x56, 0},
         0,
         4,
         {1, 0x40, 0x12, 0x34, 'L', 'o', 'L', 'o', 0x56, 0}},
    };
    for (const Case& c : cases) {
        // Counter 5 rather than 1 is used so that a wrong record offset shows up: its ten bytes
        // are 41 to 50 and its extra byte is 354.
        CounterTable table(5, c.before, c.byExtra);
        CCounterRecord record(table.bytes, 4);
        ChangeCounterMode(record, c.nMode);
        EXPECT_EQ(table.Record(5), c.after) << c.pszWhat;
        EXPECT_EQ(table.Extra(5), c.byExtra) << c.pszWhat << ": the extra byte stays";
    }
}

TEST(CounterModeChange, ARoundTripFromOneToEightKeepsThePresetAndBringsTheInputsBackAsLow) {
    // The preset 987654 lies in bytes 2, 3 and 8. Both inputs name real elements here, I0C and
    // q02, so that their loss in mode 8 is visible afterwards.
    CounterTable table(2, {2, 0x10, 0x98, 0x76, 'I', 0x0C, 'q', 0x02, 0x54, 0});
    CCounterRecord record(table.bytes, 1);
    ChangeCounterMode(record, 8);
    EXPECT_EQ(ShowCounterRecord(record, false, nullptr).preset.strConstant, "987654")
        << "value A is the preset";
    ChangeCounterMode(record, 1);
    // Byte 1 ends as 0x11, not the 0x10 it began as: entering mode 8 turned fast input 0 into 1,
    // and going back replaces only the mode half. The input letters were overwritten by value B
    // and value A's third byte, so they can only return as Low.
    EXPECT_EQ(table.Record(2), (Bytes{2, 0x11, 0x98, 0x76, 'L', 'o', 'L', 'o', 0x54, 0}));
    EXPECT_EQ(ShowCounterRecord(record, false, nullptr).preset.strConstant, "987654");
}

// ---- what the page shows -------------------------------------------------------------------------------

TEST(CounterPageView, ShowsTheCountingModesWithTheirInputs) {
    // Constants are stored as two decimal digits a byte: 0x00, 0x12 and, from byte 8, 0x34 read as
    // 001234. The first input is x0A, the second is Low, which is spelled with the letters 'L' and
    // 'o' instead of a letter and a number.
    CounterTable table(1, {1, 0x30, 0x00, 0x12, 'x', 0x0A, 'L', 'o', 0x34, 0});
    CCounterRecord record(table.bytes, 0);
    CounterPageView view = ShowCounterRecord(record, false, nullptr);
    EXPECT_EQ(view.nModeTextId, 61470u);
    EXPECT_EQ(view.nPictureId, 956);
    EXPECT_FALSE(view.bRateRows);
    EXPECT_EQ(view.preset.strConstant, "001234");
    EXPECT_TRUE(view.preset.bConstantEnabled);
    EXPECT_FALSE(view.preset.bNumberEnabled);
    EXPECT_EQ(view.nFirstLabelId, res::IDS_COUNTER_DIRECTION_INPUT);
    EXPECT_EQ(view.first.nEntry, 13) << "x";
    EXPECT_EQ(view.first.strNumber, "0A");
    EXPECT_EQ(view.second.nEntry, 0) << "Low";
    EXPECT_FALSE(view.second.bNumberEnabled);
    EXPECT_EQ(view.second.strNumber, "");
    // The 200-line list is shorter, so the same letter can sit at another entry: x is 13 on the
    // full list and 12 here. An entry number therefore means nothing without the flag it was made
    // with.
    EXPECT_EQ(ShowCounterRecord(record, true, nullptr).first.nEntry, 12) << "x on the 200-line list";

    // Mode 7: the fast input, the reset input as before.
    table.bytes[2] = 0x70;
    view = ShowCounterRecord(record, false, nullptr);
    EXPECT_EQ(view.nFirstLabelId, res::IDS_COUNTER_FAST_INPUT);
    EXPECT_EQ(view.first.nEntry, 1) << "I";
    EXPECT_FALSE(view.first.bListEnabled);
    EXPECT_EQ(view.first.strNumber, "01") << "fast input 0 shows as 01";
    EXPECT_TRUE(view.second.bListEnabled);

    // Mode 0: nothing but the picture and the description.
    table.bytes[2] = 0x00;
    view = ShowCounterRecord(record, false, nullptr);
    EXPECT_EQ(view.nModeTextId, res::IDS_BLOCK_MODE_NONE);
    EXPECT_EQ(view.nPictureId, res::IDB_MODE_FOLLOWS_COIL);
    EXPECT_FALSE(view.bShowFields);
    EXPECT_FALSE(view.bFieldsEnabled);

    // A mode byte no list holds is shown as mode 0, not as a picture past the list.
    table.bytes[2] = 0xC0;
    EXPECT_EQ(ShowCounterRecord(record, false, nullptr).nPictureId, res::IDB_MODE_FOLLOWS_COIL);
}

TEST(CounterPageView, ShowsModeEightsValuesAndWhileRunningItsLiveValues) {
    // A 000049, B T1A, C 12.50, fast input 2.
    CounterTable table(4, {4, 0x82, 0x00, 0x00, 0xEA, 0x00, 0x49, 0x00, 0x12, 0x50}, 0x00);
    CCounterRecord record(table.bytes, 3);
    CounterPageView view = ShowCounterRecord(record, false, nullptr);
    EXPECT_TRUE(view.bRateRows);
    EXPECT_TRUE(view.bValueCKindEnabled);
    EXPECT_EQ(view.preset.strConstant, "000049");
    EXPECT_EQ(view.valueB.nKindEntry, 3) << "T";
    EXPECT_EQ(view.valueB.strNumber, "1A");
    EXPECT_FALSE(view.valueB.bConstantEnabled);
    EXPECT_EQ(view.valueC.strConstant, "12.50");
    EXPECT_EQ(view.first.strNumber, "02");
    EXPECT_FALSE(view.second.bListEnabled);
    // Bytes 6 and 7 belong to values A and B in mode 8, so reading them as an input would select a
    // random letter. The entry -1 means that nothing is selected.
    EXPECT_EQ(view.second.nEntry, -1);
    EXPECT_TRUE(view.strCurrent.empty());

    // Live numbers are plain integers: the count as it is, both times in hundredths of a second,
    // so 1250 shows as 12.50 and 305 as 03.05. Passing them at all is what locks the page; a null
    // pointer means the program is not running.
    const CounterLive live{1234, 1250, 305};
    view = ShowCounterRecord(record, false, &live);
    EXPECT_TRUE(view.bLocked);
    EXPECT_EQ(view.strCurrent, "001234");
    EXPECT_EQ(view.strPeriod, "12.50");
    EXPECT_EQ(view.strElapsed, "03.05");
}

TEST(ValueSourceView, ReadsEveryKindOfReference) {
    struct Case {
        uint8_t b0, b1, b2;
        int nEntry;
        const char* pszNumber;
    };
    // The first byte carries the kind and, for V, A, T and C, the number too. V is 0xD0 and A is
    // 0xA0 plus the number. T starts at 0xB0 and C at 0xC0, and numbers from 0x10 jump by 0x30:
    // T05 is 0xB5, T15 is 0xE5. A bare 0xA0 announces a longer form with a sub-code in the second
    // byte and the number in the third, where the entry is the sub-code plus 4: sub-code 3 is
    // entry 7.
    const Case cases[] = {
        {0xD3, 0, 0, 1, "03"},     {0xA8, 0, 0, 2, "08"},    {0xB5, 0, 0, 3, "05"},
        {0xE5, 0, 0, 3, "15"},     {0xCF, 0, 0, 4, "0F"},    {0xF1, 0, 0, 4, "11"},
        {0xA0, 1, 0x04, 5, "04"},  {0xA0, 3, 0xF0, 7, "F0"}, {0xA0, 8, 0x0F, 12, "0F"},
        {0xA0, 9, 0x01, -1, "01"},  // a sub-code past AR selects no kind
    };
    for (const Case& c : cases) {
        const CounterValueView view = ShowValueSource({{c.b0, c.b1, c.b2}});
        EXPECT_EQ(view.nKindEntry, c.nEntry) << int(c.b0) << " " << int(c.b1);
        EXPECT_EQ(view.strNumber, c.pszNumber) << int(c.b0);
        // A reference has no digits of its own, so the constant field falls back to zeros and does
        // not show the reference bytes as if they were digits.
        EXPECT_EQ(view.strConstant, "000000");
    }
}

// ---- edits -----------------------------------------------------------------------------------------------

TEST(CounterKindChoice, ReferencesNumberOneAndAConstantKeepsItsLastDigits) {
    CounterTable table(1, {1, 0x10, 0x12, 0x34, 'L', 'o', 'L', 'o', 0x56, 0});
    CCounterRecord record(table.bytes, 0);
    SelectCounterValueKind(record, CounterValue::Preset, 3);  // T
    // T01 needs just the first two bytes, so the third keeps 0x56. That is why going back to N
    // gives 000056: the digits 12 and 34 were overwritten, the last two were not.
    EXPECT_EQ(table.Record(1), (Bytes{1, 0x10, 0xB1, 0x00, 'L', 'o', 'L', 'o', 0x56, 0}));
    SelectCounterValueKind(record, CounterValue::Preset, 0);  // N
    EXPECT_EQ(ShowCounterRecord(record, false, nullptr).preset.strConstant, "000056");
    SelectCounterValueKind(record, CounterValue::Preset, 7);  // DR
    // DR is a long form and puts its number 1 in the third byte, byte 8 here, so this choice does
    // destroy the digits that T had spared.
    EXPECT_EQ(table.Record(1), (Bytes{1, 0x10, 0xA0, 0x03, 'L', 'o', 'L', 'o', 0x01, 0}));

    // In mode 8 the period's third byte is the extra byte.
    ChangeCounterMode(record, 8);
    SelectCounterValueKind(record, CounterValue::C, 9);  // MD
    EXPECT_EQ(table.Record(1)[8], 0xA0);
    EXPECT_EQ(table.Record(1)[9], 0x05);
    EXPECT_EQ(table.Extra(1), 0x01);
}

TEST(CounterReference, WritesTheNumberInTheFieldsKind) {
    // In mode 8 this record reads as T01, AT01 and C01. Each store below must keep the kind it
    // finds and replace the number only.
    CounterTable table(1, {1, 0x80, 0xB1, 0x00, 0xA0, 0x01, 0x00, 0x01, 0xC1, 0x00}, 0x00);
    CCounterRecord record(table.bytes, 0);
    StoreCounterReference(record, CounterValue::Preset, 0x1A);  // T1A
    StoreCounterReference(record, CounterValue::B, 0x03);       // AT03
    StoreCounterReference(record, CounterValue::C, 0x12);       // C12
    // T1A becomes 0xB0 + 0x30 + 0x0A = 0xEA and C12 becomes 0xC0 + 0x30 + 0x02 = 0xF2, both in the
    // first byte. AT keeps 0xA0 and sub-code 1, and its 03 goes to value B's third byte, byte 7.
    EXPECT_EQ(table.Record(1), (Bytes{1, 0x80, 0xEA, 0x00, 0xA0, 0x01, 0x00, 0x03, 0xF2, 0x00}));
    EXPECT_EQ(ValueSourceReference(1, 8).m_bytes[0], 0xD8) << "V08";
    EXPECT_EQ(ValueSourceReference(2, 1).m_bytes[0], 0xA1) << "A01";
}

TEST(CounterConstant, StoresSixDigitsAndThePeriodAsSecondsAndHundredths) {
    CounterTable table(1, {1, 0x10, 0, 0, 'L', 'o', 'L', 'o', 0, 0});
    CCounterRecord record(table.bytes, 0);
    // Short text is filled with zeros on the left, so "1234" is stored as 00 12 34.
    StoreCounterConstant(record, CounterValue::Preset, "1234");
    EXPECT_EQ(ShowCounterRecord(record, false, nullptr).preset.strConstant, "001234");
    StoreCounterConstant(record, CounterValue::B, "99");
    // Outside mode 8 these bytes are the first input's letter and number. Writing value B there
    // would turn a Low input into garbage.
    EXPECT_EQ(table.Record(1)[4], 'L') << "value B is not written outside mode 8";

    ChangeCounterMode(record, 8);
    StoreCounterConstant(record, CounterValue::Preset, "000049");
    StoreCounterConstant(record, CounterValue::B, "000001");
    StoreCounterConstant(record, CounterValue::C, "1.5");
    // The three values interleave: A's last byte 0x49 is byte 6, B's last byte 0x01 is byte 7, and
    // the period 1.5 is 01 50 in bytes 8 and 9.
    EXPECT_EQ(table.Record(1), (Bytes{1, 0x81, 0x00, 0x00, 0x00, 0x00, 0x49, 0x01, 0x01, 0x50}));
    StoreCounterConstant(record, CounterValue::C, "12");
    EXPECT_EQ(table.Record(1)[8], 0x12);
    EXPECT_EQ(table.Record(1)[9], 0x00);

    // Seconds are filled on the left and hundredths on the right, so "1.5" is 0150 and not 0105.
    // More than two digits on either side, or a character that is no digit, gives an empty result,
    // while an empty text counts as zero.
    const std::pair<const char*, const char*> periods[] = {
        {"1.5", "0150"}, {"12", "1200"}, {"12.34", "1234"}, {".5", "0050"},
        {"", "0000"},    {"1.234", ""},  {"123.4", ""},     {"a.1", ""},
    };
    for (const auto& [pszText, pszDigits] : periods)
        EXPECT_EQ(CounterPeriodDigits(pszText), pszDigits) << pszText;

    // Entry 3 makes the period T01, whose first byte is 0xB1. Digits written over it would
    // silently change the reference into a constant.
    SelectCounterValueKind(record, CounterValue::C, 3);
    StoreCounterConstant(record, CounterValue::C, "33");
    EXPECT_EQ(table.Record(1)[8], 0xB1) << "a period that is a reference takes no digits";
}

TEST(CounterInput, TakesALetterWithNumberOneAndTheFastInputOnlyAsOneOrTwo) {
    CounterTable table(1, NEW_RECORD);
    CCounterRecord record(table.bytes, 0);
    SelectCounterInput(record, CounterInput::First, 6, false);  // M
    EXPECT_TRUE(StoreCounterInputNumber(record, CounterInput::First, 0x3F));
    SelectCounterInput(record, CounterInput::Second, 18, false);  // n
    EXPECT_EQ(table.Record(1), (Bytes{0x83, 0x10, 0, 0, 'M', 0x3F, 'n', 1, 0, 0}));
    SelectCounterInput(record, CounterInput::First, 0, false);
    // A number typed for a Low input is accepted but not stored, since the byte that would take it
    // holds the 'o' of Low.
    EXPECT_TRUE(StoreCounterInputNumber(record, CounterInput::First, 5));
    EXPECT_EQ(table.Record(1)[4], 'L');
    EXPECT_EQ(table.Record(1)[5], 'o') << "a Low input keeps its 'o'";

    ChangeCounterMode(record, 7);
    // In mode 7 the first input's number is the low half of byte 1. A refused 3 must leave the 1
    // that the mode change put there.
    EXPECT_FALSE(StoreCounterInputNumber(record, CounterInput::First, 3));
    EXPECT_EQ(table.Record(1)[1], 0x71);
    EXPECT_TRUE(StoreCounterInputNumber(record, CounterInput::First, 2));
    EXPECT_EQ(table.Record(1)[1], 0x72);
    ChangeCounterMode(record, 8);
    EXPECT_FALSE(StoreCounterInputNumber(record, CounterInput::Second, 4)) << "bytes 6, 7 are values now";
}

// ---- typed reference and input numbers ------------------------------------------------------------------

TEST(TypedNumber, AcceptsWhatTheKindsRangeHoldsAndRefusesTheRest) {
    struct Case {
        const char* pszText;
        int nCaret;
        int nKind;
        bool bLimit200;
        bool bAccepted;
        const char* pszShown;
        int nNumber;
        int nCaretAfter;
    };
    // Numbers are read as hex digits and checked against the kind's range, which a 200-line
    // program may narrow. A full two-digit field sends the caret to the start, so that the next
    // key begins a new number. With three characters the caret tells which one was just typed: in
    // "012" with caret 1 it is the '0', so the '1' after it goes and "02" remains. In "113" with
    // caret 3 nothing follows, so the first '1' goes.
    const Case cases[] = {
        {"", 0, ekV, false, true, "", 1, 0},      // empty counts as 01
        {"0", 1, ekV, false, true, "0", 1, 1},    // "0" too, and stays
        {"00", 2, ekV, false, false, "", 0, 0},   // refused
        {"5", 1, ekV, false, true, "5", 5, 1},    // one digit reads as 05
        {"08", 2, ekA, false, true, "08", 8, 0},  // the caret goes back to the start
        {"25", 2, ekV, false, false, "", 0, 0},   // beyond V08
        {"09", 1, ekV, false, false, "", 0, 0},
        {"1f", 2, ekDR, false, true, "1f", 0x1F, 0},  // either case
        {"FF", 2, ekDR, false, true, "F0", 0xF0, 0},  // past the last register: F0
        {"G1", 2, ekTimer, false, false, "", 0, 0},   // not a hex digit
        {"1F", 2, ekTimer, false, true, "1F", 0x1F, 0},
        {"1F", 2, ekTimer, true, false, "", 0, 0},  // a 200-line program stops at 0F
        {"3F", 2, ekNMarker, false, true, "3F", 0x3F, 0},
        {"10", 2, ekMarker, true, false, "", 0, 0},
        {"0C", 2, ekInput, true, true, "0C", 0x0C, 0},
        {"0D", 2, ekExpInput, false, false, "", 0, 0},
        {"05", 2, ekZInput, false, false, "", 0, 0},
        {"05", 2, ekAT, false, false, "", 0, 0},
        {"10", 2, ekPI, false, false, "", 0, 0},
        {"1F", 2, ekAS, false, true, "1F", 0x1F, 0},
        // A third character replaces its right neighbour, at the end the first one.
        {"012", 1, ekTimer, false, true, "02", 0x02, 1},
        {"173", 2, ekTimer, false, true, "17", 0x17, 0},
        {"113", 3, ekTimer, false, true, "13", 0x13, 0},
        {"1234", 2, ekTimer, false, false, "", 0, 0},
    };
    for (const Case& c : cases) {
        const HexFieldResult verdict = CheckTypedNumber(c.pszText, c.nCaret, c.nKind, c.bLimit200);
        EXPECT_EQ(verdict.bAccepted, c.bAccepted) << c.pszText << " kind " << c.nKind;
        // The other results are compared only for an accepted number; a refusal promises nothing
        // about them. A wrong verdict has already been reported above.
        if (!c.bAccepted || !verdict.bAccepted)
            continue;
        EXPECT_EQ(verdict.strText, c.pszShown) << c.pszText;
        EXPECT_EQ(verdict.nNumber, c.nNumber) << c.pszText;
        EXPECT_EQ(verdict.nCaret, c.nCaretAfter) << c.pszText;
    }
}

TEST(TypedNumber, KnowsTheKindsOfTheListsEntries) {
    EXPECT_EQ(ElementKindOfOperandEntry(1), ekV);
    EXPECT_EQ(ElementKindOfOperandEntry(7), ekDR);
    EXPECT_EQ(ElementKindOfOperandEntry(12), ekAR);
    EXPECT_EQ(ElementKindOfContactLetter('g'), ekAnalogCompare);
    EXPECT_EQ(ElementKindOfContactLetter('N'), ekNMarker);
    EXPECT_EQ(ElementKindOfContactLetter('L'), ekNone);
}

TEST(ContactIndex, IsTheReverseOfTheListsLetters) {
    for (bool bLimit200 : {false, true})
        for (int nEntry = 1; nEntry <= (bLimit200 ? 20 : 22); ++nEntry)
            EXPECT_EQ(ContactIndexFromLetter(ContactLetterFromIndex(nEntry, bLimit200), bLimit200), nEntry)
                << nEntry << " " << bLimit200;
    // On the 200-line list N and T both give entry 7, so a letter can land on an entry that spells
    // another one. The round trip above holds from entry to letter and back, not from any letter.
    EXPECT_EQ(ContactIndexFromLetter('N', true), 7);
    EXPECT_EQ(ContactIndexFromLetter('n', true), 18);
    EXPECT_EQ(ContactIndexFromLetter('T', true), 7);
    EXPECT_EQ(ContactIndexFromLetter('L', false), 0);
    // A letter that the list does not hold gives 0, the same entry as Low.
    EXPECT_EQ(ContactIndexFromLetter('H', false), 0);
}

}  // namespace
