// Tests of the download frames: each kind and shape against bytes written out by hand, the text
// screen's adjustments, and every default record left out.
#include "link/download_frames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "link/comm_protocol.h"
#include "link/command_table.h"
#include "link/device_frame.h"
#include "model/program_data.h"

namespace {

// The frame from byte 5 (the letters) to the checksum, and whether its length, checksum and ETX
// are those of its shape.
struct Built {
    // The command whose shape the frame takes, or a negative value such as DOWNLOAD_SKIPPED when
    // no frame was built.
    int nIndex;
    std::string strBody;
    bool bClosed;
};

Built Build(const ProgramData& program, DownloadFrame kind, int n, double fFirmware = 3.2) {
    // The station is written into the frame, so it is fixed here to make the "?011" checked below
    // hold whatever ran earlier.
    g_nStationNo = 1;
    // The filler is neither zero nor a text character, so a byte the builder forgets to write
    // shows up in the compared body.
    std::vector<uint8_t> frame(DOWNLOAD_FRAME_BYTES, 0xEE);
    const int nIndex = BuildDownloadFrame(frame, program, kind, n, fFirmware);
    // A negative index has no length to look up, so this return must come before RequestLength.
    if (nIndex < 0)
        return {nIndex, "", false};
    // The length comes from the command table, not from the builder, so a wrong index also puts
    // the ETX and checksum in the wrong place and fails the case.
    const int nLen = RequestLength(nIndex);
    const bool bClosed = frame[0] == FRAME_STX && frame[size_t(nLen - 1)] == FRAME_ETX &&
                         FrameChecksumMatches(frame, nLen) &&
                         std::string(frame.begin() + 1, frame.begin() + 5) == "?011";
    // The last three bytes, two of checksum and the ETX, are left out of the body.
    return {nIndex, std::string(frame.begin() + 5, frame.begin() + nLen - 3), bClosed};
}

// The pointer goes into the program itself, so writing through it changes what the next Build
// sends.
uint8_t* Rec(ProgramData& p, BlockTable table, int n) {
    return p.m_blockTables.Record(table, n);
}

void Set(uint8_t* r, std::initializer_list<int> bytes) {
    // Filling starts at byte 1: byte 0 and the bytes after the list keep what the program had
    // there. The list must fit in the record.
    int k = 1;
    for (int b : bytes)
        r[k++] = uint8_t(b);
}

struct FrameCase {
    const char* szName;
    DownloadFrame kind;
    int n;
    std::function<void(ProgramData&)> setUp;
    int nIndex;
    std::string strBody;
};

const FrameCase FRAME_CASES[] = {
    {"a timer in mode 1 with base 2 and a constant preset", DownloadFrame::Timer, 1,
     [](ProgramData& p) {
         // The flag is needed because an unused timer is left out whatever its record holds.
         p.m_blockUsed.m_T[1] = 1;
         // 0x12 splits into mode 1 and base 2. The pair 'L', 'o' stands for no input and goes as
         // three blanks.
         Set(Rec(p, BlockTable::T, 1), {0x12, 0x12, 0x34, 'L', 'o', 0});
     },
     CMD_FWT, "FWT01012   0123400000"},
    {"a timer with an extra input and an operand preset", DownloadFrame::Timer, 2,
     [](ProgramData& p) {
         p.m_blockUsed.m_T[2] = 1;
         // The preset 0xD3 is an operand, sent as 1 and V03, where the constant above is sent as 0
         // and 1234. The input 'I', 0x0A goes as I0A.
         Set(Rec(p, BlockTable::T, 2), {0x11, 0xD3, 0x00, 'I', 0x0A, 0});
     },
     CMD_FWT, "FWT02011I0A1V03000000"},
    {"a counter in mode 7 takes I0 and its fast input", DownloadFrame::Counter, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_C[1] = 1;
         // The low digit of 0x73 picks the fast input I03; the second contact, 'L', 'o', goes as
         // blanks.
         Set(Rec(p, BlockTable::C, 1), {0x73, 0x00, 0x01, 'L', 'o', 'L', 'o', 0x00, 0});
     },
     CMD_FWC, "FWC0107I03   0000100"},
    {"a counter in mode 2 with its two contacts", DownloadFrame::Counter, 3,
     [](ProgramData& p) {
         p.m_blockUsed.m_C[3] = 1;
         // The six preset digits are not stored together: 12 and 34 are in bytes 2 and 3, and 56
         // is in byte 8, after the contacts. The frame joins them to 123456.
         Set(Rec(p, BlockTable::C, 3), {0x20, 0x12, 0x34, 'I', 0x01, 'M', 0x1F, 0x56, 0});
     },
     CMD_FWC, "FWC0302I01M1F0123456"},
    {"a counter in mode 8 takes the long shape", DownloadFrame::Counter, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_C[1] = 1;
         // Two six-digit values are split the same way: 01 23 with 45 from byte 6 gives 012345,
         // and 06 78 with 90 from byte 7 gives 067890. The last two bytes, 0005, go ahead of both.
         Set(Rec(p, BlockTable::C, 1), {0x82, 0x01, 0x23, 0x06, 0x78, 0x45, 0x90, 0x00, 0x05});
     },
     CMD_FWC_LONG, "FWC0108I020000500123450067890"},
    {"a comparator with constant inputs", DownloadFrame::Compare, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_G[1] = 1;
         // Both inputs are split between distant bytes: 00 and 12 make 0012, 01 and 34 make 0134.
         // They go before the 0050 that stands ahead of them in the record.
         Set(Rec(p, BlockTable::G, 1), {0x23, 0x00, 0x50, 0x12, 0x34, 0x00, 0x01, 0});
     },
     CMD_FWG, "FWG01023000120013400050"},
    {"a clock block in mode 0", DownloadFrame::Rtc, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_R[1] = 1;
         // The second day byte, 07, is sent as 00 in modes 0 and 2, but as it stands in modes 1
         // and 3.
         Set(Rec(p, BlockTable::R, 1), {0x00, 0x01, 0x07, 0x08, 0x30, 0x17, 0x45});
     },
     CMD_FWR, "FWR0100010008301745"},
    {"a clock block in mode 1", DownloadFrame::Rtc, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_R[1] = 1;
         Set(Rec(p, BlockTable::R, 1), {0x10, 0x01, 0x05, 0x08, 0x30, 0x17, 0x45});
     },
     CMD_FWR, "FWR0101010508301745"},
    {"a clock block in mode 2", DownloadFrame::Rtc, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_R[1] = 1;
         Set(Rec(p, BlockTable::R, 1), {0x20, 0x01, 0x07, 0x08, 0x30, 0x17, 0x45});
     },
     CMD_FWR, "FWR0102010008301745"},
    {"a clock block in mode 3 sends six BCD pairs", DownloadFrame::Rtc, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_R[1] = 1;
         Set(Rec(p, BlockTable::R, 1), {0x30, 0x01, 0x07, 0x08, 0x30, 0x17, 0x45});
     },
     CMD_FWR, "FWR0103010708301745"},
    {"a clock block in mode 4", DownloadFrame::Rtc, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_R[1] = 1;
         // Mode 4 sends 00 for the first day byte and for the 17, and keeps the 03, the 08 30 and
         // the 45.
         Set(Rec(p, BlockTable::R, 1), {0x40, 0x01, 0x03, 0x08, 0x30, 0x17, 0x45});
     },
     CMD_FWR, "FWR0104000308300045"},
    {"an analog input with a negative offset", DownloadFrame::AnalogIn, 3,
     [](ProgramData& p) {
         // 0x10 in the third byte is the sign, sent as the minus between 123 and 45.
         Set(Rec(p, BlockTable::A, 3), {0x01, 0x23, 0x10, 0x45});
     },
     CMD_AW, "AW3123-45"},
    {"a P block in mode 2 takes the short shape although it is not used", DownloadFrame::Pwm, 1,
     [](ProgramData& p) {
         // No usage flag is set here: the changed record alone gets this block sent. Mode 2 also
         // selects a different command, and with it the frame's length.
         Set(Rec(p, BlockTable::P, 1), {0x20, 0x00, 0x12, 0x34, 0x01, 0x23, 0x45});
     },
     CMD_FWP_SHORT, "FWP012101234012345"},
    {"a link block", DownloadFrame::Link, 2,
     [](ProgramData& p) {
         p.m_blockUsed.m_L[2] = 1;
         // The digits of 0x23 go in reverse order, as 32.
         Set(Rec(p, BlockTable::L, 2), {0x23, 'Q', 0x04, 0x1A});
     },
     CMD_FWL, "FWL0232Q041A"},
    {"a move of the constant 100 sends 1 and 0064", DownloadFrame::Move, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_MU[1] = 1;
         // The constant is stored in decimal digits, 00 01 00, but sent in hexadecimal, so 100
         // becomes 0064. The 1 before it marks a constant.
         Set(Rec(p, BlockTable::MU, 1), {0x10, 0x00, 0x01, 0x00, 0x80, 0x01, 0, 0, 1});
     },
     CMD_GWMU, "GWMU0101000011006400001"},
    {"a move constant above 65535 is sent as FFFF", DownloadFrame::Move, 2,
     [](ProgramData& p) {
         p.m_blockUsed.m_MU[2] = 1;
         // The digits read 99999, more than four hexadecimal digits can hold, so the largest value
         // is sent instead of a wrapped one.
         Set(Rec(p, BlockTable::MU, 2), {0x10, 0x09, 0x99, 0x99, 0x80, 0x0C, 0, 0x01, 0x02});
     },
     CMD_GWMU, "GWMU0201001021FFFF0000C"},
    {"a move from a data register", DownloadFrame::Move, 3,
     [](ProgramData& p) {
         p.m_blockUsed.m_MU[3] = 1;
         // For a register the mark before the value is 0, and the number 2B is sent unconverted.
         Set(Rec(p, BlockTable::MU, 3), {0x20, 0x30, 0x2B, 0x00, 0x80, 0x05, 0, 0, 1});
     },
     CMD_GWMU, "GWMU0302000010002B00005"},
    {"the shift register", DownloadFrame::Shift, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_S = 1;
         // The frame reorders the record: the input I03 first, then the 4, then the output Y02.
         Set(Rec(p, BlockTable::SHIFT, 1), {4, 'Y', 0x02, 'I', 0x03});
     },
     CMD_FWS, "FWS01I034Y02"},
    {"an add/sub block with a negative constant and an M output", DownloadFrame::AddSub, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_AS[1] = 1;
         // Three constants of three bytes each: the 1 in 0x10 is a minus sign, so 10 01 23 goes as
         // -00123. The final pair 1, 0x05 becomes the output M05.
         Set(Rec(p, BlockTable::AS, 1), {0x10, 0x01, 0x23, 0x00, 0x45, 0x67, 0x01, 0x00, 0x00, 1, 0x05});
     },
     CMD_GW_ASMD, "GWAS010-0012300045670010000M05"},
    {"a data register with a constant", DownloadFrame::DataReg, 0xF0,
     [](ProgramData& p) {
         p.m_blockUsed.m_DR[0xF0] = 1;
         // The register number goes in hexadecimal, F0, and the value as the decimal digits 34567.
         Set(Rec(p, BlockTable::DR, 0xF0), {0x03, 0x45, 0x67});
     },
     CMD_GWDR, "GWDRF00034567"},
    {"four channel values, negatives and values beyond five digits", DownloadFrame::DataRegValues, 0xD0,
     [](ProgramData& p) {
         // A value takes six characters, a 0 or minus and then its last five digits, so 123456
         // goes as 023456 and -123456 as -23456.
         const int values[4] = {5, -42, 123456, -123456};
         for (int i = 0; i < 4; ++i)
             ChannelSetting(p.m_runState, 6 + i).m_nValue = values[i];
     },
     CMD_HWDR, "HWDRD004000005-00042023456-23456"},
    {"the analog outputs when one is set", DownloadFrame::AnalogOut, 1,
     [](ProgramData& p) {
         // Setting output 2 is enough to send the frame, which carries four values of seven
         // characters; the other three go as zeros.
         Set(Rec(p, BlockTable::AQ, 2), {0x00, 0x12, 0x34});
     },
     CMD_PWAQ, "PWAQ01040000000000123400000000000000"},
    {"the end of the parameters", DownloadFrame::End, 1, [](ProgramData&) {}, CMD_CL, "EW"},
};

class DownloadFrameTable : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DownloadFrameTable, BuildsTheBytesOfItsShape) {
    const FrameCase& c = GetParam();
    // A new program for each case, so flags and records set by one row cannot reach the next.
    auto pProgram = std::make_unique<ProgramData>();
    c.setUp(*pProgram);
    const Built built = Build(*pProgram, c.kind, c.n);
    EXPECT_EQ(built.nIndex, c.nIndex) << c.szName;
    EXPECT_EQ(built.strBody, c.strBody) << c.szName;
    EXPECT_TRUE(built.bClosed) << c.szName;
}

INSTANTIATE_TEST_SUITE_P(Frames, DownloadFrameTable, ::testing::ValuesIn(FRAME_CASES));

}  // namespace

namespace {

// A screen with a double-width glyph's zero byte, a plain zero byte and a word field on row 2.
void WriteScreen(ProgramData& p) {
    Set(Rec(p, BlockTable::H, 1), {0x10});
    uint8_t* s = &p.m_textScreens[1].m_text[0][0];
    // Four rows of 16 characters, stored without a gap, so row 1 starts at s + 16.
    std::memset(s, ' ', 64);
    // The first zero belongs to the glyph opened by 0xFF and must stay; the second stands alone
    // and is sent as a space.
    const uint8_t row0[] = {'A', 0xFF, 0x00, 0x00, 'B'};
    std::memcpy(s, row0, sizeof row0);
    // The field is six cells long, from 0xF0 to the 4; the Z after it shows that blanking stops
    // there.
    const uint8_t row1[] = {0xF0, 'W', '1', '2', '3', '4', 'Z'};
    std::memcpy(s + 16, row1, sizeof row1);
}

TEST(DownloadTextScreen, KeepsADoubleWidthZeroAndBlanksWordFieldsUpTo3_0) {
    auto pProgram = std::make_unique<ProgramData>();
    WriteScreen(*pProgram);
    const Built old = Build(*pProgram, DownloadFrame::TextScreen, 1, 3.0);
    ASSERT_EQ(old.nIndex, CMD_FWH);
    EXPECT_TRUE(old.bClosed);
    const std::string strHead = "FWH011";
    ASSERT_EQ(old.strBody.size(), strHead.size() + 64);
    EXPECT_EQ(old.strBody.substr(0, strHead.size()), strHead);
    const std::string strScreen = old.strBody.substr(strHead.size());
    // The length 5 is needed: without it the string would end at the zero byte being tested.
    EXPECT_EQ(strScreen.substr(0, 5), std::string("A\xFF\x00 B", 5));
    EXPECT_EQ(strScreen.substr(16, 7), "      Z");
    // 3.1 has the word fields: they go as they stand.
    const Built current = Build(*pProgram, DownloadFrame::TextScreen, 1, 3.1);
    EXPECT_EQ(current.strBody.substr(strHead.size() + 16, 7), "\xF0W1234Z");
    // The program keeps its own bytes.
    EXPECT_EQ(pProgram->m_textScreens[1].m_text[0][3], 0);
    EXPECT_EQ(pProgram->m_textScreens[1].m_text[1][0], 0xF0);
}

TEST(DownloadTextScreen, ABlankScreenWithABlankRecordIsLeftOut) {
    auto pProgram = std::make_unique<ProgramData>();
    // Both parts must be blank for the screen to be left out: this record byte and the 64 text
    // bytes.
    Set(Rec(*pProgram, BlockTable::H, 2), {' '});
    std::memset(pProgram->m_textScreens[2].m_text, 0, 64);
    EXPECT_EQ(Build(*pProgram, DownloadFrame::TextScreen, 2).nIndex, DOWNLOAD_SKIPPED);
    // A single character in the very last cell is enough to send the screen, so the blank test has
    // to look at the whole text.
    pProgram->m_textScreens[2].m_text[3][15] = 'x';
    EXPECT_EQ(Build(*pProgram, DownloadFrame::TextScreen, 2).nIndex, CMD_FWH);
}

// Every block kind marked used but still holding its default record is left out, and so is a block
// that is not used, whatever it holds.
TEST(DownloadSkips, DefaultRecordsAndUnusedBlocksAreLeftOut) {
    auto pProgram = std::make_unique<ProgramData>();
    ProgramData& p = *pProgram;
    BlockUsage& u = p.m_blockUsed;
    // With the flags set, a skip can come only from the default record and not from the block
    // being unused.
    u.m_T[1] = u.m_C[1] = u.m_G[1] = u.m_R[1] = u.m_L[1] = u.m_P[1] = u.m_MU[1] = u.m_S = 1;
    u.m_AS[1] = u.m_MD[1] = u.m_PI[1] = u.m_MX[1] = u.m_AR[1] = u.m_DR[1] = 1;
    // The defaults of a new program, and the G record's inputs 1 and 2 whatever the model.
    Set(Rec(p, BlockTable::G, 1), {0x12, 0, 0, 1, 2, 0xF3, 0xF3});
    const DownloadFrame kinds[] = {DownloadFrame::Timer,     DownloadFrame::Counter,  DownloadFrame::Compare,
                                   DownloadFrame::Rtc,       DownloadFrame::Link,     DownloadFrame::Pwm,
                                   DownloadFrame::Move,      DownloadFrame::Shift,    DownloadFrame::AddSub,
                                   DownloadFrame::MulDiv,    DownloadFrame::Pid,      DownloadFrame::Mux,
                                   DownloadFrame::Ramp,      DownloadFrame::DataReg,  DownloadFrame::AnalogIn,
                                   DownloadFrame::AnalogOut, DownloadFrame::LineGroup};
    for (DownloadFrame kind : kinds)
        EXPECT_EQ(Build(p, kind, 1).nIndex, DOWNLOAD_SKIPPED) << int(kind);
    // A changed record of a block the program does not use is not sent either.
    Set(Rec(p, BlockTable::T, 2), {0x12, 0x12, 0x34, 'L', 'o', 0});
    // The same record is sent for timer 1 in the frame table, so here the missing flag is what
    // holds it back.
    EXPECT_EQ(Build(p, DownloadFrame::Timer, 2).nIndex, DOWNLOAD_SKIPPED);
    // The closing frames and the glyphs always go.
    EXPECT_EQ(Build(p, DownloadFrame::End, 1).nIndex, CMD_CL);
    // These two go although the program was given neither a glyph nor a channel value.
    EXPECT_EQ(Build(p, DownloadFrame::Glyph, 59).nIndex, CMD_UW);
    EXPECT_EQ(Build(p, DownloadFrame::DataRegValues, 0xD4).nIndex, CMD_HWDR);
}

}  // namespace
