// Tests of the printed block tables' texts: each kind's parameters in each of its forms, built from
// the record bytes, and the mode texts with their names.
#include "editor/print_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>

#include "platform/ui/res_library.h"
#include "support/test_env.h"

namespace {

// Checks the strings that BlockParamText and PrintModeText build for the printed block tables,
// with the resource archive loaded before each test. One test compares hand-written records with
// their exact text, another sweeps kinds, modes and fill bytes and asks only for printable output,
// and the last covers mode names, their cut and the weekday names. A changed format therefore
// shows in the first, a raw byte leaking into the text in the second.
class PrintTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed load is fatal, so googletest skips the test body and reports the load rather
        // than a row of text mismatches.
        ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
    }
};

// A 10-byte record: byte 0 the block number, then the bytes the case names.
struct ParamCase {
    const char* pszWhat;
    char cKind;
    // At most nine values fit; a shorter list leaves the rest of the record zero.
    std::initializer_list<int> bytes;  // record bytes 1..9
    int nExtra;                        // the counter's extra byte
    const char* pszText;
};

// Byte 1 holds the mode in its high nibble and, for timers, the time base in the low one: 0x12
// 0x12 0x34 is mode 1, base 2, digits 1234, hence "123.4 sec". The first counter takes its digits
// from bytes 2, 3 and 8, so 0x01 0x23 and 0x45 give "012345", while bytes 4 to 7 name the
// direction and reset inputs.
TEST_F(PrintTextsTest, ParameterTextsByKindAndMode) {
    const ParamCase cases[] = {
        {"a timer on base 2 with preset 1234 shows 123.4 seconds",
         'T',
         {0x12, 0x12, 0x34, 'L', 'o', 0},
         0,
         "123.4 sec"},
        {"time base 1 puts the point after two digits", 'T', {0x11, 0x12, 0x34, 'L', 'o', 0}, 0, "12.34 sec"},
        {"time base 4 counts minutes", 'T', {0x14, 0x00, 0x30, 'L', 'o', 0}, 0, "0030 min"},
        {"a timer preset from T05 keeps its name unpointed",
         'T',
         {0x12, 0xB5, 0, 'L', 'o', 0},
         0,
         " T05 sec"},
        {"mode 2 adds its reset input", 'T', {0x23, 0x01, 0x00, 'I', 0x05, 0}, 0, "0100 sec Reset:I05"},
        {"mode 7 too, Low for none", 'T', {0x73, 0x01, 0x00, 'L', 'o', 0}, 0, "0100 sec Reset:Low"},
        {"a counter's six-digit preset, direction and reset",
         'C',
         {0x10, 0x01, 0x23, 'X', 0x01, 'L', 'o', 0x45},
         0,
         "012345 Dir:X01,Reset:Low"},
        {"mode 7 names the fast input by the low nibble and its reset input by letter and number",
         'C',
         {0x72, 0x00, 0x01, ' ', ' ', 'M', 0x03, 0x00},
         0,
         "000100 Reset:M03,Fast:I02"},
        {"a mode 7 counter's reset input I02 prints as the information box shows it",
         'C',
         {0x71, 0x00, 0x01, ' ', ' ', 'I', 0x02, 0x00},
         0,
         "000100 Reset:I02,Fast:I01"},
        {"mode 7 without a reset input",
         'C',
         {0x71, 0x00, 0x01, ' ', ' ', 'L', 'o', 0x00},
         0,
         "000100 Reset:Low,Fast:I01"},
        {"the paired timer names its partner by number",
         'T',
         {0x71, 0x01, 0x00, 'T', 0x03, 0},
         0,
         "01.00 sec Reset:T03"},
        {"inputs numbered 0C and 1F print in hex",
         'C',
         {0x30, 0x00, 0x05, 'x', 0x0C, 'c', 0x1F, 0x00},
         0,
         "000500 Dir:x0C,Reset:c1F"},
        {"a damaged input letter prints a blank, not a control byte",
         'T',
         {0x21, 0x01, 0x00, 0x07, 0x05, 0},
         0,
         "01.00 sec Reset: 05"},
        {"mode 8: the pointed frequency value, two limits and the fast input",
         'C',
         {0x81, 0x00, 0x10, 0x00, 0x20, 0x00, 0x00, 0x12, 0x34},
         0x00,
         "12.34 001000 002000,I:I01"},
        {"a weekly switch from Monday to Sunday (code 7)",
         'R',
         {0x10, 0x01, 0x07, 0x08, 0x30, 0x17, 0x45},
         0,
         "Mon-Sun 08:30 17:45"},
        {"a yearly switch shows its dates",
         'R',
         {0x30, 0x12, 0x25, 0x01, 0x02, 0x03, 0x04},
         0,
         "12-25 01.02 03.04"},
        {"a weekly pulse shows its time with seconds",
         'R',
         {0x40, 0x00, 0x06, 0x10, 0x20, 0x00, 0x30},
         0,
         "Sat 10:20:30"},
        {"a clock switch in mode 0 prints a blank", 'R', {0x00}, 0, " "},
        {"a comparator in mode 1 with both inputs",
         'G',
         {0x10, 0x12, 0x34, 0x01, 0x02, 0xA3, 0xA3, 0x00},
         0,
         "12.34V Ax: A01 Ay: A02"},
        {"mode 5 prints Ax and an empty Ay",
         'G',
         {0x50, 0x12, 0x34, 0x01, 0x02, 0xA3, 0xA3, 0x00},
         0,
         "12.34V Ax: A01 Ay:"},
        {"an input that is no operand shows its two bytes",
         'G',
         {0x50, 0x01, 0x00, 0x07, 0x00, 0x12, 0x00, 0x00},
         0,
         "01.00V Ax:12.07 Ay:"},
        {"a comparator in mode 0 prints a blank", 'G', {0x00}, 0, " "},
        {"text blocks have no parameter text", 'H', {0x10}, 0, ""},
    };
    for (const ParamCase& c : cases) {
        uint8_t rec[10] = {1};
        int i = 1;
        for (int by : c.bytes)
            rec[i++] = uint8_t(by);
        EXPECT_EQ(BlockParamText(c.cKind, rec, uint8_t(c.nExtra)), c.pszText) << c.pszWhat;
    }
}

// Every byte of a record, whatever the page or a damaged file left there, prints as a visible
// character: a binary number byte shown as a character draws a missing-glyph box and shifts the row.
TEST_F(PrintTextsTest, NoKindOrModePrintsARecordByteAsAControlCharacter) {
    // The values sit at the edges of the printable range: 0x1F is just below the blank, 0x7F just
    // above the last visible character, and 0x80 the first byte with the top bit set.
    const uint8_t fills[] = {0x00, 0x02, 0x07, 0x0C, 0x1F, 0x7F, 0x80, 0xA5, 0xFF, 'L', 'I'};
    for (char cKind : {'T', 'C', 'R', 'G', 'H'}) {
        // All 16 values of the mode nibble are tried, including those for which a kind has no
        // name.
        for (int nMode = 0; nMode < 16; ++nMode) {
            for (uint8_t byFill : fills) {
                for (uint8_t byLetter : {uint8_t('I'), uint8_t('L'), byFill}) {
                    // The input letters are bytes 4 and 6; every other byte holds the fill.
                    uint8_t rec[10];
                    std::fill(std::begin(rec), std::end(rec), byFill);
                    rec[0] = 1;
                    // The fill's low nibble goes in beside the mode, so the time base or fast
                    // input number varies too: mode 7 with fill 0xA5 gives 0x75.
                    rec[1] = uint8_t(nMode << 4 | (byFill & 0x0F));
                    rec[4] = byLetter;
                    rec[6] = byLetter;
                    const std::string str = BlockParamText(cKind, rec, byFill);
                    // Bytes from 0x80 up fail whether char is signed or not: a signed one is
                    // negative and misses the lower bound, an unsigned one exceeds the upper.
                    for (char ch : str)
                        ASSERT_TRUE(ch >= 0x20 && ch < 0x7F)
                            << cKind << " mode " << nMode << ", bytes 0x" << std::hex << int(byFill)
                            << ", letters 0x" << int(byLetter) << ": \"" << str << "\" holds byte 0x"
                            << int(static_cast<unsigned char>(ch));
                    // The loop above passes on an empty string, so this catches a kind that prints
                    // nothing; only H may, as unused modes of the others print a blank.
                    if (cKind != 'H') {
                        ASSERT_FALSE(str.empty()) << cKind << " mode " << nMode;
                    }
                }
            }
        }
    }
}

TEST_F(PrintTextsTest, ModeTextsNameTheModeAndAreCut) {
    EXPECT_EQ(PrintModeText('T', 1), "1:On delay");
    EXPECT_EQ(PrintModeText('C', 0), "0:Not used");
    EXPECT_EQ(PrintModeText('G', 7), "7:Ax <> value") << "the last G modes have names of their own";
    // This text is exactly 20 characters long, so it also shows that the cut spares the 20th.
    EXPECT_EQ(PrintModeText('H', 2), "2:Show while coil on");
    EXPECT_EQ(PrintModeText('T', 9), "9:") << "a mode past the kind's names shows its number alone";
    // "5:Up/down, no reset hold" is 24 characters with no blank after the 20th: cut to 20.
    EXPECT_EQ(PrintModeText('C', 5), "5:Up/down, no reset ");
    EXPECT_EQ(PrintWeekdayName(0), "Sun");
    // Only the name lookup rejects 7. The weekly switch case above expects "Sun" for code 7, so
    // that code has to be mapped outside PrintWeekdayName.
    EXPECT_EQ(PrintWeekdayName(7), "");
}

}  // namespace
