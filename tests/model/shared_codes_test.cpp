// Tests of the shared codes: hex digits, BCD, contact letters, operand names, device codes, the
// monitor's operand decoding and the SEL step of an LCD value field.
#include "model/shared_codes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Results of different types are turned into text so that one table can hold them.
std::string Int(int n) {
    return std::to_string(n);
}
std::string Chr(char c) {
    return std::string(1, c);
}

// A ValueSource code as its three bytes in hex, or -1.
std::string Bytes(int nCode) {
    // A negative result is printed in decimal, because the unsigned hex form below would turn -1
    // into FFFFFFFF.
    if (nCode < 0)
        return Int(nCode);
    char sz[16];
    // The fixed width of six digits keeps leading zeros, so the three bytes can be read off in
    // pairs: 0xA00101 becomes "A00101".
    std::snprintf(sz, sizeof sz, "%06X", unsigned(nCode));
    return sz;
}

// The kind and value the monitor reads from three bytes; "unchanged" when the value was left alone.
std::string Decode(uint8_t b0, uint8_t b1, uint8_t b2, int nEncoding) {
    // Marks a value the decoder did not write. A case that really decoded to 424242 would be
    // reported as unchanged, so no row may expect that number.
    constexpr int UNTOUCHED = 424242;
    const uint8_t bytes[3] = {b0, b1, b2};
    int nValue = UNTOUCHED;
    // Encoding 1 reads the bytes as a ValueSource, 2 as an OperandRef, and 3 is neither. The kind
    // alone does not tell a constant from bytes that name nothing, since both give kind 0; what
    // differs is whether nValue was written.
    const int nKind = DecodeMonitorOperand(bytes, nValue, nEncoding);
    return "kind " + Int(nKind) + (nValue == UNTOUCHED ? ", unchanged" : ", " + Int(nValue));
}

std::string NoteLetters(int nKind) {
    // A number without an entry gives a null pointer, which has to become text here before the
    // table can compare it.
    const NoteKindEntry* pEntry = NoteKindEntryOf(nKind);
    return pEntry ? pEntry->pszLetters : "no kind";
}

// Names for the bool that picks the 200-line or the 300-line lists. The choice changes results:
// contact entry 7 is T with LIMIT200 and N with LIMIT300.
constexpr bool LIMIT200 = true;
constexpr bool LIMIT300 = false;

// One row of the table. The results are held as std::string because they are built from
// temporaries; the sentence is a literal and needs no copy.
struct Conversion {
    const char* pszSentence;
    std::string actual;
    std::string expected;
};

}  // namespace

TEST(SharedCodes, Conversions) {
    // Numbers behind the rows: 0x1A is 1 x 10 + 10 = 20 and 0xFF is 15 x 10 + 15 = 165. Timers up
    // to 0F are coded as B0 + n and from 10 on as D0 + n, so T15 is E5 and E5 reads back as 21.
    // Counters use C0 + n and E0 + n, so C1F is FF. V is D0 + n, which is why V10 would give E0, a
    // timer's code. In an OperandRef the leading digit 1 is the minus sign and a third byte of FF
    // marks a four-digit constant.
    const Conversion cases[] = {
        {"HexDigitValue of '0' is 0", Int(HexDigitValue('0')), "0"},
        {"HexDigitValue of 'a' is 10", Int(HexDigitValue('a')), "10"},
        {"HexDigitValue of 'f' is 15", Int(HexDigitValue('f')), "15"},
        {"HexDigitValue of 'F' is 15", Int(HexDigitValue('F')), "15"},
        {"HexDigitValue of 'g' is no digit", Int(HexDigitValue('g')), "-1"},
        {"HexDigitValue of 'G' is no digit", Int(HexDigitValue('G')), "-1"},
        {"HexDigitValue of ':' (after '9') is no digit", Int(HexDigitValue(':')), "-1"},
        {"HexDigitValue of a blank is no digit", Int(HexDigitValue(' ')), "-1"},
        {"HexDigitValue of a character above 127 is no digit", Int(HexDigitValue('\xB6')), "-1"},
        {"HexDigit of 9 is '9'", Chr(HexDigit(9)), "9"},
        {"HexDigit of 10 is 'A'", Chr(HexDigit(10)), "A"},
        {"HexDigit of 15 is 'F'", Chr(HexDigit(15)), "F"},
        {"HexDigitChar of 15 is 'F'", Chr(HexDigitChar(15)), "F"},
        {"HexDigitChar of 16 runs on to 'G'", Chr(HexDigitChar(16)), "G"},
        {"HexDigitChar of -1 is value + 55, '6'", Chr(HexDigitChar(-1)), "6"},
        {"BcdToInt of 0x99 is 99", Int(BcdToInt(0x99)), "99"},
        {"BcdToInt of 0x1A passes the nibble through: 20", Int(BcdToInt(0x1A)), "20"},
        {"BcdToInt of 0xFF is 165", Int(BcdToInt(0xFF)), "165"},

        {"contact entry 1 is I", Chr(ContactLetterFromIndex(1, LIMIT300)), "I"},
        {"contact entry 7 is N on a 300-line program", Chr(ContactLetterFromIndex(7, LIMIT300)), "N"},
        {"contact entry 7 is T on a 200-line program", Chr(ContactLetterFromIndex(7, LIMIT200)), "T"},
        {"contact entry 18 is n on a 300-line program", Chr(ContactLetterFromIndex(18, LIMIT300)), "n"},
        {"contact entry 20 is g on a 200-line program", Chr(ContactLetterFromIndex(20, LIMIT200)), "g"},
        {"contact entry 21 is r on a 200-line program", Chr(ContactLetterFromIndex(21, LIMIT200)), "r"},
        {"contact entry 22 is g on a 200-line program", Chr(ContactLetterFromIndex(22, LIMIT200)), "g"},
        {"contact entry 22 is g on a 300-line program", Chr(ContactLetterFromIndex(22, LIMIT300)), "g"},
        {"contact entry 0 (Low) has no letter", Chr(ContactLetterFromIndex(0, LIMIT300)), " "},
        {"contact entry 23 has no letter", Chr(ContactLetterFromIndex(23, LIMIT300)), " "},
        {"contact entry -1 has no letter", Chr(ContactLetterFromIndex(-1, LIMIT200)), " "},

        {"comment kind 7 is N", NoteLetters(7), "N"},
        {"comment kind 8 is T", NoteLetters(8), "T"},
        {"comment kind 26 is DR", NoteLetters(26), "DR"},
        {"comment kind 15 is no kind", NoteLetters(15), "no kind"},

        {"BlockTypeText of 2 is a blank and V", BlockTypeText(okV), " V"},
        {"BlockTypeText of 5 is a blank and C", BlockTypeText(okC), " C"},
        {"BlockTypeText of 6 is AT", BlockTypeText(okAT), "AT"},
        {"BlockTypeText of 13 is AR", BlockTypeText(okAR), "AR"},
        {"BlockTypeText of a constant is two blanks", BlockTypeText(okNegative), "  "},
        {"BlockTypeText of 14 is two blanks", BlockTypeText(14), "  "},

        {"DeviceOperandName of E5 is timer T15", DeviceOperandName(0xE5, 0x12, 0x34), "T150"},
        {"DeviceOperandName of BA is timer T0A", DeviceOperandName(0xBA, 0, 0), "T0A0"},
        {"DeviceOperandName of A5 is analog input A05", DeviceOperandName(0xA5, 0, 0), "A050"},
        {"DeviceOperandName of F0 is counter C10", DeviceOperandName(0xF0, 0, 0), "C100"},
        {"DeviceOperandName of D8 is analog value V08", DeviceOperandName(0xD8, 0, 0), "V080"},
        {"DeviceOperandName of A0 03 F0 is DRF0", DeviceOperandName(0xA0, 3, 0xF0), "DRF0"},
        {"DeviceOperandName of A0 08 0F is AR0F", DeviceOperandName(0xA0, 8, 0x0F), "AR0F"},
        {"DeviceOperandName of A0 with sub-code 9 is no operand", DeviceOperandName(0xA0, 9, 1), "0000"},
        {"DeviceOperandName of B0 is no operand", DeviceOperandName(0xB0, 1, 1), "0000"},
        {"DeviceOperandName of D0 is no operand", DeviceOperandName(0xD0, 1, 1), "0000"},
        {"DeviceOperandName of a constant is no operand", DeviceOperandName(0x12, 0x34, 0x56), "0000"},

        {"BlockOperandName of T 1A is T1A0", BlockOperandName(okT, 0x1A), "T1A0"},
        {"BlockOperandName of V 8 is V080", BlockOperandName(okV, 8), "V080"},
        {"BlockOperandName of DR F0 is DRF0", BlockOperandName(okDR, 0xF0), "DRF0"},
        {"BlockOperandName of a constant is no operand", BlockOperandName(okPositive, 5), "0000"},
        {"BlockOperandName of kind 14 is no operand", BlockOperandName(14, 5), "0000"},

        {"OperandDeviceCode of T1A0 is EA 00 00", Bytes(OperandDeviceCode("T1A0")), "EA0000"},
        {"OperandDeviceCode of T050 is B5 00 00", Bytes(OperandDeviceCode("T050")), "B50000"},
        {"OperandDeviceCode of C050 is C5 00 00", Bytes(OperandDeviceCode("C050")), "C50000"},
        {"OperandDeviceCode of C1F0 is FF 00 00", Bytes(OperandDeviceCode("C1F0")), "FF0000"},
        {"OperandDeviceCode of A050 is A5 00 00", Bytes(OperandDeviceCode("A050")), "A50000"},
        {"OperandDeviceCode of a blank and V08 is D8 00 00", Bytes(OperandDeviceCode(" V08")), "D80000"},
        {"OperandDeviceCode of AT01 is A0 01 01", Bytes(OperandDeviceCode("AT01")), "A00101"},
        {"OperandDeviceCode of DRF0 is A0 03 F0", Bytes(OperandDeviceCode("DRF0")), "A003F0"},
        {"OperandDeviceCode of MU01 is no code", Bytes(OperandDeviceCode("MU01")), "-1"},
        {"OperandDeviceCode of a timer number past 1F is no code", Bytes(OperandDeviceCode("T200")), "-1"},
        {"OperandDeviceCode of V10 is no code (it would read as timer E0)", Bytes(OperandDeviceCode("V100")),
         "-1"},
        {"OperandDeviceCode of a name with a non-hex digit is no code", Bytes(OperandDeviceCode("TG10")),
         "-1"},
        {"OperandDeviceCode of a name cut after one digit is no code", Bytes(OperandDeviceCode("T1")), "-1"},
        {"OperandDeviceCode of an empty name is no code", Bytes(OperandDeviceCode("")), "-1"},

        {"OperandDeviceCode12 of AR0F is 13 x 0x1000 + 15", Int(OperandDeviceCode12("AR0F")),
         Int(13 * 0x1000 + 15)},
        {"OperandDeviceCode12 of a blank and V08 is 2 x 0x1000 + 8", Int(OperandDeviceCode12(" V08")),
         Int(2 * 0x1000 + 8)},
        {"OperandDeviceCode12 of DRZZ is no code", Int(OperandDeviceCode12("DRZZ")), "-1"},
        {"OperandDeviceCode8 of AR0F is 13 x 0x100 + 15", Int(OperandDeviceCode8("AR0F")),
         Int(13 * 0x100 + 15)},
        {"OperandDeviceCode8 of C1F0 is 5 x 0x100 + 31", Int(OperandDeviceCode8("C1F0")),
         Int(5 * 0x100 + 31)},
        {"OperandDeviceCode8 does not skip a leading blank", Int(OperandDeviceCode8(" V08")), "-1"},

        {"OperandRef 13 45 67 is the negative constant -34567", Decode(0x13, 0x45, 0x67, 2),
         "kind -1, -34567"},
        {"OperandRef 03 45 67 is the constant 34567", Decode(0x03, 0x45, 0x67, 2), "kind 0, 34567"},
        {"OperandRef 12 34 FF is the four-digit constant 1234", Decode(0x12, 0x34, 0xFF, 2), "kind 0, 1234"},
        {"OperandRef 52 0C 00 is counter C12", Decode(0x52, 0x0C, 0, 2), "kind 8, 12"},
        {"OperandRef D0 07 00 is ramp AR07", Decode(0xD0, 0x07, 0, 2), "kind 24, 7"},
        {"OperandRef F3 05 FF is the G input A05", Decode(0xF3, 0x05, 0xFF, 2), "kind 28, 5"},
        {"OperandRef E0 01 00 names nothing", Decode(0xE0, 0x01, 0, 2), "kind 0, unchanged"},
        {"ValueSource 12 34 56 is the constant 123456", Decode(0x12, 0x34, 0x56, 1), "kind 0, 123456"},
        {"ValueSource A5 is analog input A05", Decode(0xA5, 0, 0, 1), "kind 28, 5"},
        {"ValueSource B5 is timer T05", Decode(0xB5, 0, 0, 1), "kind 7, 5"},
        {"ValueSource E5 is timer T15", Decode(0xE5, 0, 0, 1), "kind 7, 21"},
        {"ValueSource F0 is counter C10", Decode(0xF0, 0, 0, 1), "kind 8, 16"},
        {"ValueSource D8 is analog value V08", Decode(0xD8, 0, 0, 1), "kind 27, 8"},
        {"ValueSource A0 03 F0 is data register DRF0", Decode(0xA0, 3, 0xF0, 1), "kind 31, 240"},
        {"ValueSource A0 04 02 is AS02", Decode(0xA0, 4, 2, 1), "kind 20, 2"},
        {"ValueSource A0 with sub-code 9 names nothing", Decode(0xA0, 9, 1, 1), "kind 0, unchanged"},
        {"ValueSource B0 names nothing (no timer T00)", Decode(0xB0, 0, 0, 1), "kind 0, unchanged"},
        {"ValueSource C0 names nothing (no counter C00)", Decode(0xC0, 0, 0, 1), "kind 0, unchanged"},
        {"an unknown encoding names nothing", Decode(0xB5, 0, 0, 3), "kind 0, unchanged"},
    };
    // The calls have already run while the array was built; this loop just compares, and goes on
    // after a mismatch so that one run shows each wrong row.
    for (const Conversion& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.pszSentence;
}

// Names built for the device must read back to the same code, for every element either encoding holds.
TEST(SharedCodes, OperandNamesReadBackToTheirCodes) {
    // The loop counts through the kinds from V (2) to AR (13), so it relies on their numbers being
    // consecutive.
    for (int nKind = okV; nKind <= okAR; ++nKind) {
        for (int n = 0; n <= 0xFF; ++n) {
            // The number runs over a full byte, beyond what the device's tables hold, because
            // BlockOperandName writes two hex digits without a range check. One-letter kinds are
            // filled with a trailing 0, "V080", and two-letter kinds are not, "DRF0", so both come
            // to four characters.
            const DeviceOperandText strName = BlockOperandName(nKind, uint8_t(n));
            ASSERT_EQ(strName.size(), 4u) << nKind << " " << n;
            // The kind stands above the number in the code: AR0F is 13 x 0x1000 + 15 = 0xD00F here
            // and 13 x 0x100 + 15 = 0xD0F below. A number of at most 0xFF cannot run into the kind
            // in either form.
            EXPECT_EQ(OperandDeviceCode12(strName), nKind * 0x1000 + n) << strName;
            EXPECT_EQ(OperandDeviceCode8(strName), nKind * 0x100 + n) << strName;
            // The same operand as a block page writes it: BlockTypeText and the number.
            char szDigits[3];
            // Two digits and the terminating zero fill the buffer exactly; n stays within 0xFF, so
            // nothing is cut.
            std::snprintf(szDigits, sizeof szDigits, "%02X", n);
            // One-letter kinds start with a blank in this spelling, as in " V08".
            // OperandDeviceCode12 skips that blank and OperandDeviceCode8 does not, so just the
            // former is tried with it.
            EXPECT_EQ(OperandDeviceCode12(BlockTypeText(nKind) + szDigits), nKind * 0x1000 + n) << strName;
        }
    }
    // The loop starts after A0, whose meaning depends on the two bytes that follow it; that family
    // has its own loop below. The counter is an int because a uint8_t would wrap from FF to 0 and
    // the loop would not end.
    for (int b0 = 0xA1; b0 <= 0xFF; ++b0) {
        const DeviceOperandText strName = DeviceOperandName(uint8_t(b0), 0, 0);
        // Bytes between the families, such as B0 and D0, name no operand and have no code to read
        // back. The Conversions table is where those gaps are pinned.
        if (strName == DEVICE_OPERAND_NONE)
            continue;
        // The first byte alone names these operands, so the lower two bytes of the code must be
        // zero: B5 gives B50000.
        EXPECT_EQ(OperandDeviceCode(strName), b0 << 16) << strName;
    }
    // Two-letter operands carry the kind in the second byte and the number in the third, so DRF0
    // is A0, 3, F0 and its code is A003F0. The sub-codes run from AT (1) to AR (8) without a gap.
    for (int nSub = VS_SUB_AT; nSub <= VS_SUB_AR; ++nSub) {
        for (int n = 0; n <= 0xFF; ++n) {
            const DeviceOperandText strName = DeviceOperandName(VS_TWO_LETTER, uint8_t(nSub), uint8_t(n));
            EXPECT_EQ(OperandDeviceCode(strName), (VS_TWO_LETTER << 16) | (nSub << 8) | n) << strName;
        }
    }
}

// The whole part is a minimum width and not a limit: 2.5 with three places gives "002.5", while
// 9.999 with one place grows to "10.00". The minus sign is not counted in that width, so -3.5 with
// two places is "-03.50", and it stays when the digits come out as zero.
TEST(SharedCodes, FormatFixedPadsTheWholePartAndCutsTheFraction) {
    struct Case {
        double f;
        int nWhole, nDecimals;
        const char* pszText;
    };
    const Case cases[] = {
        {0.05, 1, 2, "0.05"},     {9.95, 1, 2, "9.95"},    {9.999, 1, 2, "10.00"},
        {2.5, 3, 1, "002.5"},     {1.2345, 1, 3, "1.235"}, {-3.5, 2, 2, "-03.50"},
        {-0.0004, 1, 2, "-0.00"}, {7.0, 1, 0, "7"},        {12.3, 1, 8, "12.30100000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.f, c.nWhole, c.nDecimals), c.pszText) << c.f;
}

namespace {

// A stretch of LCD cells written and read as plain characters.
class LcdOperandStep : public ::testing::Test {
protected:
    // The field starts well inside the buffer, so there are cells on both sides of it.
    static constexpr int FIELD = 100;
    // No cell has a negative index, so this value shows that the cursor was not set at all, which
    // 0 could not.
    static constexpr int CURSOR_UNSET = -7;

    // A plain character's glyph is its code + 247, so the fill of 279 is a blank (32 + 247).
    std::vector<LcdGlyph> m_lcd = std::vector<LcdGlyph>(5000, 279);
    int m_nCursor = CURSOR_UNSET;

    void Show(const std::string& strText, int nIndex = FIELD) {
        // The cast keeps characters above 127 positive where char is signed; without it their
        // glyph would fall below 247. The text must fit between nIndex and the end of m_lcd, since
        // nothing here checks that.
        for (size_t i = 0; i < strText.size(); ++i)
            m_lcd[nIndex + i] = 247 + static_cast<unsigned char>(strText[i]);
    }
    std::string Shown(int nCount, int nIndex = FIELD) const {
        std::string str;
        // The inverse of Show. It gives sensible text just for cells that hold character glyphs.
        for (int i = 0; i < nCount; ++i)
            str += char(m_lcd[nIndex + i] - 247);
        return str;
    }
    // Makes one SEL step on the field at FIELD and returns its cells. The field and m_nCursor keep
    // their contents between calls, so successive calls walk on through the list. Six cells hold
    // two kind letters, two digits and two blanks.
    std::string Step(bool bLimit200, int nCount = 6) {
        StepLcdOperandKind(m_lcd, FIELD, nCount, bLimit200, m_nCursor);
        return Shown(nCount);
    }
};

}  // namespace

// The SEL key walks the operand-source lists of the block pages in their order, then back to a constant.
TEST_F(LcdOperandStep, SelWalksTheOperandListsInOrder) {
    for (const bool bLimit200 : {LIMIT300, LIMIT200}) {
        // A 200-line program uses the first OPERAND_KINDS_LIMIT200 entries of the same list, so
        // its walk ends earlier, after C instead of AR.
        const size_t nKinds = bLimit200 ? OPERAND_KINDS_LIMIT200 : g_strOperandKinds.size();
        // Digits make the field a constant, the state that entry 0 stands for. The second pass of
        // the outer loop needs this too, to start from known text.
        Show("012345");
        // Starts at 1 because the field already shows entry 0, the constant. Each step depends on
        // the kind the step before it left in the cells; the first one turns "012345" into " V01
        // ".
        for (size_t k = 1; k < nKinds; ++k) {
            // Entry k of the lists stands for OperandKind k + 1.
            EXPECT_EQ(Step(bLimit200), BlockTypeText(int(k) + 1) + "01  ")
                << "entry " << k << (bLimit200 ? " on 200 lines" : "");
            // Two letters and two digits take cells 100 to 103, so the cursor lands on the last
            // digit of the number.
            EXPECT_EQ(m_nCursor, FIELD + 3);
        }
        // One step past the last entry returns to a constant. The digits start again at zero; the
        // "012345" from the beginning is not brought back.
        EXPECT_EQ(Step(bLimit200), "000000") << (bLimit200 ? "after C on 200 lines" : "after AR");
        // On a constant the cursor goes to the first digit instead.
        EXPECT_EQ(m_nCursor, FIELD);
    }
}

TEST_F(LcdOperandStep, FieldOfNoKnownKindIsBlankedAndCursorStays) {
    // "XY" is neither a kind nor digits, so there is no place in the list to step on from.
    Show("XY01");
    EXPECT_EQ(Step(LIMIT300, 4), "    ");
    EXPECT_EQ(m_nCursor, CURSOR_UNSET);
}

// Only the field's own cells are ever written, whatever index and count a caller passes.
TEST_F(LcdOperandStep, FieldsThatCannotHoldAnOperandOrLieOutsideAreLeftAlone) {
    struct Case {
        const char* pszWhat;
        int nIndex;
        int nCount;
    };
    // The lengths sit just outside the accepted range: three is one short of the four cells that "
    // C01" needs. The third row would use cells 4998 to 5001 of a buffer that ends at 4999.
    const Case cases[] = {
        {"three cells cannot hold a kind and two digits", FIELD, 3},
        {"eleven cells are more than any value field", FIELD, 11},
        {"a field running past the last cell", 4998, 4},
        {"a field before the first cell", -1, 4},
    };
    for (const Case& c : cases) {
        // With each cell showing a '7', a stray blank, letter or zero anywhere in the buffer would
        // be seen.
        m_lcd.assign(5000, 247 + '7');
        StepLcdOperandKind(m_lcd, c.nIndex, c.nCount, LIMIT300, m_nCursor);
        // Compares the whole buffer and not just the field, so that a write outside it is found as
        // well.
        EXPECT_EQ(m_lcd, std::vector<LcdGlyph>(5000, 247 + '7')) << c.pszWhat;
        EXPECT_EQ(m_nCursor, CURSOR_UNSET) << c.pszWhat;
    }
    // The limit case that must still work: 4996 + 4 = 5000, exactly the size of the buffer. C
    // steps on to AT, the next kind.
    Show(" C01", 4996);
    StepLcdOperandKind(m_lcd, 4996, 4, LIMIT300, m_nCursor);
    EXPECT_EQ(Shown(4, 4996), "AT01") << "a field ending on the last cell";
}
