// Tests of what the element parameter dialog decides without its window: the tabs a program offers,
// the hex typing of a number list, and the checks of OK on a program built line by line.
#include "model/element_dialog_rules.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "model/element_kinds.h"
#include "model/program_data.h"
#include "model_test_env.h"
#include "res/string_ids.h"

namespace {

// Feeds the dialog's decision functions tables of cases and compares what they return, without
// opening a window. The first tests call functions that need only numbers: model codes, element
// kinds, prefixes and keys. The fixture tests write coil cells into program lines and mode bytes
// into the counter table, then hand that program to the clash and fast input checks. Those checks
// join two sources, the coil on a line and the stored record its number points to, so a test has
// to set both. The last test copies parameter tables into an image and looks at fixed byte
// positions.
constexpr int MODEL_BASIC = 0x08;
// Bit 0x04 brings the P tab and bit 0x20 the L tab; the tests combine them freely, and MODEL_FULL
// sets both.
constexpr int MODEL_PWM = 0x08 | 0x04;
constexpr int MODEL_LINK = 0x08 | 0x20;
constexpr int MODEL_FULL = 0x08 | 0x24;

// Joins the labels with one space between neighbours, so a comparison with one string checks the
// order of the tabs as well as their presence.
std::string TabLabels(int nModelCode, bool bLimit200) {
    std::string str;
    for (int nKind : ElementTabs(nModelCode, bLimit200))
        str += (str.empty() ? "" : " ") + ElementTabLabel(nKind);
    return str;
}

// The model bits and the line limit act separately, except on MU, which needs both the link bit
// and 300 lines: MODEL_LINK shows it with 300 lines and not with 200. N and the tabs from AS to
// SHIFT depend on the line limit alone.
TEST(ElementTabs, FollowTheModelsBlocksAndTheLineLimit) {
    struct Case {
        const char* pszWhat;
        int nModelCode;
        bool bLimit200;
        const char* pszTabs;
    };
    const Case cases[] = {
        {"200 lines, neither P nor L", MODEL_BASIC, true, "Q Y M T C R G H ' '"},
        {"200 lines with both", MODEL_FULL, true, "Q Y M T C R G H P L ' '"},
        {"200 lines with links only", MODEL_LINK, true, "Q Y M T C R G H L ' '"},
        {"300 lines, P only", MODEL_PWM, false, "Q Y M N T C R G H P AS MD PI MX AR DR SHIFT ' '"},
        {"300 lines with links only", MODEL_LINK, false,
         "Q Y M N T C R G H L MU AS MD PI MX AR DR SHIFT ' '"},
        {"300 lines with both", MODEL_FULL, false, "Q Y M N T C R G H P L MU AS MD PI MX AR DR SHIFT ' '"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TabLabels(c.nModelCode, c.bLimit200), c.pszTabs) << c.pszWhat;
    // Tab positions count from 0, so Q to H take 0 to 7 and L follows at 8. With the P bit set as
    // well, P would take 8 and push L to 9.
    const std::vector<int> tabs = ElementTabs(MODEL_LINK, true);
    EXPECT_EQ(tabs[8], ekLink) << "the L tab of a 200-line program with links is tab 8";
}

// The last argument is true for a 200-line program. An opening number is kept when it lies within
// 1 to the page's count and otherwise becomes 1: 0x1F is 31, which fits the timer list of 300
// lines but not the 15 entries of the short one.
TEST(PageNumbers, StopAt0FOnTheSmallSeriesAndABadNumberOpensBlockOne) {
    EXPECT_EQ(PageNumberCount(ekMarker, false), 0x3F);
    EXPECT_EQ(PageNumberCount(ekMarker, true), 0x0F);
    EXPECT_EQ(PageNumberCount(ekTimer, true), 0x0F);
    EXPECT_EQ(PageNumberCount(ekOutput, true), 0x08);
    EXPECT_EQ(PageNumberCount(ekDR, false), 0xF0);
    EXPECT_EQ(PageOpeningNumber(ekTimer, 0x1F, false), 0x1F);
    EXPECT_EQ(PageOpeningNumber(ekTimer, 0x1F, true), 1) << "T1F lies beyond a 200-line program's list";
    EXPECT_EQ(PageOpeningNumber(ekCounter, -1, false), 1) << "digits that are no hex digits";
    EXPECT_EQ(PageOpeningNumber(ekOutput, 0, false), 1);
}

// The four listed prefixes survive the way to an index and back. Another prefix does not: 'A'
// gives index 0, and index 0 gives back 7.
TEST(CoilModes, PrefixAndRadioIndexBothWays) {
    const std::pair<int, int> modes[] = {{7, 0}, {0xE2, 1}, {0xE3, 2}, {'P', 3}};
    for (const auto& [nPrefix, nIndex] : modes) {
        EXPECT_EQ(CoilModeIndexFromPrefix(nPrefix), nIndex);
        EXPECT_EQ(CoilPrefixFromModeIndex(nIndex), nPrefix);
    }
    EXPECT_EQ(CoilModeIndexFromPrefix('A'), 0) << "any other prefix is normal";
}

// HexTypeKey returns a zero-based list entry, one less than the number typed, and -1 when the
// selection is to stay. Keys 1 and A make 0x1A, which is 26, so entry 25 (0x19) is selected. When
// the two digits together pass the end of the list, the second digit counts alone: 1 and 5 make
// 21, beyond 15 entries, so 05 is selected as entry 4.
TEST(HexTyping, TwoKeysOneKeyAndKeysOutsideTheList) {
    struct Case {
        const char* pszWhat;
        int nEntries;
        int nFirstKey;  // remembered before the key
        bool bOpen;     // the list is open when the key comes
        int nKey;
        bool bConsumed;
        int nSelect;
        bool bOpens, bCloses;
        int nFirstKeyAfter;
    };
    const Case cases[] = {
        {"1 on a closed T list selects 01 and opens it", 31, 0, false, '1', true, 0, true, false, '1'},
        {"then A makes 1A and closes it", 31, '1', true, 'A', true, 0x19, false, true, '1'},
        {"9 alone selects 09 and leaves the list open", 31, 0, false, '9', true, 8, true, false, '9'},
        {"4 then 0 on the Q list gives 40, beyond it: the zero selects 01", 8, '4', true, '0', true, 0, false,
         true, '4'},
        {"1 then 5 on a 200-line M list gives 15, beyond it: 05", 15, '1', true, '5', true, 4, false, true,
         '1'},
        {"0 on a closed list goes on to the list and is remembered", 31, 0, false, '0', false, -1, false,
         false, '0'},
        {"0 then 0 on an open list selects the first entry", 31, '0', true, '0', true, 0, false, true, '0'},
        {"a key of the numeric pad counts as its digit", 31, 0, false, WXK_NUMPAD3, true, 2, true, false,
         WXK_NUMPAD3},
        {"F on the closed Q list has no entry: the selection stays", 8, 0, false, 'F', true, -1, true, false,
         'F'},
        {"a key that is no hex digit goes on to the list", 31, '1', true, 'G', false, -1, false, false, '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The function takes the remembered key by reference and may change it, so each case works
        // on its own copy. A second digit does not replace it: after 1 and A it is still '1'.
        int nFirstKey = c.nFirstKey;
        const HexTypingStep step = HexTypeKey(nFirstKey, c.bOpen, c.nEntries, c.nKey);
        EXPECT_EQ(step.bConsumed, c.bConsumed);
        EXPECT_EQ(step.nSelect, c.nSelect);
        EXPECT_EQ(step.bOpen, c.bOpens);
        EXPECT_EQ(step.bClose, c.bCloses);
        // A consumed key reports a selection change even if nothing new is selected, as F on the
        // closed Q list shows with nSelect at -1.
        EXPECT_EQ(step.bSelChange, c.bConsumed);
        EXPECT_EQ(nFirstKey, c.nFirstKeyAfter);
    }
}

// A program of coils, one line each, and the records of its counter table.
class DialogChecksTest : public ::testing::Test {
protected:
    // The expected messages are built from loaded strings. A fatal failure here keeps the test
    // body from running, so missing strings show up as one clear failure.
    void SetUp() override { ASSERT_TRUE(LoadTestStrings()); }

    // The coil cell of a line: "T05" with the normal prefix 7, or four bytes with the prefix first
    // ("PT04" a paired timer, "AS05" a two-letter block).
    void Coil(int nLine, std::string_view strCell) {
        ProgramLine& line = m_pProgram->m_program.Line(nLine);
        // Three characters leave the first byte to be set here. Without that, a "T05" written over
        // a "PT04" would keep the P and still count as paired.
        if (strCell.size() == 3) {
            line.m_byCoilPrefix = 7;
            std::memcpy(&line.m_byCoilLetter, strCell.data(), 3);
        } else {
            // The copy starts at the prefix and runs on through the letter and digits, so it
            // relies on these fields lying next to each other. The cell text must hold four
            // characters in this branch.
            std::memcpy(&line.m_byCoilPrefix, strCell.data(), 4);
        }
    }
    // Byte 1 of a stored counter record: the mode in the high nibble, the fast input in the low one.
    void StoredCounter(int n, uint8_t byModeAndInput) {
        m_pProgram->m_blockTables.Record(BlockTable::C, n)[1] = byModeAndInput;
    }
    const ProgramImage& Program() const { return m_pProgram->m_program; }

    // The framework builds a new fixture for each test, so coils and records set by one test do
    // not reach the next.
    std::unique_ptr<ProgramData> m_pProgram = std::make_unique<ProgramData>();
};

// A two-letter block keeps its first letter in the prefix byte, so its message takes both letters
// and the digits as separate arguments, while a one-letter block is named by its whole text, such
// as G05.
TEST_F(DialogChecksTest, AUsedNumberIsNamedWithOneOrTwoLetters) {
    Coil(3, "AS05");
    Coil(4, "G05");
    Coil(5, "Q01");
    const auto as = FindNumberClash(Program(), ekAS, 5);
    ASSERT_TRUE(as);
    EXPECT_EQ(as->nLine, 3);
    EXPECT_EQ(NumberClashMessage(*as),
              wxString::Format(LoadResString(res::IDS_BLOCK_NUMBER_USED), 'A', 'S', "05"));
    const auto g = FindNumberClash(Program(), ekAnalogCompare, 5);
    ASSERT_TRUE(g);
    EXPECT_EQ(NumberClashMessage(*g), wxString::Format(LoadResString(res::IDS_OUTPUT_USED_TWICE), "G05"));
    EXPECT_FALSE(FindNumberClash(Program(), ekOutput, 1)) << "outputs may repeat";
    EXPECT_FALSE(FindNumberClash(Program(), ekMD, 5)) << "another kind with the same number";
    EXPECT_FALSE(FindNumberClash(Program(), ekRtc, 5)) << "R is not AR";
}

// A paired timer takes its own number and the next one. PT04 holds 4 and 5, so it blocks a normal
// T05; a paired T05 holds 5 and 6, so T06 blocks it, while PT07 with 7 and 8 does not. The result
// is the number both sides want.
TEST_F(DialogChecksTest, PairedTimersOccupyTwoNumbers) {
    struct Case {
        const char* pszWhat;
        const char* pszOther;  // the coil of line 1; the edited timer is on line 0
        int n;
        bool bPaired;
        int nClash;  // the number named, or -1
    };
    const Case cases[] = {
        {"an unchanged T05 beside another T05", "T05", 5, false, 5},
        {"a normal T05 beside a paired T04", "PT04", 5, false, 5},
        {"a paired T05 beside a T06", "T06", 5, true, 6},
        {"a paired T05 beside a paired T04", "PT04", 5, true, 5},
        {"a paired T05 beside another T05", "T05", 5, true, 5},
        {"a normal T05 beside a T06", "T06", 5, false, -1},
        {"a normal T05 beside a normal T04", "T04", 5, false, -1},
        {"a paired T05 beside a paired T07", "PT07", 5, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Coil(0, "T05");
        Coil(1, c.pszOther);
        const auto nClash = FindPairedTimerClash(Program(), 0, c.n, c.bPaired);
        EXPECT_EQ(nClash.value_or(-1), c.nClash);
    }
    Coil(1, "T09");
    EXPECT_FALSE(FindPairedTimerClash(Program(), 0, 5, false)) << "the edited line never clashes with itself";
    EXPECT_EQ(PairedTimerClashMessage(6), wxString::Format(LoadResString(res::IDS_OUTPUT_USED_TWICE), "T06"));
}

// A mode byte of 0x71 means mode 7 on fast input 1, and 0x72 the same mode on input 2. In mode 7,
// bytes 6 and 7 may name a reset input. In mode 8 they are digits of the preset values, and there
// 0x49 happens to equal the letter I, so 0x49 0x01 would look like I01 if the mode were not
// checked first.
TEST_F(DialogChecksTest, FastCountersNeedAnInputOfTheirOwn) {
    struct Case {
        const char* pszWhat;
        uint8_t byStored;  // byte 1 of stored counter C02 on line 3; 0 for none
        uint8_t byMode;    // byte 1 of the edited record
        uint8_t by6, by7;  // its bytes 6 and 7
        FastInputRefusal refusal;
    };
    const Case cases[] = {
        {"a second mode-7 counter on I01", 0x71, 0x71, 'L', 'o', FastInputRefusal::SharedInput},
        {"a mode-8 counter on the input of a mode-7 one", 0x71, 0x81, 'L', 'o',
         FastInputRefusal::SharedInput},
        {"a mode-7 counter on the other fast input", 0x71, 0x72, 'L', 'o', FastInputRefusal::None},
        {"a mode-7 counter reset by its own input", 0x11, 0x72, 'I', 0x02,
         FastInputRefusal::ResetOnSameInput},
        {"a mode-7 counter reset by the other fast input", 0x11, 0x72, 'I', 0x01, FastInputRefusal::None},
        {"mode 8: values A 000049 and B 000001 on I01 are digits, not a reset input", 0x11, 0x81, 0x49, 0x01,
         FastInputRefusal::None},
        {"a counter that counts no fast input", 0x71, 0x11, 'I', 0x01, FastInputRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Coil(3, "C02");
        StoredCounter(2, c.byStored);
        uint8_t record[10] = {0x01, c.byMode, 0, 0, 'L', 'o', c.by6, c.by7, 0, 0};
        const FastInputVerdict verdict = CheckFastInput(Program(), 0, record);
        EXPECT_EQ(verdict.refusal, c.refusal);
    }
    Coil(3, "C02");
    StoredCounter(2, 0x71);
    uint8_t record[10] = {0x01, 0x71, 0, 0, 'L', 'o', 'L', 'o', 0, 0};
    EXPECT_EQ(CheckFastInput(Program(), 3, record).refusal, FastInputRefusal::None)
        << "the edited line itself";
    const FastInputVerdict shared = CheckFastInput(Program(), 0, record);
    EXPECT_EQ(FastInputMessage(shared), wxString::Format(LoadResString(res::IDS_FAST_INPUT_SHARED), 1));
    Coil(3, "C40");  // a counter number no table holds is passed over
    // Record 2 still says mode 7 on input 1, but the C02 coil that pointed to it has been
    // overwritten, so it no longer occupies the input.
    EXPECT_EQ(CheckFastInput(Program(), 0, record).refusal, FastInputRefusal::None);
}

// The marker bytes pin the layout. P starts at 2600, and byte 199 of MU landing at 8819 puts the
// start of MU at 8620. An area that is not carried gives an empty span, so callers must check
// before they index it.
TEST(BlockParamImage, CopiesSixteenAreasAtTheirOwnOffsets) {
    auto pProgram = std::make_unique<ProgramData>();
    BlockParamTables& tables = pProgram->m_blockTables;
    tables.Area(BlockTable::P)[0] = 0xA5;
    tables.Area(BlockTable::MU)[199] = 0x5A;
    tables.Area(BlockTable::AQ)[0] = 0x77;
    BlockParamImage image;
    image.CopyFrom(tables);
    EXPECT_EQ(image.m_bytes[2600], 0xA5) << "P sits at 2600, not at its table offset 2800";
    EXPECT_EQ(image.m_bytes[8819], 0x5A);
    EXPECT_TRUE(image.Area(BlockTable::AQ).empty()) << "AQ is not carried";
    EXPECT_EQ(image.Area(BlockTable::DR).size(), 2500u);
}

}  // namespace
