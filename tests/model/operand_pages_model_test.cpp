// Tests of the arithmetic block pages' rules without their windows: the operand bytes each choice
// and typed constant leaves in an AS, MD or MX record, the output and select inputs, what the pages
// show for a record, and the MU record's hex-typed constant and count stored as decimal digits.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/arith_page_model.h"
#include "model/move_page_model.h"
#include "model/mux_page_model.h"
#include "model/operand_page_model.h"
#include "model_test_env.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the span into a vector, because std::span has no operator== for EXPECT_EQ to use. A whole
// std::array converts to the parameter implicitly, and a subspan picks out one field of a record.
Bytes Of(std::span<const uint8_t> span) {
    return {span.begin(), span.end()};
}

// A constant is stored as decimal digits, two to a byte, with the sign in the first byte's high
// nibble: -32768 becomes 13 27 68, where 1 is the minus, 3 the ten-thousands digit and 27 68 the
// rest. A reference has its kind in the first byte, its number in the second and zero in the
// third.
TEST(OperandPageModel, ChoicesAndConstantsGiveTheOperandBytes) {
    struct {
        const char* pszSentence;
        // In the rows below the item relates to the first byte as (item + 1) << 4: item 3 gives
        // 0x40, item 7 gives 0x80 and item 12 gives 0xD0.
        int nItem;    // the kind list's choice, or -1 for a typed constant
        long nValue;  // the constant typed, or the number typed for a reference
        Bytes bytes;
    } cases[] = {
        {"the constant 1234", -1, 1234, {0x00, 0x12, 0x34}},
        {"the constant -32768", -1, -32768, {0x13, 0x27, 0x68}},
        {"the constant 32767", -1, 32767, {0x03, 0x27, 0x67}},
        {"the constant -123", -1, -123, {0x10, 0x01, 0x23}},
        {"T 0A", 3, 0x0A, {0x40, 0x0A, 0x00}},
        {"DR F0", 7, 0xF0, {0x80, 0xF0, 0x00}},
        {"AR 0F", 12, 0x0F, {0xD0, 0x0F, 0x00}},
    };
    for (const auto& c : cases) {
        // The operand starts as the constant 0, so each reference item in the table is a real
        // change and ChooseOperandKind must return true.
        std::array<uint8_t, 3> operand = {0x00, 0x00, 0x00};
        if (c.nItem >= 0) {
            EXPECT_TRUE(ChooseOperandKind(operand, c.nItem, 0)) << c.pszSentence;
            // The kind has to be chosen first, since an operand that is still a constant ignores a
            // number.
            StoreOperandNumber(operand, int(c.nValue));
        } else {
            EXPECT_TRUE(StoreOperandConstant(operand, c.nValue)) << c.pszSentence;
        }
        EXPECT_EQ(Of(operand), c.bytes) << c.pszSentence;
    }
}

// 32768 and -32769 are the nearest values beyond the 16-bit signed range. A refused store returns
// false and leaves the three bytes alone, so the text read back from them is still the old value,
// padded to five digits.
TEST(OperandPageModel, AConstantOutsideItsRangeIsPutBackAsTheStoredOne) {
    std::array<uint8_t, 3> operand = {0x00, 0x04, 0x00};  // 400
    for (long nValue : {40000L, 32768L, -32769L}) {
        EXPECT_FALSE(StoreOperandConstant(operand, nValue)) << nValue;
        EXPECT_EQ(OperandConstantText(operand), "00400") << "the field gets the stored value back";
    }
    ASSERT_TRUE(StoreOperandConstant(operand, -123));
    EXPECT_EQ(OperandConstantText(operand), "-00123");
}

// The return value tells whether the bytes were rewritten. Choosing the item already shown returns
// false and keeps the number, here 0A, while a real change discards the old operand. The third
// argument is the value a fresh constant starts with.
TEST(OperandPageModel, AKindChangeWritesTheFreshOperandOnlyWhenTheItemChanges) {
    std::array<uint8_t, 3> operand = {0x40, 0x0A, 0x00};  // T0A
    EXPECT_FALSE(ChooseOperandKind(operand, 3, 0)) << "T again";
    EXPECT_EQ(Of(operand), (Bytes{0x40, 0x0A, 0x00}));
    EXPECT_TRUE(ChooseOperandKind(operand, 0, 0)) << "a constant on the AS page is 0";
    EXPECT_EQ(Of(operand), (Bytes{0x00, 0x00, 0x00}));
    // The detour through item 7 is needed: the operand is already a constant, so choosing item 0
    // again would count as no change and the 0 would stay instead of becoming 1.
    ASSERT_TRUE(ChooseOperandKind(operand, 7, 0));
    EXPECT_TRUE(ChooseOperandKind(operand, 0, ArithFreshConstant(true))) << "on the MD page it is 1";
    EXPECT_EQ(Of(operand), (Bytes{0x00, 0x00, 0x01}));
    // Valid items run from 0 to 12. The check after the next call also proves that this refused
    // choice left the bytes as they were.
    EXPECT_FALSE(ChooseOperandKind(operand, 13, 0)) << "no thirteenth kind";
    StoreOperandNumber(operand, 5);
    EXPECT_EQ(Of(operand), (Bytes{0x00, 0x00, 0x01})) << "a constant takes no number";
}

TEST(OperandPageModel, AnOperandShowsTheFieldItsFormUses) {
    const std::array<uint8_t, 3> negative = {0x10, 0x00, 0x25};
    const OperandView constant = ShowOperand(negative, 0);
    EXPECT_EQ(constant.nKindItem, 0);
    EXPECT_TRUE(constant.bConstant);
    EXPECT_EQ(constant.strConstant, "-00025");
    EXPECT_EQ(constant.strNumber, "");
    const std::array<uint8_t, 3> reference = {0x90, 0x1F, 0x00};  // AS1F
    // The placeholder goes only into the constant field of a reference, which has no constant of
    // its own; the number field stays 1F for both values.
    for (int nPlaceholder : {0, 1}) {
        const OperandView view = ShowOperand(reference, nPlaceholder);
        EXPECT_EQ(view.nKindItem, 8);
        EXPECT_FALSE(view.bConstant);
        EXPECT_EQ(view.strNumber, "1F");
        EXPECT_EQ(view.strConstant, nPlaceholder ? "00001" : "00000");
    }
    // By the pattern of the other kinds 0xE0 would be item 13, one past the list's end, so the
    // view selects no item.
    EXPECT_EQ(ShowOperand(std::array<uint8_t, 3>{0xE0, 0x01, 0x00}, 0).nKindItem, -1) << "no kind E";
    // With the second argument true a positive value gets a blank where the minus would stand, so
    // both signs give six characters.
    EXPECT_EQ(LiveValueText(25, true), " 00025");
    EXPECT_EQ(LiveValueText(-25, true), "-00025");
    EXPECT_EQ(LiveValueText(25), "00025");
}

// Bytes 0 and 12 serve as sentinels: they lie outside the output's kind and number, and every edit
// in between must leave them unchanged.
TEST(ArithPageModel, TheOutputListSetsKindAndNumber) {
    std::array<uint8_t, ARITH_RECORD_BYTES> record{};
    record[0] = 0x81;
    record[12] = 0x5A;  // reserved, carried
    EXPECT_FALSE(ChooseMarkerOutput(record, ARITH_OUT_KIND, 0)) << "none is shown already";
    EXPECT_TRUE(ChooseMarkerOutput(record, ARITH_OUT_KIND, 2));
    EXPECT_EQ(record[ARITH_OUT_KIND], 2);
    EXPECT_EQ(record[ARITH_OUT_NUMBER], 1) << "N gives N01";
    EXPECT_EQ(MarkerOutputLetter(record, ARITH_OUT_KIND), 'N');
    // The number is passed as a value, not as typed text: 0x3F goes into the byte as it is and is
    // shown as the two hex digits 3F.
    StoreMarkerOutputNumber(record, ARITH_OUT_KIND, 0x3F);
    EXPECT_EQ(ShowArithRecord(record, false, nullptr).output.strNumber, "3F");
    EXPECT_TRUE(ChooseMarkerOutput(record, ARITH_OUT_KIND, 0));
    EXPECT_EQ(record[ARITH_OUT_KIND], 0);
    EXPECT_EQ(record[ARITH_OUT_NUMBER], 0) << "none clears the number";
    EXPECT_FALSE(ShowArithRecord(record, false, nullptr).output.bNumberUsable);
    EXPECT_EQ(record[0], 0x81);
    EXPECT_EQ(record[12], 0x5A);
    record[ARITH_OUT_KIND] = 7;  // a kind only a file can hold
    record[ARITH_OUT_NUMBER] = 0x22;
    const MarkerOutputView hostile = ShowArithRecord(record, false, nullptr).output;
    EXPECT_EQ(hostile.nItem, -1);
    EXPECT_FALSE(hostile.bNumberUsable) << "no edit writes bytes it cannot show";
    // The list has no item for kind 7, so the store must be ignored and the 0x22 from the record
    // survives.
    StoreMarkerOutputNumber(record, ARITH_OUT_KIND, 5);
    EXPECT_EQ(record[ARITH_OUT_NUMBER], 0x22);
}

TEST(ArithPageModel, WhileRunningTheConstantFieldsShowTheLiveValues) {
    std::array<uint8_t, ARITH_RECORD_BYTES> record{};
    record[1] = 0x40;  // operand 1 is T01
    record[2] = 0x01;
    // The first value is the result, the second belongs to operand 1 and the fourth to operand 3.
    // The record holds none of these numbers, so the texts below can come only from the run.
    const ArithRun run = {-12, 7, 0, -32768, 0, 0, 0};
    const ArithPageView view = ShowArithRecord(record, true, &run);
    EXPECT_TRUE(view.bLocked);
    EXPECT_EQ(view.strResult, "-00012");
    EXPECT_EQ(view.operands[0].strConstant, "00007") << "a reference shows its value too";
    EXPECT_EQ(view.operands[0].strNumber, "01");
    EXPECT_EQ(view.operands[2].strConstant, "-32768");
}

// The first select sits in bytes 14 and 15 and the second in 16 and 17, each a letter followed by
// a number. The pair 'L', 'o' means that no input is chosen. The mode is the low nibble of byte 1,
// so setting mode 2 turns 0x10 into 0x12.
TEST(MuxPageModel, TheModeKeepsTheHighNibbleAndTheSelectsTheirLetters) {
    std::array<uint8_t, MUX_RECORD_BYTES> record = {0x81, 0x10, 0, 0, 0, 0,   0,   0,   0,
                                                    0,    0,    0, 0, 0, 'L', 'o', 'L', 'o'};
    SetAnalogMode(record, 2);
    EXPECT_EQ(record[1], 0x12);
    EXPECT_TRUE(ChooseContactInput(record, MuxSelect(0), 17, false));  // m
    EXPECT_EQ(Of(std::span(record).subspan(14, 2)), (Bytes{'m', 0x01}));
    StoreContactInputNumber(record, MuxSelect(0), 0x1A);
    EXPECT_EQ(record[15], 0x1A);
    // Choosing the same letter again must not reset the number to 01, the value a newly chosen
    // letter gets.
    EXPECT_FALSE(ChooseContactInput(record, MuxSelect(0), 17, false)) << "m again keeps m1A";
    EXPECT_TRUE(ChooseContactInput(record, MuxSelect(0), 0, false));
    EXPECT_EQ(Of(std::span(record).subspan(14, 2)), (Bytes{'L', 'o'}));
    EXPECT_EQ(ContactInputLetter(record, MuxSelect(0)), 0);
    StoreContactInputNumber(record, MuxSelect(0), 3);
    EXPECT_EQ(record[15], 'o') << "no input has no number";
    const MuxPageView view = ShowMuxRecord(record, false, nullptr);
    EXPECT_EQ(view.nMode, 2);
    EXPECT_EQ(view.nModeTextId, 61661u);
    EXPECT_FALSE(view.selects[0].bNumberUsable);
    EXPECT_EQ(view.selects[0].strNumber, "");
    record[1] = 0x19;  // mode 9: no item of the list
    EXPECT_EQ(ShowMuxRecord(record, false, nullptr).nMode, -1);
    // Modes 0 to 3 exist. The refused 4 leaves even the unlisted 9 in place instead of correcting
    // it.
    SetAnalogMode(record, 4);
    EXPECT_EQ(record[1], 0x19) << "no fifth mode";
}

// Leaving out N moves the items behind it: T is item 8 in the full list and item 7 in the short
// one. Item 17 is m in the full list but t in the short one, so the same flag must be used for
// choosing and for showing.
TEST(MuxPageModel, TheSelectListsFollowTheProgramsSeries) {
    std::array<uint8_t, MUX_RECORD_BYTES> record{};
    record[16] = 'T';
    record[17] = 0x05;
    EXPECT_EQ(ShowMuxRecord(record, false, nullptr).selects[1].nItem, 8);
    EXPECT_EQ(ShowMuxRecord(record, true, nullptr).selects[1].nItem, 7) << "a 200-line program lists no N";
    ASSERT_TRUE(ChooseContactInput(record, MuxSelect(1), 17, true));
    EXPECT_EQ(record[16], 't') << "item 17 of the short list";
    const MuxRun run = {25, 1, 1, 0, {-25, 0, 100, 32767}};
    const MuxPageView view = ShowMuxRecord(record, true, &run);
    EXPECT_EQ(view.strOutput, " 00025");
    EXPECT_EQ(view.strValues[0], "-00025");
    EXPECT_EQ(view.strValues[3], " 32767");
}

// The typed text is read as hex but stored as decimal digits: 0x0100 is 256 and is stored as 00 02
// 56, and a count of 0x7F is 127, stored as 01 27. The upper limits are FFFF for the constant and
// 7F for the count.
TEST(MovePageModel, HexTypedConstantsAndCountsAreStoredAsDecimalDigits) {
    struct {
        const char* pszSentence;
        bool bCount;
        long nValue;
        bool bAccepted;
        Bytes bytes;  // bytes 2..4, or 8..9
    } cases[] = {
        {"FFFF is 65535", false, 0xFFFF, true, {0x06, 0x55, 0x35}},
        {"0100 is 256", false, 0x0100, true, {0x00, 0x02, 0x56}},
        {"10000 is past four digits", false, 0x10000, false, {0x00, 0x00, 0x01}},
        {"a count of 7F is 127", true, 0x7F, true, {0x01, 0x27}},
        {"a count of 80 is refused", true, 0x80, false, {0x00, 0x01}},
        {"a count of 00 is taken", true, 0x00, true, {0x00, 0x00}},
    };
    for (const auto& c : cases) {
        // The record starts with the constant 1 and the count 1, so the refused cases expect
        // exactly these starting bytes.
        std::array<uint8_t, MOVE_RECORD_BYTES> record = {0x81, 0x10, 0x00, 0x00, 0x01,
                                                         0x80, 0x01, 0x00, 0x00, 0x01};
        const bool bAccepted =
            c.bCount ? StoreMoveCount(record, c.nValue) : StoreMoveConstant(record, c.nValue);
        EXPECT_EQ(bAccepted, c.bAccepted) << c.pszSentence;
        EXPECT_EQ(Of(std::span(record).subspan(c.bCount ? 8 : 2, c.bCount ? 2 : 3)), c.bytes)
            << c.pszSentence;
    }
    std::array<uint8_t, MOVE_RECORD_BYTES> record = {0x81, 0x10, 0x06, 0x55, 0x35,
                                                     0x80, 0x01, 0x00, 0x01, 0x27};
    EXPECT_EQ(MoveConstantText(record), "FFFF") << "what a refused text goes back to";
    EXPECT_EQ(MoveCountText(record), "7F");
}

TEST(MovePageModel, TheRadiosListsAndModeWriteTheirBytes) {
    std::array<uint8_t, MOVE_RECORD_BYTES> record = {0x81, 0x13, 0x00, 0x12, 0x34,
                                                     0x80, 0x01, 0x00, 0x00, 0x01};
    ChooseMoveSource(record, true);
    EXPECT_EQ(Of(std::span(record).subspan(2, 3)), (Bytes{0x80, 0x01, 0x00}));
    // The list counts from 0 and the registers from 1, so item 4 stores register 05. The
    // destination list works the same way: item 0xEF stores 0xF0.
    SetMoveSourceRegister(record, 4);
    EXPECT_EQ(record[3], 0x05);
    // The result is true although nothing is stored, so a caller can't take it as proof that the
    // bytes changed.
    EXPECT_TRUE(StoreMoveConstant(record, 0x20));
    EXPECT_EQ(record[3], 0x05) << "a register source takes no constant";
    // Going back to a constant gives the fresh value 1; the 1234 the record started with is not
    // remembered.
    ChooseMoveSource(record, false);
    EXPECT_EQ(Of(std::span(record).subspan(2, 3)), (Bytes{0x00, 0x00, 0x01}));
    ChooseMoveSource(record, false);
    EXPECT_EQ(Of(std::span(record).subspan(2, 3)), (Bytes{0x00, 0x00, 0x01})) << "again the constant 1";
    SetMoveDest(record, 0xEF);
    EXPECT_EQ(record[6], 0xF0);
    // The mode is the high nibble and is one above the list item: item 4 gives 5, so 0x13 becomes
    // 0x53.
    SetMoveMode(record, 4);
    EXPECT_EQ(record[1], 0x53) << "mode 5, the low nibble kept";
}

TEST(MovePageModel, APageShowsTheModeTheSourceAndTheHint) {
    ASSERT_TRUE(LoadTestStrings());
    const std::array<uint8_t, MOVE_RECORD_BYTES> fresh = {0x81, 0x10, 0x00, 0x00, 0x01,
                                                          0x80, 0x01, 0x00, 0x00, 0x01};
    const MovePageView view = ShowMoveRecord(fresh, nullptr);
    EXPECT_EQ(view.nModeItem, 0);
    EXPECT_FALSE(view.bRegisterSource);
    EXPECT_EQ(view.strSource, "0001");
    EXPECT_EQ(view.nDestItem, 0);
    EXPECT_EQ(view.strCount, "01");
    EXPECT_EQ(view.strHint, wxString::Format(LoadResString(61723), "1"));
    // Mode 4, register 05 as the source, F0 as the destination, and 127 as the count, which the
    // page shows in hex as 7F.
    std::array<uint8_t, MOVE_RECORD_BYTES> record = {0x81, 0x40, 0x80, 0x05, 0x00,
                                                     0x80, 0xF0, 0x00, 0x01, 0x27};
    const MovePageView registers = ShowMoveRecord(record, nullptr);
    EXPECT_TRUE(registers.bRegisterSource);
    EXPECT_EQ(registers.strSource, "");
    EXPECT_EQ(registers.nSourceRegisterItem, 4);
    EXPECT_EQ(registers.nDestItem, 0xEF);
    EXPECT_EQ(registers.strCount, "7F");
    EXPECT_EQ(registers.strHint,
              wxString::Format(LoadResString(61723), "DR06") + wxString::Format(LoadResString(61724), 400));
    // Only the mode byte changes, so the empty hint is due to the mode and not to the operands.
    record[1] = 0x20;
    EXPECT_EQ(ShowMoveRecord(record, nullptr).strHint, "") << "mode 2 has no hint";
    EXPECT_NE(ShowMoveRecord(record, nullptr).nModeTextId, 61699u) << "61699 asks whether to save";
    // The first value is shown as the count in four hex digits and the second as the source. The
    // source field is filled even though a register source leaves it empty while there is no run.
    const MoveRun run = {0x7F, 0x1234, 0, 1, 1};
    const MovePageView live = ShowMoveRecord(record, &run);
    EXPECT_EQ(live.strSource, "1234");
    EXPECT_EQ(live.strCount, "007F");
}

}  // namespace
