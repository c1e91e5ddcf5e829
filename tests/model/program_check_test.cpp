// Tests of the program check (block kinds the model lacks, outputs driven twice) and of the table of
// block numbers the program's coils use.
#include "model/program_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/program_data.h"
#include "model_test_env.h"
#include "res/string_ids.h"

namespace {

// Writes coils and contacts as raw cell bytes into a blank program, then asks the model two
// things: which fault FindProgramFault reports, and which flags UpdateBlockUsage sets. The fixture
// gives each test its own ProgramData and puts the global line limit back, because the
// table-driven test lowers it. One fault is expected at most, taken in a set order: blocks the
// model lacks, then kinds a 200-line program lacks, then double coils. The usage test turns the
// flag table into text, so that a stray flag shows by name.
constexpr int MODEL_BASIC = 0x08;        // no P and no L blocks
constexpr int MODEL_PWM = 0x08 | 0x04;   // P blocks
constexpr int MODEL_LINK = 0x08 | 0x20;  // L blocks
// 0x24 is 0x04 | 0x20, so cases that use this code can fail only for the 200-line series or for a
// double coil.
constexpr int MODEL_FULL = 0x08 | 0x24;  // both

// Writes the coil cell of a program line, bytes 12..15: prefix, letter, two hex digits. "T05" is a
// coil in normal mode (prefix 7); a four-character text gives the prefix itself: "AS05" the two-letter
// kind, "PT05" a paired timer, "PQ01" a toggling output.
void WriteCoil(ProgramData& view, int nLine, std::string_view strCell) {
    uint8_t* pCoil = view.m_lines + PROG_LINE_BYTES * nLine + 12;
    // Three characters leave the prefix byte to be written here, and the pointer moves on so that
    // the text lands in bytes 13 to 15.
    if (strCell.size() == 3)
        *pCoil++ = uint8_t(CoilMode::Normal);
    // Callers pass three or four characters, which with the prefix fill the cell exactly. No
    // terminator is copied, so the next line stays untouched.
    std::memcpy(pCoil, strCell.data(), strCell.size());
}

// Writes contact cell k (0..2) of a program line: letter and two hex digits.
void WriteContact(ProgramData& view, int nLine, int k, std::string_view strCell) {
    // Contact cells are four bytes apart, and only three are written: the cell's last byte, its
    // link byte, keeps its value.
    std::memcpy(view.m_lines + PROG_LINE_BYTES * nLine + 4 * k, strCell.data(), 3);
}

// GoogleTest builds a new fixture object for each test, so no coil or flag carries over from one
// test to the next.
class ProgramCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected messages come from the string library. If it fails to load, the fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_TRUE(LoadTestStrings());
        g_nLineLimit = 300;
    }
    // The limit is a global that outlives the fixture; without this, a test that set 200 would
    // pass it on to later ones.
    void TearDown() override { g_nLineLimit = 300; }
    ProgramData& View() { return *m_pProgram; }
    // Reads the model code at the time of the call, so a test must set m_nModelCode first.
    bool Passes() const { return !FindProgramFault(*m_pProgram, m_nModelCode); }

    std::unique_ptr<ProgramData> m_pProgram = std::make_unique<ProgramData>();
    // Tests that do not set a code run on a model without P and L blocks; ContactsAreNotCoils
    // relies on that for its P01 contact.
    int m_nModelCode = MODEL_BASIC;
};

// --- The program check -------------------------------------------------------------------------

struct Coil {
    int nLine;
    // Handed to WriteCoil, so three characters mean normal mode and four bring their own prefix.
    const char* pszCell;
};

// One program, given by its coils alone, with the verdict expected for it. The coils go to their
// line numbers, so it is the lines and not the order in the list that decide which fault comes
// first.
struct CheckCase {
    // Becomes part of the GoogleTest name, so it must be unique and hold only letters and digits.
    const char* pszName;
    int nModelCode;
    std::vector<Coil> coils;
    unsigned nMessageId;      // 0: the program passes
    // A coil name fills four characters, so one-letter kinds need the leading blank, as in " T01";
    // kind letters stand without one.
    const char* pszArgument;  // the kind letters or the coil name that the message shows
    // Comes last and has a default, so rows for 300-line programs can leave it out.
    bool bLimit200 = false;   // a 200-line program
};

// clang-format off
const CheckCase CHECK_CASES[] = {
    {"EmptyProgramPasses", MODEL_BASIC, {}, 0, ""},
    {"OutputsAndMarkersMayRepeat", MODEL_BASIC,
     {{0, "Q01"}, {1, "Q01"}, {2, "PQ01"}, {3, "PQ01"}, {4, "Y02"}, {5, "Y02"}, {6, "M3F"}, {7, "M3F"},
      {8, "N01"}, {9, "N01"}}, 0, ""},
    {"EachBlockOnceIsClean", MODEL_FULL,
     {{0, "T01"}, {1, "PT02"}, {2, "C01"}, {3, "R01"}, {4, "G01"}, {5, "H01"}, {6, "L01"}, {7, "P01"},
      {8, "P02"}, {9, "S01"}, {10, "AS01"}, {11, "MD01"}, {12, "DRF0"}, {13, "MU01"}}, 0, ""},
    {"TimerTwiceIsRefused", MODEL_BASIC, {{3, "T01"}, {7, "T01"}}, res::IDS_OUTPUT_USED_TWICE, " T01"},
    {"TwoLetterBlockTwiceIsRefused", MODEL_BASIC, {{0, "MD05"}, {1, "MD05"}}, res::IDS_OUTPUT_USED_TWICE,
     "MD05"},
    {"PairedTimerTwiceIsRefused", MODEL_BASIC, {{0, "PT05"}, {9, "PT05"}}, res::IDS_OUTPUT_USED_TWICE,
     "PT05"},
    {"TimerTakenByAPairedTimerIsRefused", MODEL_BASIC, {{0, "PT05"}, {1, "T06"}},
     res::IDS_OUTPUT_USED_TWICE, " T06"},
    {"PairedTimersThatOverlapAreRefused", MODEL_BASIC, {{0, "PT05"}, {1, "PT06"}},
     res::IDS_OUTPUT_USED_TWICE, "PT06"},
    {"TheEarliestDoubleCoilIsNamed", MODEL_BASIC, {{0, "C02"}, {1, "R03"}, {2, "R03"}, {3, "C02"}},
     res::IDS_OUTPUT_USED_TWICE, " R03"},
    {"LinesBeyondTheLineLimitCount", MODEL_BASIC, {{10, "G04"}, {299, "G04"}},
     res::IDS_OUTPUT_USED_TWICE, " G04"},
    {"FirstPBlockWithoutTheModelBitIsRefused", MODEL_BASIC, {{0, "P01"}}, res::IDS_BLOCK_NOT_ON_MODEL, "P"},
    {"SecondPBlockWithoutTheModelBitIsRefused", MODEL_LINK, {{250, "P02"}}, res::IDS_BLOCK_NOT_ON_MODEL,
     "P"},
    {"PBlocksWithTheModelBitPass", MODEL_PWM, {{0, "P01"}, {1, "P02"}}, 0, ""},
    {"LBlockWithoutTheModelBitIsRefused", MODEL_PWM, {{4, "L08"}}, res::IDS_BLOCK_NOT_ON_MODEL, "L"},
    {"LBlocksWithTheModelBitPass", MODEL_LINK, {{0, "L01"}, {1, "L08"}}, 0, ""},
    {"PIBlocksPairedTimersAndTogglesAreNoPBlocks", MODEL_BASIC, {{0, "PI01"}, {1, "PT03"}, {2, "PQ01"}},
     0, ""},
    {"MissingPIsReportedBeforeLAndDoubleCoils", MODEL_BASIC,
     {{0, "T01"}, {1, "T01"}, {2, "L01"}, {3, "P01"}}, res::IDS_BLOCK_NOT_ON_MODEL, "P"},
    {"MissingLIsReportedBeforeDoubleCoils", MODEL_PWM, {{0, "T01"}, {1, "T01"}, {2, "L01"}},
     res::IDS_BLOCK_NOT_ON_MODEL, "L"},
    // A 200-line program holds no element its series lacks, whatever the model allows.
    {"MUCoilOnA200LineProgramIsRefused", MODEL_FULL, {{0, "MU01"}}, res::IDS_BLOCK_NOT_ON_MODEL, "MU", true},
    {"NCoilOnA200LineProgramIsRefused", MODEL_FULL, {{5, "N01"}}, res::IDS_BLOCK_NOT_ON_MODEL, "N", true},
    {"ShiftOnA200LineProgramIsRefused", MODEL_FULL, {{5, "S01"}}, res::IDS_BLOCK_NOT_ON_MODEL, "S", true},
    {"PIBeyondTheLineLimitOfA200LineProgramIsRefused", MODEL_FULL, {{250, "PI01"}},
     res::IDS_BLOCK_NOT_ON_MODEL, "PI", true},
    {"TheFirstLineWithAMissingKindIsNamed", MODEL_FULL, {{1, "DR05"}, {2, "AS01"}},
     res::IDS_BLOCK_NOT_ON_MODEL, "DR", true},
    {"TheModelIsAskedBeforeTheSeries", MODEL_PWM, {{0, "MD01"}, {1, "L01"}}, res::IDS_BLOCK_NOT_ON_MODEL,
     "L", true},
    {"TheSeriesIsAskedBeforeDoubleCoils", MODEL_FULL, {{0, "T01"}, {1, "T01"}, {2, "AR01"}},
     res::IDS_BLOCK_NOT_ON_MODEL, "AR", true},
    {"WhatA200LineProgramHasPasses", MODEL_FULL,
     {{0, "T01"}, {1, "PT02"}, {2, "C01"}, {3, "R01"}, {4, "G01"}, {5, "H01"}, {6, "L01"}, {7, "P01"},
      {8, "Q01"}, {9, "PQ01"}, {10, "Y02"}, {11, "M0F"}}, 0, "", true},
};
// clang-format on

void PrintTo(const CheckCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

// Adds the case parameter to the fixture, so the table-driven test shares SetUp, TearDown and the
// helpers.
class ProgramCheckCases : public ProgramCheckTest, public ::testing::WithParamInterface<CheckCase> {};

wxString ExpectedMessage(const CheckCase& c) {
    const wxString strFormat = LoadResString(c.nMessageId);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_FALSE(strFormat.empty()) << "string " << c.nMessageId << " is missing from the library";
    return wxString::Format(strFormat, c.pszArgument);
}

// Every case checks the verdict and also that the program's lines are byte for byte the same
// afterwards.
TEST_P(ProgramCheckCases, AcceptsOrNamesTheFirstFault) {
    const CheckCase& c = GetParam();
    m_nModelCode = c.nModelCode;
    // The series is stored in the program itself, while the model code is passed to the check as
    // an argument. Both must be set before the call.
    View().m_bLimit200 = c.bLimit200;
    for (const Coil& coil : c.coils)
        WriteCoil(View(), coil.nLine, coil.pszCell);
    // A small model's limit must not hide the lines above it.
    g_nLineLimit = 200;
    // Taken after the coils are written, so that the comparison at the end sees only what the
    // check itself did.
    const std::vector<uint8_t> before(View().m_lines, View().m_lines + PROG_LINES_BYTES);

    const std::optional<ProgramFault> fault = FindProgramFault(View(), m_nModelCode);
    if (c.nMessageId == 0) {
        // The message is streamed only when the expectation fails, which is when a fault exists,
        // so the optional is not read while empty.
        EXPECT_FALSE(fault) << ProgramFaultMessage(*fault).utf8_str();
    } else {
        const wxString strExpected = ExpectedMessage(c);
        // Guards the test itself: if the format string had no place for the argument, both
        // messages could be equal without naming the block.
        EXPECT_NE(strExpected.find(c.pszArgument), wxString::npos) << strExpected;
        // Must be fatal, as the next line reads the optional.
        ASSERT_TRUE(fault);
        EXPECT_EQ(ProgramFaultMessage(*fault), strExpected);
    }
    EXPECT_EQ(std::vector<uint8_t>(View().m_lines, View().m_lines + PROG_LINES_BYTES), before)
        << "the check changed the program";
}

// The last argument names each case after its pszName instead of its index, so a failure can be
// found in the table.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramCheckCases, ::testing::ValuesIn(CHECK_CASES),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(ProgramCheckTest, AnNContactOnA200LineProgramIsRefusedAndPassesOn300Lines) {
    // With both block bits set, the model cannot be the reason for the refusal.
    m_nModelCode = MODEL_FULL;
    // The contact letter is lower case, while the message is expected to show a capital N.
    WriteContact(View(), 7, 2, "n04");
    EXPECT_TRUE(Passes());
    // Only the series flag changes between the two checks, so the same contact passes on 300 lines
    // and is refused on 200.
    View().m_bLimit200 = 1;
    const std::optional<ProgramFault> fault = FindProgramFault(View(), m_nModelCode);
    ASSERT_TRUE(fault);
    EXPECT_EQ(ProgramFaultMessage(*fault), wxString::Format(LoadResString(res::IDS_BLOCK_NOT_ON_MODEL), "N"));
}

TEST_F(ProgramCheckTest, ContactsAreNotCoils) {
    // Five equal contacts and one coil of the same block: if contacts counted as coils, this would
    // be a double use.
    for (int nLine = 0; nLine < 5; ++nLine)
        WriteContact(View(), nLine, 0, "T05");
    // P01 as a coil would be refused on this model; as a contact it must pass.
    WriteContact(View(), 5, 2, "P01");
    WriteCoil(View(), 6, "T05");
    EXPECT_TRUE(Passes());
}

// --- Block usage ---------------------------------------------------------------------------------

// Every array of the usage table with its letters, so a flag set anywhere shows up by name.
struct UsageArray {
    const char* pszKind;
    // A plain function pointer, which the captureless lambdas below convert to. The span carries
    // the array's length along.
    std::span<const uint8_t> (*pFlags)(const BlockUsage&);
};

// The order of the rows is the order of the names in UsedBlocks. S is a single byte rather than an
// array, so it is wrapped as a span of length 1.
const UsageArray USAGE_ARRAYS[] = {
    {"T", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_T); }},
    {"C", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_C); }},
    {"R", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_R); }},
    {"G", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_G); }},
    {"H", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_H); }},
    {"L", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_L); }},
    {"P", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_P); }},
    {"AS", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_AS); }},
    {"MD", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_MD); }},
    {"PI", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_PI); }},
    {"MX", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_MX); }},
    {"AR", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_AR); }},
    {"MU", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_MU); }},
    {"DR", [](const BlockUsage& u) { return std::span<const uint8_t>(u.m_DR); }},
    {"S", [](const BlockUsage& u) { return std::span<const uint8_t>(&u.m_S, 1); }},
};

// The flags that are not 0, as "T05 DR81 S"; index 0 of a numbered array shows too, as no block has it.
std::string UsedBlocks(const BlockUsage& usage) {
    // Adds up the bytes of all arrays visited, for the size check at the end.
    size_t nBytes = 0;
    std::string strUsed;
    for (const UsageArray& array : USAGE_ARRAYS) {
        const std::span<const uint8_t> flags = array.pFlags(usage);
        nBytes += flags.size();
        // Starts at 0 so that a flag set at that index is seen. The index is printed in hex, 31 as
        // 1F, and a span of length 1 prints its letters without a number.
        for (size_t n = 0; n < flags.size(); ++n)
            if (flags[n] != 0)
                strUsed += flags.size() == 1
                               ? std::string(array.pszKind) + " "
                               : wxString::Format("%s%02X ", array.pszKind, unsigned(n)).ToStdString();
    }
    // If BlockUsage gains an array that has no row in the list, the byte sum falls short of the
    // struct's size and the test fails.
    EXPECT_EQ(nBytes, sizeof(BlockUsage)) << "the list of usage arrays is incomplete";
    return strUsed;
}

TEST_F(ProgramCheckTest, BlockUsageMarksTheBlocksOfTheCoils) {
    // Flags left from an earlier program must go.
    std::memset(&View().m_blockUsed, 1, sizeof(BlockUsage));
    // A paired timer marks its own number and the next: PT0A gives T0A and T0B. PT1F gives T1F
    // alone, because T20 does not exist.
    const char* const COILS[] = {
        "T05",  "PT0A", "PT1F", "C01",  "R1F",  "G10",  "H03",  "L08",  "P02", "S01",  // one-letter kinds
        "AS1F", "MD01", "PI0F", "MX02", "AR03", "MU0E",                                // two-letter kinds
        "DR01", "DR81", "DRF0",                                          // DR numbers above 0x80
        "Q01",  "Y02",  "M03",  "N04",  "PQ05",                          // outputs: no block
        "T20",  "T00",  "T1G",  "L09",  "P03",  "PI10", "MU10", "DRF1",  // no such element
    };
    int nLine = 0;
    for (const char* pszCell : COILS)
        WriteCoil(View(), nLine++, pszCell);
    // The last line of a 300-line program, so a scan that stops early would lose C1F.
    WriteCoil(View(), 299, "C1F");

    // The flags are not kept up to date by writing coils; they are read only after this call.
    View().UpdateBlockUsage();

    EXPECT_EQ(UsedBlocks(View().m_blockUsed),
              "T05 T0A T0B T1F C01 C1F R1F G10 H03 L08 P02 AS1F MD01 PI0F MX02 AR03 MU0E "
              "DR01 DR81 DRF0 S ");
}

}  // namespace
