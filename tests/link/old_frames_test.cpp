// The old frame set of relays of firmware 2.5 and lower: the download's frames byte by byte, what
// they leave out, the upload's replies in the old forms and their conversion, and a program written to
// the emulated old relay and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "link/comm_protocol.h"
#include "link/command_table.h"
#include "link/device_frame.h"
#include "link/download_frames.h"
#include "link/glyph_codec.h"
#include "link/line_group_codec.h"
#include "link/program_write.h"
#include "link/upload_run.h"
#include "link_test_env.h"
#include "model/program_data.h"
#include "model/shared_codes.h"
#include "res/string_ids.h"
#include "support/write_fixture.h"

namespace {

// Points at byte 0 of the record. The tests count from byte 1, which is where SetRecord puts its
// first value: mode in the high nibble, a second setting in the low one.
uint8_t* Rec(ProgramData& p, BlockTable table, int n) {
    return p.m_blockTables.Record(table, n);
}

// ---- the download's frames -------------------------------------------------------------------

struct OldFrameCase {
    const char* szName;
    DownloadFrame kind;
    // The element's number in the program's own counting. The frame may write it differently:
    // blocks go in hex, and glyph 39 goes as 2C.
    int n;
    // Fills the record and also sets the block's used flag, because a block not marked used gives
    // no frame at all.
    std::function<void(ProgramData&)> setUp;
    // The command table entry the builder must pick. One block kind can have two, as counters do
    // for mode 8 and clock blocks for mode 3.
    int nShape;
    int nLength;          // the bytes sent, ETX last
    // Its size is nLength less 8: five head bytes in front, two checksum characters and the ETX
    // behind. A 24-byte frame therefore has a body of 16.
    std::string strBody;  // bytes 5 up to the checksum
};

// One P step at its default: on time 00000, then period 00001. It must stand above the table,
// since objects in one source file are initialised in the order they are defined and the P01 entry
// joins these strings.
const std::string STEP_DEFAULT = "0000000001";

const OldFrameCase OLD_FRAME_CASES[] = {
    {"a timer in mode 0 goes as mode 8 with its time base", DownloadFrame::Timer, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_T[1] = 1;
         // The 3 of 0x03 goes to byte 13 and the mode to byte 15, as '8' in place of 0. The input
         // 'L','o' stands for none and becomes three blanks. Byte 16 is '0' for a constant,
         // followed by 1234.
         write_fixture::SetRecord(p, BlockTable::T, 1, {0x03, 0x12, 0x34, 'L', 'o'});
     },
     CMD_FWT_OLD, 24, "FWT01   30801234"},
    {"a timer's reference preset is its letter, 0 and the hex digit", DownloadFrame::Timer, 2,
     [](ProgramData& p) {
         p.m_blockUsed.m_T[2] = 1;
         // In 0xD3 the high nibble D selects the letter V and the low nibble is the number, giving
         // V03. The letter takes byte 16, where a constant has its '0', and two blanks fill the
         // digits left over.
         write_fixture::SetRecord(p, BlockTable::T, 2, {0x11, 0xD3, 0x00, 'I', 0x0A});
     },
     CMD_FWT_OLD, 24, "FWT02I0A101V03  "},
    {"a constant counter preset is six digits with no flag", DownloadFrame::Counter, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_C[1] = 1;
         // The preset's six digits are split over the record: 12 and 34 in bytes 2 and 3, the last
         // pair 56 in byte 8. Bytes 4 and 5 are one input (I01), bytes 6 and 7 the other (M1F).
         write_fixture::SetRecord(p, BlockTable::C, 1, {0x20, 0x12, 0x34, 'I', 0x01, 'M', 0x1F, 0x56});
     },
     CMD_FWC_OLD, 26, "FWC01I01M1F2123456"},
    {"a reference counter preset puts its letter in the flag's place", DownloadFrame::Counter, 2,
     [](ProgramData& p) {
         p.m_blockUsed.m_C[2] = 1;
         // 0xA5 is A05. Letter and number take three of the six preset places and blanks the other
         // three, so the frame keeps its 26 bytes.
         write_fixture::SetRecord(p, BlockTable::C, 2, {0x20, 0xA5, 0x00, 'L', 'o', 'L', 'o', 0});
     },
     CMD_FWC_OLD, 26, "FWC02      2A05   "},
    {"a counter in mode 8 takes the long shape with values C, A and B", DownloadFrame::Counter, 3,
     [](ProgramData& p) {
         p.m_blockUsed.m_C[3] = 1;
         // In mode 8 bytes 4 and 5 hold digits instead of an input, so the input number is the low
         // nibble of 0x82. A is bytes 2, 3, 6 (012345), B is bytes 4, 5, 7 (067890) and C is bytes
         // 8 and 9 (0005). The frame sends C first, then A, then B.
         write_fixture::SetRecord(p, BlockTable::C, 3,
                                  {0x82, 0x01, 0x23, 0x06, 0x78, 0x45, 0x90, 0x00, 0x05});
     },
     CMD_FWC_LONG, 37, "FWC03I02   800005012345067890"},
    {"a comparator in mode 0 goes as mode 6", DownloadFrame::Compare, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_G[1] = 1;
         // Bytes 4 and 5 are the two input numbers and bytes 6 and 7 their kinds: 0xF2 with 1
         // gives V01, 0xF5 with 2 gives C02. The compare value from bytes 2 and 3 goes last.
         write_fixture::SetRecord(p, BlockTable::G, 1, {0x03, 0x12, 0x34, 1, 2, 0xF2, 0xF5});
     },
     CMD_FWG_OLD, 24, "FWG016V01C021234"},
    {"an input kind the old relay lacks leaves a cleared byte, nothing of an earlier frame",
     DownloadFrame::Compare, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_G[1] = 1;
         // Kind 0xF6 has no old letter, so its place stays 0 while the number 01 still follows.
         // The expected string needs its explicit length because of that zero, and its literal is
         // split so that the digits after \0 are not read as part of the octal escape.
         write_fixture::SetRecord(p, BlockTable::G, 1, {0x20, 0xB3, 0x00, 1, 2, 0xF6, 0xF3});
     },
     CMD_FWG_OLD, 24,
     std::string("FWG012\0"
                 "01A02T03 ",
                 16)},
    {"a clock block in mode 0 goes as mode 5, ending at byte 23", DownloadFrame::Rtc, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_R[1] = 1;
         // The two days go as one digit each, and day 7 goes as 0: days 1 and 7 become "10". The
         // times 08:30 and 17:45 follow, which fills the body to byte 20.
         write_fixture::SetRecord(p, BlockTable::R, 1, {0x02, 1, 7, 0x08, 0x30, 0x17, 0x45});
     },
     CMD_FWR, 24, "FWR0151008301745"},
    {"a clock block in mode 3 takes the short shape with six pairs", DownloadFrame::Rtc, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_R[1] = 1;
         // Here the six bytes after the mode go as two digits each, 12 in place of the 10 of the
         // other modes. That makes this frame two bytes longer, 26 against 24.
         write_fixture::SetRecord(p, BlockTable::R, 1, {0x30, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
     },
     CMD_FWR_SHORT, 26, "FWR013010203040506"},
    {"a link block", DownloadFrame::Link, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_L[1] = 1;
         // The nibbles of the first byte go in reverse order: 0x23 is sent as "32".
         write_fixture::SetRecord(p, BlockTable::L, 1, {0x23, 'Q', 0x0B, 0x12});
     },
     CMD_FWL, 20, "FWL0132Q0B12"},
    {"P01 with its select inputs and steps, ending at byte 102", DownloadFrame::Pwm, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_P[1] = 1;
         // The record holds the period first (bytes 2 to 4, 31234) and the on time after it (bytes
         // 5 to 7, 55678), while the frame sends the on time first. The '2' in front of them is
         // the low nibble of 0x12.
         write_fixture::SetRecord(p, BlockTable::P, 1, {0x12, 0x03, 0x12, 0x34, 0x05, 0x56, 0x78});
         uint8_t* r = Rec(p, BlockTable::P, 1);
         // Eight steps of six bytes fill bytes 2 to 49, so the select inputs begin at 50, two
         // bytes each. The middle one, at 52, is left at its default and goes as blanks.
         r[50] = 'I';
         r[51] = 0x02;
         r[54] = 'M';
         r[55] = 0x1A;
     },
     CMD_FWP, 103,
     "FWP01I02   M1A25567831234" + STEP_DEFAULT + STEP_DEFAULT + STEP_DEFAULT + STEP_DEFAULT + STEP_DEFAULT +
         STEP_DEFAULT + STEP_DEFAULT},
    {"a text screen's fields narrowed, blanked and its plain rows cut to 12", DownloadFrame::TextScreen, 1,
     [](ProgramData& p) {
         p.m_blockUsed.m_H[1] = 1;
         write_fixture::SetRecord(p, BlockTable::H, 1, {0x10});
         auto& text = p.m_textScreens[1].m_text;
         // The field covers five cells, columns 3 to 7. T05 shrinks to T5 and '#' pads the field
         // to its old width, so the x under it is lost but y, z, w and v keep their columns.
         std::memcpy(text[0], "ABC\xF2T05xyzwvutsr", 16);  // a T field at column 3
         // A five-cell field from column 8 would reach column 12, past the last old column 11. The
         // whole field is blanked instead of being sent in part.
         std::memcpy(text[1], "abcdefgh\xF2T07ijkl", 16);  // the same at column 8
         // Both the zero byte and 0xFE go as blanks. The literal is split after \0 because the
         // digit 6 would otherwise join the octal escape.
         std::memcpy(text[2],
                     "01234\0"
                     "6789a\xFEZZZZ",
                     16);                                  // a zero byte, 0xFE in the 12th
         std::memcpy(text[3], "wxyzwxyzwxyz\xF2O12", 16);  // an on/off field at column 12
     },
     CMD_FWH, 62, "FWH011ABC\xF2T5##yzwvabcdefgh    01234 6789a wxyzwxyzwxyz"},
};

// Runs one test per table entry, so a wrong frame fails under its own case and the others still
// run.
class OldDownloadFrame : public ::testing::TestWithParam<OldFrameCase> {};

TEST_P(OldDownloadFrame, IsBuiltByteForByteInAClearedBuffer) {
    const OldFrameCase& c = GetParam();
    auto pProgram = std::make_unique<ProgramData>();
    c.setUp(*pProgram);
    // Kept to show that the builder narrows the text rows in a copy: the program must still hold
    // its 16-column rows after the download.
    TextScreen before[TEXT_SCREEN_COUNT];
    std::memcpy(before, pProgram->m_textScreens, sizeof before);
    g_nStationNo = 1;
    // Bytes an earlier frame left in the buffer.
    std::vector<uint8_t> frame(DOWNLOAD_FRAME_BYTES, 0xEE);
    const SentFrame sent = BuildOldDownloadFrame(frame, *pProgram, c.kind, c.n);
    ASSERT_EQ(sent.nShape, c.nShape);
    // An assertion that stops the test, because the length is used below to slice and index the
    // buffer.
    ASSERT_EQ(sent.nLength, c.nLength);
    // Compared as strings of known length, so a zero byte inside the body counts like any other
    // character.
    EXPECT_EQ(std::string(frame.begin() + 5, frame.begin() + c.nLength - 3), c.strBody);
    EXPECT_EQ(frame[0], FRAME_STX);
    EXPECT_EQ(frame[size_t(c.nLength - 1)], FRAME_ETX);
    EXPECT_TRUE(FrameChecksumMatches(frame, c.nLength));
    // Past the ETX nothing goes and nothing is left over.
    for (size_t i = size_t(c.nLength); i < frame.size(); ++i)
        ASSERT_EQ(frame[i], 0) << i;
    EXPECT_EQ(std::memcmp(before, pProgram->m_textScreens, sizeof before), 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, OldDownloadFrame, ::testing::ValuesIn(OLD_FRAME_CASES));

TEST(OldDownloadFrames, LeaveOutDefaultsUnusedBlocksAndWhatTheOldSetLacks) {
    auto pProgram = std::make_unique<ProgramData>();
    ProgramData& p = *pProgram;
    std::vector<uint8_t> frame(DOWNLOAD_FRAME_BYTES, 0);
    p.m_blockUsed.m_T[1] = 1;  // used but at its default record
    EXPECT_EQ(BuildOldDownloadFrame(frame, p, DownloadFrame::Timer, 1).nShape, DOWNLOAD_SKIPPED);
    write_fixture::SetRecord(p, BlockTable::T, 3, {0x22, 0x01, 0x00, 'L', 'o'});  // changed but not used
    EXPECT_EQ(BuildOldDownloadFrame(frame, p, DownloadFrame::Timer, 3).nShape, DOWNLOAD_SKIPPED);
    // Used and changed, so the number alone keeps it out: the old set ends at T15. P02 below is
    // the same case for a set that has P01 alone.
    p.m_blockUsed.m_T[16] = 1;
    write_fixture::SetRecord(p, BlockTable::T, 16, {0x22, 0x01, 0x00, 'L', 'o'});
    EXPECT_EQ(BuildOldDownloadFrame(frame, p, DownloadFrame::Timer, 16).nShape, DOWNLOAD_SKIPPED);
    p.m_blockUsed.m_P[2] = 1;
    write_fixture::SetRecord(p, BlockTable::P, 2, {0x13});
    EXPECT_EQ(BuildOldDownloadFrame(frame, p, DownloadFrame::Pwm, 2).nShape, DOWNLOAD_SKIPPED);
    std::memcpy(p.m_lines + 200 * PROG_LINE_BYTES, "I01-", 4);
    EXPECT_EQ(BuildOldDownloadFrame(frame, p, DownloadFrame::LineGroup, 51).nShape, DOWNLOAD_SKIPPED);
    EXPECT_EQ(BuildOldDownloadFrame(frame, p, DownloadFrame::Glyph, 40).nShape, DOWNLOAD_SKIPPED);
    EXPECT_EQ(BuildOldDownloadFrame(frame, p, DownloadFrame::AddSub, 1).nShape, DOWNLOAD_SKIPPED);
    // A blank group is left out; a group with a line in it goes with one-digit numbers.
    EXPECT_EQ(BuildOldDownloadFrame(frame, p, DownloadFrame::LineGroup, 1).nShape, DOWNLOAD_SKIPPED);
    std::memcpy(p.m_lines + 4 * PROG_LINE_BYTES, "I01-", 4);
    const SentFrame group = BuildOldDownloadFrame(frame, p, DownloadFrame::LineGroup, 2);
    EXPECT_EQ(group.nShape, CMD_LW_OLD);
    EXPECT_EQ(group.nLength, 51);
    EXPECT_EQ(std::string(frame.begin() + 5, frame.begin() + 11), "LW02I1");
    // Nothing was drawn in this glyph and it still gets a frame, unlike a blank line group. On the
    // wire its number is the index plus 5: 39 + 5 = 44, hex 2C.
    const SentFrame glyph = BuildOldDownloadFrame(frame, p, DownloadFrame::Glyph, 39);
    EXPECT_EQ(glyph.nShape, CMD_UW_OLD);
    EXPECT_EQ(std::string(frame.begin() + 5, frame.begin() + 9), "UW2C");
}

// ---- the upload's replies ----------------------------------------------------------------------

// A reply frame: head, letters and parameters from position 5, then payload from position 10.
std::vector<uint8_t> Reply(const std::string& strFrom5) {
    // The checksum is a fixed "00". That is enough because the tests hand these frames straight to
    // a section's decoder, past the exchange with the relay.
    const std::string str = std::string("\x02#011", 5) + strFrom5 + "00\x03";
    return {str.begin(), str.end()};
}

const UploadSection& Section(const char* szCommand) {
    for (const UploadSection& s : OldUploadSections())
        if (std::string(s.szCommand) == szCommand)
            return s;
    // Throws so that a mistyped command fails the test with its name instead of running some other
    // decoder.
    throw std::runtime_error(szCommand);
}

struct OldReplyCase {
    const char* szName;
    const char* szSection;
    std::string strReply;  // from position 5
    BlockTable table;
    std::vector<int> bytes;  // record bytes 1.. as stored; -1 keeps what the record held (0x55)
};

// The old forms keep what the reply held: an input number stays a character ('A', not 0x0A) and a
// comparator's kinds stay letters ('V', not 0xF2). ConvertOldUploadImage turns them into the
// current forms later.
const OldReplyCase OLD_REPLY_CASES[] = {
    {"a timer with '8' at 15 and '3' at 13 is mode 0, time base 3",
     "FRT",
     "FRT01   30801234",
     BlockTable::T,
     {0x03, 0x12, 0x34, 'L', 'o'}},
    {"a 'V' reference with 'B' is 0xDB, 0",
     "FRT",
     "FRT01I0A101V0B  ",
     BlockTable::T,
     {0x11, 0xDB, 0, 'I', 'A'}},
    {"a 'T' reference with '5' is 0xB5", "FRT", "FRT01   101T05  ", BlockTable::T, {0x11, 0xB5, 0}},
    {"a counter in mode 9 stores only its mode",
     "FRC",
     "FRC01      9000000",
     BlockTable::C,
     {0x90, -1, -1, -1, -1, -1, -1, -1, -1}},
    {"a counter in mode 8 reads its C, A and B values",
     "FRC",
     "FRC01I02   800005012345067890",
     BlockTable::C,
     {0x82, 0x01, 0x23, 0x06, 0x78, 0x45, 0x90, 0x00, 0x05}},
    {"a comparator with '6' at 10 is mode 0",
     "FRG",
     "FRG016V01C021234",
     BlockTable::G,
     {0x00, 0x12, 0x34, '1', '2', 'V', 'C'}},
    {"a clock block in mode 5 is mode 0 with weekday 0 as 7",
     "FRR",
     "FRR0151008301745",
     BlockTable::R,
     {0x00, 1, 7, 0x08, 0x30, 0x17, 0x45}},
    {"a clock block in mode 3 keeps its end day, where the checksum stands",
     "FRR",
     "FRR013010203040506",
     BlockTable::R,
     {0x30, 0x01, 0x02, 0x03, 0x04, 0x05, -1}},
    {"a link block keeps its number character for the conversion",
     "FRL",
     "FRL0132Q0B12",
     BlockTable::L,
     {0x23, 'Q', 'B', 0x12}},
};

TEST(OldUploadReplies, AreStoredInTheOldForms) {
    for (const OldReplyCase& c : OLD_REPLY_CASES) {
        SCOPED_TRACE(c.szName);
        auto pImage = std::make_unique<UploadImage>();
        uint8_t* r = pImage->m_program.m_blockTables.Record(c.table, 1);
        // Fills bytes 1 to 9, the longest case, with a value no reply here contains, so a byte the
        // decoder leaves alone can be told from one it stores.
        std::memset(r + 1, 0x55, 9);
        const std::vector<uint8_t> reply = Reply(c.strReply);
        Section(c.szSection).pDecoder(reply, 1, *pImage);
        for (size_t k = 0; k < c.bytes.size(); ++k)
            EXPECT_EQ(r[k + 1], c.bytes[k] < 0 ? 0x55 : c.bytes[k]) << "byte " << k + 1;
    }
}

TEST(OldUploadReplies, ConvertIntoTheCurrentFormsAndKeepWhatWasNotRead) {
    auto pImage = std::make_unique<UploadImage>();
    auto pProgram = std::make_unique<ProgramData>();
    // Must come before the decoders: the image starts from the program's contents, and the
    // decoders then overwrite what the replies carry.
    TakeUploadImage(*pProgram, *pImage);
    Section("FRL").pDecoder(Reply("FRL0132Q0B12"), 1, *pImage);
    // Mode 8 is the risky one for the conversion, since bytes 4 and 5 are digits of value B here
    // and not an input's letter and number. They must come through unchanged.
    Section("FRC").pDecoder(Reply("FRC01I02   800005012345067890"), 1, *pImage);
    // Line 0: contact I1, coil Q1 in the normal form; the three other lines blank.
    Section("LR").pDecoder(Reply("LR01I1      0        0        01Q1         "), 1, *pImage);
    // L09 and P01 are not read from such a relay and are in the current form already.
    std::memcpy(pImage->m_program.m_blockTables.Record(BlockTable::L, 9) + 1, "\x11I\x0C\x01", 4);
    const std::vector<uint8_t> p1(pImage->m_program.m_blockTables.Record(BlockTable::P, 1),
                                  pImage->m_program.m_blockTables.Record(BlockTable::P, 1) + 100);
    ConvertOldUploadImage(*pImage, UPLOAD_MODEL_LINK);
    const BlockParamTables& t = pImage->m_program.m_blockTables;
    // The reply's character 'B' has become the number 11.
    EXPECT_EQ(t.Record(BlockTable::L, 1)[3], 11);
    // Beyond L08, so no reply supplied it. Its number 0x0C is no character and must not be
    // converted a second time.
    EXPECT_EQ(t.Record(BlockTable::L, 9)[3], 0x0C);
    EXPECT_EQ(std::vector<uint8_t>(t.Record(BlockTable::P, 1), t.Record(BlockTable::P, 1) + 100), p1);
    const uint8_t* pC = t.Record(BlockTable::C, 1);
    EXPECT_EQ(pC[4], 0x06);
    EXPECT_EQ(pC[5], 0x78);
    EXPECT_EQ(pC[7], 0x90);
    const ProgramLine& line = pImage->m_program.Line(0);
    // Reads three bytes on from the first contact, so the one-digit "I1" has to be spread to
    // letter and two digits. The coil is checked in the same way.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&line.m_contacts[0]), 3), "I01");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&line.m_byCoilLetter), 3), "Q01");
}

TEST(OldUploadReplies, GlyphsSetTheUserGlyphCountTo40) {
    auto pImage = std::make_unique<UploadImage>();
    // Starts from a different count, so the 40 found afterwards must come from the decoder.
    pImage->m_nUserGlyphs = 60;
    Section("UR").pDecoder(Reply("UR05" + std::string(64, '0')), 1, *pImage);
    EXPECT_EQ(pImage->m_nUserGlyphs, OLD_USER_GLYPHS);
}

// ---- against the emulated old relay --------------------------------------------------------------

class CRecordingOldUpload : public IUploadHost {
public:
    void ShowSection(unsigned, int) override {}
    void ShowStep(int) override {}
    int ModelCode() const override { return 0x2C; }
    std::string FirmwareText() const override { return "2.3"; }
};

class OldRelay : public CLinkTest {
protected:
    void SetUp() override {
        CLinkTest::SetUp();
        m_relay.Update([](RelayState& s) {
            s.nFirmwareMajor = 2;
            s.nFirmwareMinor = 3;
            s.nModelCode = 0x2C;
        });
        // The link's firmware must agree with the relay state set above, as the two are kept
        // separately.
        m_link.fFirmware = 2.3f;
    }
};

// What the old set carries of one program: lines 1..200 with one-digit numbers, T/C/G/R/H 1..15, P01,
// L01..L08, glyphs 0..39.
void FillOldProgram(ProgramData& p) {
    // Gives a line the contact I01 and a coil with one hex digit after a '0', so n may go up to
    // 15. The blocks need such a coil to count as used.
    auto coil = [&](int nLine, uint8_t byLetter, int n) {
        uint8_t* pLine = p.m_lines + PROG_LINE_BYTES * nLine;
        std::memcpy(pLine, "I01-", 4);
        pLine[12] = 7;
        pLine[13] = byLetter;
        pLine[14] = '0';
        pLine[15] = uint8_t(HexDigitChar(n));
    };
    coil(0, 'T', 1);
    write_fixture::SetRecord(p, BlockTable::T, 1, {0x12, 0x12, 0x34, 'I', 0x02});
    coil(1, 'C', 1);
    write_fixture::SetRecord(p, BlockTable::C, 1, {0x20, 0x12, 0x34, 'I', 0x01, 'M', 0x0F, 0x56});
    coil(2, 'C', 2);
    write_fixture::SetRecord(p, BlockTable::C, 2, {0x82, 0x01, 0x23, 0x06, 0x78, 0x45, 0x90, 0x00, 0x05});
    coil(3, 'G', 1);
    write_fixture::SetRecord(p, BlockTable::G, 1, {0x20, 0x00, 0x50, 0x03, 0x04, 0xF2, 0xF4});
    coil(4, 'R', 15);
    write_fixture::SetRecord(p, BlockTable::R, 15, {0x10, 0x01, 0x05, 0x08, 0x30, 0x17, 0x45});
    coil(5, 'H', 1);
    write_fixture::SetRecord(p, BlockTable::H, 1, {0x10});
    std::memcpy(p.m_textScreens[1].m_text[0], "Hello relay     ", 16);
    coil(6, 'P', 1);
    write_fixture::SetRecord(p, BlockTable::P, 1, {0x12, 0x03, 0x12, 0x34, 0x05, 0x56, 0x78});
    coil(7, 'L', 2);
    write_fixture::SetRecord(p, BlockTable::L, 2, {0x23, 'Q', 0x0B, 0x12});
    coil(199, 'T', 15);
    write_fixture::SetRecord(p, BlockTable::T, 15, {0x21, 0x05, 0x00, 'L', 'o'});
    p.m_userGlyphs[39][5] = 0x81;
    // Comes after all the coils, since a block not marked used is left out of the download.
    p.UpdateBlockUsage();
}

TEST_F(OldRelay, AProgramWrittenAndReadBackKeepsWhatTheOldSetCarries) {
    write_fixture::CAgreeingWrite writer;
    writer.nModelCode = 0x2C;
    writer.fText = 3.2;
    // The writer keeps ownership, so this pointer is good for as long as the writer lives.
    ProgramData* pSent = writer.pProgram.get();
    FillOldProgram(*pSent);
    // The write command has to reach Armed before the download may run.
    ASSERT_EQ(RunWriteCommand(writer), WriteOutcome::Armed);
    const DownloadReport report = RunDownload(writer);
    ASSERT_TRUE(report.bWritten);
    // Only the old set went: groups to 50, blocks to 0F, 40 glyphs.
    for (const RelayRequest& r : m_relay.Requests()) {
        EXPECT_NE(r.strLetters, "GW");
        EXPECT_NE(r.strLetters, "EW");
    }
    EXPECT_TRUE(m_relay.Stored("LW01"));
    // Line groups are numbered in decimal, 200 lines / 4 = 50, while blocks are in hex: clock
    // block 15 is 0F.
    EXPECT_TRUE(m_relay.Stored("LW50"));
    EXPECT_TRUE(m_relay.Stored("FWR0F"));
    EXPECT_TRUE(m_relay.Stored("UW2C"));
    EXPECT_FALSE(m_relay.Stored("UW2D"));
    // The R frame outside mode 3 went up to its ETX only.
    EXPECT_EQ(m_relay.Stored("FWR0F")->size(), 11u);

    // Read into a program of other contents: what the old set does not carry stays.
    auto pRead = std::make_unique<ProgramData>();
    write_fixture::SetRecord(*pRead, BlockTable::T, 20, {0x33, 0x44});
    std::memcpy(pRead->m_lines + 250 * PROG_LINE_BYTES, "M05-", 4);
    auto pImage = std::make_unique<UploadImage>();
    TakeUploadImage(*pRead, *pImage);
    CRecordingOldUpload reader;
    ASSERT_TRUE(RunUploadOld(reader, *pImage));
    // Has to stand between the upload and the store, as the decoders leave records and lines in
    // the old forms.
    ConvertOldUploadImage(*pImage, 0x2C);
    StoreUploadImage(*pImage, *pRead);

    for (int nLine : {0, 1, 2, 3, 4, 5, 6, 7, 199}) {
        const ProgramLine& a = pSent->m_program.Line(nLine);
        const ProgramLine& b = pRead->m_program.Line(nLine);
        EXPECT_EQ(std::memcmp(&a.m_contacts[0], &b.m_contacts[0], 3), 0) << nLine;
        // Four bytes from the coil prefix on: the prefix, the letter and the two digits.
        EXPECT_EQ(std::memcmp(&a.m_byCoilPrefix, &b.m_byCoilPrefix, 4), 0) << nLine;
    }
    EXPECT_EQ(pRead->m_program.Line(8).m_byCoilLetter, ' ');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pRead->m_lines + 250 * PROG_LINE_BYTES), 4), "M05-");
    // The last number is how many record bytes to compare. It follows the block's use: C01 has 8,
    // C02 in mode 8 has 9, and P01 has 55 for its eight steps and the select inputs.
    for (auto [table, n, nBytes] : {std::tuple{BlockTable::T, 1, 5},
                                    {BlockTable::C, 1, 8},
                                    {BlockTable::C, 2, 9},
                                    {BlockTable::G, 1, 7},
                                    {BlockTable::R, 15, 7},
                                    {BlockTable::P, 1, 55},
                                    {BlockTable::L, 2, 4},
                                    {BlockTable::T, 15, 5}}) {
        const uint8_t* a = Rec(*pSent, table, n);
        const uint8_t* b = Rec(*pRead, table, n);
        for (int k = 1; k <= nBytes; ++k)
            EXPECT_EQ(a[k], b[k]) << "table " << int(table) << " record " << n << " byte " << k;
    }
    EXPECT_EQ(Rec(*pRead, BlockTable::T, 20)[1], 0x33);
    // The row comes back cut to the 12 columns an old frame carries, so the comparison ends there.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pRead->m_textScreens[1].m_text[0]), 12),
              "Hello relay ");
    EXPECT_EQ(pRead->m_userGlyphs[39][5], 0x81);
    EXPECT_EQ(pRead->m_nUserGlyphs, OLD_USER_GLYPHS);
}

TEST_F(OldRelay, AReplyThatFailsStopsTheOldUploadAndSaysTheProgramWasNotRead) {
    // The reply names the block and ends there, with no mode or values to decode.
    m_relay.SetReply("FRC03", "C03");
    auto pImage = std::make_unique<UploadImage>();
    CRecordingOldUpload reader;
    EXPECT_FALSE(RunUploadOld(reader, *pImage));
    // Compares the whole list, so the failure must be shown once, with its reason, and nothing
    // else beside it.
    EXPECT_EQ(m_link.shown, std::vector<std::string>{"#" + std::to_string(res::IDS_UPLOAD_FAILED) + " / #" +
                                                     std::to_string(res::IDS_REPLY_UNREADABLE)});
}

}  // namespace
