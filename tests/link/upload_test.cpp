// Tests of the program upload: the decoders on replies built byte by byte, the sections a model
// reads, and the round trip of random programs through the download frames and the upload against
// the relay emulator, with what does not travel listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "link/download_frames.h"
#include "link/line_group_codec.h"
#include "link/program_write.h"
#include "link/upload_run.h"
#include "link_test_env.h"
#include "model/program_compare.h"
#include "model/shared_codes.h"
#include "res/string_ids.h"
#include "support/write_fixture.h"

namespace {

// A reply frame: STX, '#', station 01, device '1', then the letters and data, checksum and ETX.
std::vector<uint8_t> Reply(const std::string& strBody) {
    // The '#' also ends the hex escape, so the station digits after it are not read as part of the
    // STX byte.
    const std::string str = CRelayEmulator::Close(std::string("\x02#011") + strBody);
    std::vector<uint8_t> reply(str.begin(), str.end());
    // The zeros after the ETX give the decoder a buffer of the same length that the exchange
    // itself fills, so a decoder sees the reply with unused space behind it.
    reply.resize(REPLY_BUFFER_BYTES, 0);
    return reply;
}

// Looks the section up by its exact command text, so the decoder tests use the same decoder and
// ordinal range as a real upload and do not name decoder functions themselves.
const UploadSection& Section(const char* szCommand) {
    for (const UploadSection& section : UploadSections())
        if (std::strcmp(section.szCommand, szCommand) == 0)
            return section;
    // A command missing from the table throws, which ends the running test as a failure; there is
    // no section that could be returned by reference in its place.
    throw std::runtime_error(szCommand);
}

// Copies the range into a vector so that EXPECT_EQ compares contents and prints the bytes on
// failure, where a bare pointer would compare addresses.
std::vector<uint8_t> Bytes(const uint8_t* p, int n) {
    return std::vector<uint8_t>(p, p + n);
}

// Splits the device code into its three bytes, high byte first. The callers place them themselves,
// because in a record the third byte is not next to the first two: a timer keeps them at bytes 2,
// 3 and 6.
std::vector<uint8_t> ValueSourceOf(const char* szName) {
    const int nCode = OperandDeviceCode(szName);
    return {uint8_t(nCode >> 16), uint8_t(nCode >> 8), uint8_t(nCode)};
}

// One reply and the record bytes it must produce. The entries of byteIndexes and expected pair up
// by position, so both lists need the same length and order; bytes that are not listed are not
// checked.
struct DecoderCase {
    const char* szName;
    const char* szCommand;  // the section
    int nOrdinal;
    std::string strBody;  // from the letters on
    BlockTable table;
    std::vector<int> byteIndexes;  // the record bytes checked, in this order
    std::vector<uint8_t> expected;
};

const DecoderCase DECODER_CASES[] = {
    {"a timer whose preset names timer 0A stores its ValueSource",
     "FRT",
     1,
     "FRT01"
     "0"
     "11"
     "   "
     "1T0A0"
     "00000",
     BlockTable::T,
     {1, 2, 3, 6, 4, 5},
     [] {
         // The mode "11" becomes 0x11, the three blanks of the contact become 'L', 'o', and the
         // leading 1 of "1T0A0" marks the preset as a reference, so its code fills bytes 2, 3 and
         // 6.
         std::vector<uint8_t> v = ValueSourceOf("T0A0");
         return std::vector<uint8_t>{0x11, v[0], v[1], v[2], 'L', 'o'};
     }()},
    {"a mode-8 counter whose value A is a data register keeps the reference",
     "FRC",
     2,
     "FRC02"
     "08"
     "I02"
     "01234"
     "1DR0500"
     "0000100",
     BlockTable::C,
     {1, 8, 9, 2, 3, 6, 4, 5, 7},
     [] {
         // Mode 8 and the 2 of I02 join into 0x82. The constant "01234" lands in bytes 8 and 9,
         // the reference in 2, 3 and 6, and the constant "0000100" in 4, 5 and 7 as 00 01 00.
         std::vector<uint8_t> v = ValueSourceOf("DR05");
         return std::vector<uint8_t>{0x82, 0x12, 0x34, v[0], v[1], v[2], 0x00, 0x01, 0x00};
     }()},
    {"a comparator's mode byte keeps a low nibble sent as a hex letter",
     "FRG",
     1,
     "FRG01"
     "01B"
     "00105"
     "00206"
     "01234",
     BlockTable::G,
     {1, 6, 4, 7, 5, 2, 3},
     {0x1B, 0x01, 0x05, 0x02, 0x06, 0x12, 0x34}},
    {"a link block's first bit number comes back as its hex pair",
     "FRL",
     3,
     "FRL03"
     "23M3F57",
     BlockTable::L,
     {1, 2, 3, 4},
     {0x32, 'M', 0x3F, 0x57}},
    {"a negative constant operand sets the high nibble, a reference its kind",
     "GRAS",
     4,
     "GRAS04"
     "0-11234"
     "1DR0A00"
     "0000007"
     "M1F",
     BlockTable::AS,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
     [] {
         // The first operand "0-11234" is a constant: the minus sign gives the high nibble 1 and
         // the leading digit the low one, hence 0x11, 0x12, 0x34. The reference has a two-byte
         // code, and its third byte is stored as 0.
         const int nCode = OperandDeviceCode12("DR0A");
         return std::vector<uint8_t>{
             0x11, 0x12, 0x34, uint8_t(nCode / 256), uint8_t(nCode % 256), 0, 0x00, 0x00, 0x07, 1, 0x1F};
     }()},
    {"a clock switch's weekday 0 on the line is the code 7",
     "FRR",
     5,
     "FRR05"
     "02"
     "0003"
     "08301745",
     BlockTable::R,
     {1, 2, 3, 4, 5, 6, 7},
     {0x20, 7, 3, 0x08, 0x30, 0x17, 0x45}},
    {"a move block's constant source comes as four hex digits",
     "GRMU",
     2,
     "GRMU02"
     "03"
     "00"
     "1"
     "27"
     "10064"
     "00005",
     BlockTable::MU,
     {1, 8, 9, 2, 3, 4, 6},
     {0x30, 1, 0x27, 0x00, 0x01, 0x00, 0x05}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecoderCase. With it a failing case is listed by its sentence.
void PrintTo(const DecoderCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class UploadDecoder : public ::testing::TestWithParam<DecoderCase> {};

// Runs one decoder on a built reply with no line or emulator involved, then picks out the listed
// bytes of the record with the case's ordinal. A failure here therefore lies in the decoding and
// not in the exchange.
TEST_P(UploadDecoder, StoresTheRecordBytesOfItsReply) {
    const DecoderCase& c = GetParam();
    auto pImage = std::make_unique<UploadImage>();
    const std::vector<uint8_t> reply = Reply(c.strBody);
    Section(c.szCommand).pDecoder(reply, c.nOrdinal, *pImage);
    const uint8_t* pRecord = pImage->m_program.m_blockTables.Record(c.table, c.nOrdinal);
    std::vector<uint8_t> got;
    for (int k : c.byteIndexes)
        got.push_back(pRecord[k]);
    EXPECT_EQ(got, c.expected) << c.szName;
}

INSTANTIATE_TEST_SUITE_P(Replies, UploadDecoder, ::testing::ValuesIn(DECODER_CASES));

TEST(UploadLines, ALinkDigitThatIsNoUpperCaseHexDigitLeavesItsColumnAsItWas) {
    // Both characters lie just outside the accepted digits: 'a' is a hex digit in lower case, and
    // ':' is the character that follows '9'.
    for (const char cDigit : {'a', ':'}) {
        auto pImage = std::make_unique<UploadImage>();
        uint8_t* pLinks = pImage->m_program.m_links;
        // The fill value makes a write visible: a decoder that stored a cleared or a set link
        // would replace 0x77.
        std::memset(pLinks, 0x77, PROG_LINES_BYTES);
        std::string strData(sizeof(LineGroupData), ' ');
        // The link digit of a column is its byte at offset 12. Columns 0 and 2 get the valid digit
        // '0', so the middle column is the one that must be skipped.
        for (int c = 0; c < 3; ++c)
            strData[size_t(c) * sizeof(LineGroupData::Column) + 12] = c == 1 ? cDigit : '0';
        for (int l = 0; l < 4; ++l)
            strData[size_t(3 * sizeof(LineGroupData::Column) + 4 * l)] = ' ';
        Section("LR").pDecoder(Reply("LR02" + strData), 2, *pImage);
        // Group 2 holds lines 4..7; the middle column's flags stand at byte 6 of each line's record.
        for (int l = 4; l < 8; ++l)
            EXPECT_EQ(pLinks[16 * l + 6], 0x77) << cDigit << " line " << l;
    }
}

// A host that records the sections shown; the model code and firmware text are the test's.
class CRecordingUpload : public IUploadHost {
public:
    // Keeps the text id together with the announced request count, in the order shown, so a test
    // can check that the count promised to the progress display matches the requests sent.
    void ShowSection(unsigned nTextId, int nRequests) override { sections.emplace_back(nTextId, nRequests); }
    void ShowStep(int) override {}
    int ModelCode() const override { return nModelCode; }
    std::string FirmwareText() const override { return strFirmware; }

    // Picks the sections that are read. It is separate from the model code in the relay's state,
    // so a test can change one and leave the other.
    int nModelCode = 0x2C;
    std::string strFirmware = "3.2";
    std::vector<std::pair<unsigned, int>> sections;
};

// Connects the recording host to the emulated relay. Firmware 3.2 is set in the relay, in the link
// and as the host's text, and a test that changes the text leaves the other two as they are.
class UploadRun : public CLinkTest {
protected:
    void SetUp() override {
        CLinkTest::SetUp();
        m_relay.Update([](RelayState& s) {
            s.nFirmwareMajor = 3;
            s.nFirmwareMinor = 2;
            s.nModelCode = 0x2C;
        });
        m_link.fFirmware = 3.2f;
    }
    bool Upload(UploadImage& image) { return RunUpload(m_host, image); }
    // Counts requests by the beginning of letters plus parameters: "FRC" counts the reads of all
    // counters, "FRC02" those of counter 2. The match is anchored at the start, so "AR" does not
    // count "GRAR" requests.
    int Requests(const std::string& strLettersAndKind) const {
        int n = 0;
        for (const RelayRequest& r : m_relay.Requests())
            if ((r.strLetters + r.strParams).compare(0, strLettersAndKind.size(), strLettersAndKind) == 0)
                ++n;
        return n;
    }

    CRecordingUpload m_host;
};

// The marker 0x37 in P 1 is carried into the image before the upload and must still be there
// afterwards, which shows that a section left out also leaves its records as they were.
TEST_F(UploadRun, AModelWithoutPwmOrLinkBitsReadsNoPwmLinkOrMoveBlocks) {
    m_host.nModelCode = 0x08;
    auto pProgram = std::make_unique<ProgramData>();
    uint8_t* pP = pProgram->m_blockTables.Record(BlockTable::P, 1);
    pP[1] = 0x37;
    auto pImage = std::make_unique<UploadImage>();
    TakeUploadImage(*pProgram, *pImage);
    ASSERT_TRUE(Upload(*pImage));
    EXPECT_EQ(Requests("FRP"), 0);
    EXPECT_EQ(Requests("FRL"), 0);
    EXPECT_EQ(Requests("GRMU"), 0);
    EXPECT_EQ(pImage->m_program.m_blockTables.Record(BlockTable::P, 1)[1], 0x37);
    // Without this the counts below would include the requests of the first upload. The second run
    // changes the host's model code alone and reads 2 PWM, 8 link and 15 move blocks.
    m_relay.ClearRequests();
    m_host.nModelCode = 0x24;
    ASSERT_TRUE(Upload(*pImage));
    EXPECT_EQ(Requests("FRP"), 2);
    EXPECT_EQ(Requests("FRL"), 8);
    EXPECT_EQ(Requests("GRMU"), 15);
}

TEST_F(UploadRun, FirmwareText1_6ReadsFourAnalogChannelsAndDefaultsTheOtherFour) {
    m_host.strFirmware = "1.6";
    auto pImage = std::make_unique<UploadImage>();
    // All eight channels start with 05 in bytes 1 to 4, so the defaults expected in channels 5 to
    // 8 can only come from the upload writing them, not from a fresh image.
    for (int c = 1; c <= 8; ++c)
        std::memset(pImage->m_program.m_blockTables.Record(BlockTable::A, c) + 1, 0x05, 4);
    ASSERT_TRUE(Upload(*pImage));
    EXPECT_EQ(Requests("AR"), 4);
    // The progress section must announce four requests as well; announcing eight would leave the
    // gauge short of its end.
    EXPECT_EQ(std::count(m_host.sections.begin(), m_host.sections.end(),
                         std::pair<unsigned, int>(res::IDS_UPLOAD_ANALOG_IN, 4)),
              1);
    for (int c = 5; c <= 8; ++c)
        EXPECT_EQ(Bytes(pImage->m_program.m_blockTables.Record(BlockTable::A, c) + 1, 4),
                  (std::vector<uint8_t>{0, 0x10, 0, 0}))
            << c;
    // 1.7 is the other side of the limit. The link's own firmware number stays 3.2 throughout, so
    // the host's text is what decides the channel count.
    m_relay.ClearRequests();
    m_host.strFirmware = "1.7";
    ASSERT_TRUE(Upload(*pImage));
    EXPECT_EQ(Requests("AR"), 8);
}

TEST_F(UploadRun, AnUnreadableReplyStopsTheUploadAndSaysTheProgramWasNotRead) {
    // Every attempt of the third timer read comes back broken.
    m_relay.SetReply("FRT03", "T03");
    auto pImage = std::make_unique<UploadImage>();
    EXPECT_FALSE(Upload(*pImage));
    // Counters are read after timers, so no counter request means that the upload ended at the
    // broken timer and did not go on with the next section.
    EXPECT_EQ(Requests("FRC"), 0);
    // One message: the read stopped, because the reply stayed unreadable.
    EXPECT_EQ(m_link.shown, std::vector<std::string>{"#" + std::to_string(res::IDS_UPLOAD_FAILED) + " / #" +
                                                     std::to_string(res::IDS_REPLY_UNREADABLE)});
}

// ---- the round trip ----------------------------------------------------------------------------

// One rule of what the download does not carry, so the relay cannot give it back: the bits of mask
// in byte nByte of a record of the table, when the record is as When says.
struct NotTravelling {
    BlockTable table;
    int nByte;
    uint8_t mask;
    // Called with the record that was sent, not the one read back, since the sent mode and value
    // decide what the download leaves out. The pointer is to byte 0 of the record.
    bool (*When)(const uint8_t* r);
    const char* szWhy;
};

bool Always(const uint8_t*) {
    return true;
}
// Tells a constant from a reference for values that start at byte 2. A constant is BCD, so its
// high nibble is at most 9: 0x12 gives 0x10 and counts as a constant, while a first byte from 0xA0
// up is a reference.
bool ConstantFirst(const uint8_t* r) {
    return (r[2] & 0xF0) <= 0x90;
}
// The mode is the high nibble of byte 1 in the tables that use this: 0x82 is mode 8.
int Mode(const uint8_t* r) {
    return r[1] >> 4;
}
// Operands need another limit than ConstantFirst, because the high nibble of a constant is its
// sign, 0 or 1. So 0x11 0x12 0x34 is the constant -11234, and a first byte of 0x20 or more is a
// reference.
bool ReferenceAt(const uint8_t* p) {
    return (p[0] & 0xF0) > 0x10;
}

// A rule that is too wide hides a decoding error, and one that is missing fails on the random
// filler that CRandomProgram puts into such bytes. For example, a mode 3 counter is excused the
// low nibble of byte 1 and the whole of byte 9, while a mode 8 counter matches no rule and is
// compared in full.
const NotTravelling NOT_TRAVELLING[] = {
    {BlockTable::T, 6, 0xFF, ConstantFirst, "a constant timer preset has no third byte on the line"},
    {BlockTable::C, 1, 0x0F, [](const uint8_t* r) { return Mode(r) < 7; }, "modes 0..6 keep no fast input"},
    {BlockTable::C, 4, 0xFF, [](const uint8_t* r) { return Mode(r) == 7; },
     "mode 7 sends I0 and its fast input"},
    {BlockTable::C, 5, 0xFF, [](const uint8_t* r) { return Mode(r) == 7; },
     "in place of the unused direction"},
    {BlockTable::C, 9, 0xFF, [](const uint8_t* r) { return Mode(r) < 8; }, "byte 9 is used in mode 8 only"},
    {BlockTable::G, 8, 0xFF, ConstantFirst, "a constant compare value has no third byte"},
    {BlockTable::R, 1, 0x0F, Always, "the low nibble of a clock switch's mode byte carries nothing"},
    {BlockTable::R, 2, 0xFF, [](const uint8_t* r) { return Mode(r) == 4; }, "mode 4 does not use byte 2"},
    {BlockTable::R, 6, 0xFF, [](const uint8_t* r) { return Mode(r) == 4; }, "mode 4 does not use byte 6"},
    {BlockTable::H, 1, 0x0F, Always, "the low nibble of a text screen's mode byte carries nothing"},
    {BlockTable::A, 1, 0xF0, Always, "the gain hundreds are one digit"},
    {BlockTable::A, 3, 0x0F, Always, "only the sign nibble of the offset sign travels"},
    {BlockTable::P, 56, 0xFF, Always, "the output of P n is sent as n"},
    {BlockTable::P, 1, 0x0F, [](const uint8_t* r) { return Mode(r) == 2; },
     "the short form has no step count"},
    {BlockTable::P, 2, 0xFF, [](const uint8_t* r) { return Mode(r) == 2 && ConstantFirst(r); },
     "the short form's constant sends two bytes"},
    {BlockTable::MU, 1, 0x0F, Always, "the low nibble of a move block's mode byte carries nothing"},
    {BlockTable::MU, 4, 0xFF, [](const uint8_t* r) { return r[2] == 0x80; },
     "a register source has no third byte"},
    {BlockTable::MU, 5, 0xFF, Always, "the destination is always a register: only its number travels"},
    {BlockTable::MU, 7, 0xFF, Always, "as byte 5"},
};

// Sets the mask to zero before it collects the rules, so it has to run before OperandMask, which
// only adds bits; in the other order the operand bits would be lost.
bool Excluded(BlockTable table, const uint8_t* r, int k, uint8_t& mask) {
    mask = 0;
    for (const NotTravelling& rule : NOT_TRAVELLING)
        if (rule.table == table && rule.nByte == k && rule.When(r))
            mask |= rule.mask;
    // P blocks in the short form send bytes 1..7 only.
    if (table == BlockTable::P && Mode(r) == 2 && k >= 8 && k <= 55)
        mask = 0xFF;
    return mask != 0;
}

// The operand fields of the arithmetic, analog and register tables: a reference carries its kind and
// number only, and an output of kind 0 no number.
struct OperandFields {
    // An nOutput of 0 can stand for "no output", because byte 0 of a record is never compared and
    // no output field starts there.
    BlockTable table;
    std::vector<int> operands;  // first bytes of three-byte OperandRef fields
    int nOutput;                // first byte of the output field, 0 for none
};
// These offsets must agree with the ones CRandomProgram::Fill writes its operands and outputs to.
// A wrong offset would test an ordinary byte for being a reference and mask the wrong bytes.
const OperandFields OPERAND_FIELDS[] = {
    {BlockTable::AS, {1, 4, 7}, 10},
    {BlockTable::MD, {1, 4, 7}, 10},
    {BlockTable::PI, {2, 5, 8, 11, 14, 17}, 20},
    {BlockTable::MX, {2, 5, 8, 11}, 0},
    {BlockTable::AR, {2, 5, 8, 11, 14, 17, 20}, 27},
    {BlockTable::DR, {1}, 0},
    {BlockTable::AQ, {1}, 0},
};

void OperandMask(BlockTable table, const uint8_t* r, int k, uint8_t& mask) {
    for (const OperandFields& fields : OPERAND_FIELDS) {
        if (fields.table != table)
            continue;
        // For a reference at byte 4 the low nibble of byte 4 and the whole of byte 6 are ignored,
        // and byte 5 is compared in full. A constant adds no mask, so its sign and five digits
        // must all come back.
        for (int nAt : fields.operands)
            if (ReferenceAt(r + nAt) && (k == nAt || k == nAt + 2))
                mask |= k == nAt ? 0x0F : 0xFF;
        // With output kind 0 just the number byte is ignored; the kind byte itself is still
        // compared, so a kind that came back as 1 or 2 would fail.
        if (fields.nOutput && r[fields.nOutput] == 0 && k == fields.nOutput + 1)
            mask |= 0xFF;
    }
}

// The block that the coil of line l drives: every T, C, G, R, H, L, P, S, AS, MD, PI, MX, AR and MU
// block once, then the first data registers.
std::pair<const char*, int> CoilBlockOfLine(int l) {
    static constexpr std::pair<const char*, int> BLOCKS[] = {
        {"T", 31}, {"C", 31},  {"G", 31},  {"R", 31},  {"H", 31},  {"L", 8},   {"P", 2},
        {"S", 1},  {"AS", 31}, {"MD", 31}, {"PI", 15}, {"MX", 15}, {"AR", 15}, {"MU", 15},
    };
    for (const auto& [szBlock, nCount] : BLOCKS) {
        if (l < nCount)
            return {szBlock, l + 1};
        l -= nCount;
    }
    return {"DR", l + 1};
}

// The used flags of a table's records, for the tables whose records the write sends only when used.
const uint8_t* UsedFlags(const BlockUsage& u, BlockTable table) {
    switch (table) {
        case BlockTable::T:
            return u.m_T;
        case BlockTable::C:
            return u.m_C;
        case BlockTable::G:
            return u.m_G;
        case BlockTable::R:
            return u.m_R;
        case BlockTable::L:
            return u.m_L;
        case BlockTable::P:
            return u.m_P;
        case BlockTable::AS:
            return u.m_AS;
        case BlockTable::MD:
            return u.m_MD;
        case BlockTable::PI:
            return u.m_PI;
        case BlockTable::MX:
            return u.m_MX;
        case BlockTable::AR:
            return u.m_AR;
        case BlockTable::MU:
            return u.m_MU;
        case BlockTable::DR:
            return u.m_DR;
        default:
            // No flags means that the caller compares the records regardless of use, as with text
            // screens and analog outputs. The shift block also ends here, and the caller checks
            // its single flag separately.
            return nullptr;
    }
}

// Builds a program from a seed. Bytes that the line does not carry get random filler instead of
// zeros, so a comparison rule that is missing shows up. The same build gives the same program for
// the same seed, so a failing seed can be run again.
class CRandomProgram {
public:
    explicit CRandomProgram(unsigned nSeed) : m_rng(nSeed) {}

    // Both ends are included, and nLow must not be above nHigh.
    int Int(int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(m_rng); }
    // Two decimal digits, 0x00 to 0x99, with no nibble above 9; that is what keeps a constant
    // apart from a reference.
    uint8_t Bcd() { return uint8_t(Int(0, 9) << 4 | Int(0, 9)); }
    uint8_t Byte() { return uint8_t(Int(0, 255)); }
    template <typename T>
    T Pick(std::initializer_list<T> items) {
        // The list must not be empty, since the upper end would then be -1. The item is returned
        // by value, so it outlives the temporary list.
        return *(items.begin() + Int(0, int(items.size()) - 1));
    }
    void Contact(uint8_t* p) {
        // One contact in four is the pair 'L', 'o', the form in which a blank contact field comes
        // back from the relay.
        if (Int(0, 3) == 0) {
            p[0] = 'L';
            p[1] = 'o';
        } else {
            p[0] = uint8_t(Pick({'I', 'X', 'Q', 'Y', 'M', 'N', 'T', 'C', 'i', 'q', 'm'}));
            p[1] = uint8_t(Int(1, 0x1F));
        }
    }
    // Takes three separate pointers because the bytes are scattered in the records, and a counter
    // may keep its third byte outside the record altogether.
    void ValueSource(uint8_t* p0, uint8_t* p1, uint8_t* p2, bool bConstantHasThird) {
        // Half of the values are constants. Where a constant has no third byte on the line, that
        // byte gets any value, which the comparison must then ignore; a reference always uses all
        // three.
        if (Int(0, 1)) {
            *p0 = Bcd();
            *p1 = Bcd();
            *p2 = bConstantHasThird ? Bcd() : Byte();
            return;
        }
        const char* szName =
            Pick<const char*>({"T050", "T1A0", "C030", "C1F0", "V030", "A020", "AT01", "AQ02", "DR05", "DRF0",
                               "AS03", "MD1F", "PI0F", "MX02", "AR0F"});
        const int nCode = OperandDeviceCode(szName);
        *p0 = uint8_t(nCode >> 16);
        *p1 = uint8_t(nCode >> 8);
        *p2 = uint8_t(nCode);
    }
    // With bSigned the high nibble of the first byte is 0 or 1 for the sign; without it the nibble
    // stays 0. The remaining five nibbles are decimal digits.
    void Operand(uint8_t* p, bool bSigned) {
        if (Int(0, 1)) {
            p[0] = uint8_t((bSigned ? Int(0, 1) << 4 : 0) | Int(0, 9));
            p[1] = Bcd();
            p[2] = Bcd();
            return;
        }
        const char* szName = Pick<const char*>(
            {" V03", " A02", " T1A", " C05", "AT01", "AQ02", "DR05", "AS03", "MD1F", "PI0F"});
        const int nCode = OperandDeviceCode12(szName);
        // The low nibble here and the whole third byte are filler: a reference sends its kind and
        // number only, and OperandMask excludes these bits.
        p[0] = uint8_t(nCode / 256 | Int(0, 15));
        p[1] = uint8_t(nCode % 256);
        p[2] = Byte();
    }
    void Output(uint8_t* p) {
        p[0] = uint8_t(Int(0, 2));
        p[1] = uint8_t(Int(1, 0x3F));
    }

    // A program of every block kind in every mode the line carries, all blocks used.
    void Fill(ProgramData& program) {
        BlockParamTables& t = program.m_blockTables;
        std::memset(&program.m_blockUsed, 1, sizeof program.m_blockUsed);
        for (int l = 0; l < PROG_MAX_LINES; ++l) {
            ProgramLine& line = program.m_program.Line(l);
            // The contacts are drawn without regard to valid element numbers, "00" included. That
            // works because CYesWriteHost answers the program checks with yes.
            for (ProgramLine::Contact& c : line.m_contacts) {
                c.m_byLetter = uint8_t(Pick({' ', 'I', 'i', 'X', 'Q', 'M', 'T', 'C', 'D'}));
                c.m_szNumber[0] = uint8_t(HexDigit(uint8_t(Int(0, 1))));
                c.m_szNumber[1] = uint8_t(HexDigit(uint8_t(Int(0, 15))));
                c.m_byLink = uint8_t(Pick({'-', ' '}));
            }
            // The coils use the blocks, one after the other, so the write sends their records.
            const auto [szBlock, nBlock] = CoilBlockOfLine(l);
            // A two-letter name is split: "AS" puts 'A' in the prefix and 'S' in the letter. A
            // one-letter name such as "T" has its terminating zero at index 1, so the prefix is
            // the normal coil mode.
            line.m_byCoilPrefix = szBlock[1] ? uint8_t(szBlock[0]) : uint8_t(CoilMode::Normal);
            line.m_byCoilLetter = uint8_t(szBlock[1] ? szBlock[1] : szBlock[0]);
            // The block number is written as two hex digits: timer 31 becomes '1', 'F'.
            line.m_szCoilNumber[0] = uint8_t(HexDigit(uint8_t(nBlock >> 4)));
            line.m_szCoilNumber[1] = uint8_t(HexDigit(uint8_t(nBlock & 15)));
            for (int k = 0; k < 3; ++k)
                program.m_links[16 * l + 2 + 4 * k] = Int(0, 4) == 0 && l > 0 ? LINK_MARKER : 0;
        }
        for (int n = 1; n <= 31; ++n) {
            uint8_t* r = t.Record(BlockTable::T, n);
            r[1] = uint8_t(Int(1, 8) << 4 | Int(0, 3));
            ValueSource(&r[2], &r[3], &r[6], false);
            Contact(&r[4]);

            r = t.Record(BlockTable::C, n);
            // Cycles the modes so that each occurs for every seed: counter 7 has mode 7, counter 8
            // mode 8 and counter 9 mode 1 again. Modes 7 and 8 carry the low nibble, so there it
            // is kept to 1 or 2.
            const int m = 1 + (n - 1) % 8;
            r[1] = uint8_t(m << 4 | (m >= 7 ? Int(1, 2) : Int(0, 15)));
            r[9] = Byte();
            *t.CounterExtra(n) = 0;
            if (m < 8) {
                ValueSource(&r[2], &r[3], &r[8], true);
                Contact(&r[4]);
                // Overwrites the contact just stored at bytes 4 and 5 with filler, because mode 7
                // does not send them.
                if (m == 7) {
                    r[4] = Byte();
                    r[5] = Byte();
                }
                Contact(&r[6]);
            } else {
                // Mode 8 holds three values and no contacts, which fills bytes 2 to 9 completely,
                // so the third byte of this value goes to CounterExtra. It matters for a reference
                // only.
                ValueSource(&r[8], &r[9], t.CounterExtra(n), false);
                ValueSource(&r[2], &r[3], &r[6], true);
                ValueSource(&r[4], &r[5], &r[7], true);
            }

            r = t.Record(BlockTable::G, n);
            r[1] = uint8_t(Int(0, 7) << 4 | Int(0, 15));
            ValueSource(&r[2], &r[3], &r[8], false);
            // The two bytes of a compared value lie apart: the first value is at bytes 6 and 4,
            // the second at 7 and 5.
            for (int k : {0, 1}) {
                if (Int(0, 1)) {
                    r[6 + k] = Bcd();
                    r[4 + k] = Bcd();
                } else {
                    const int nCode =
                        OperandDeviceCode8(Pick<const char*>({" A01", " A02", " T05", " C1F", "AT01"}));
                    // Adding 0xF0 raises the high byte above any BCD byte, so it can be told from
                    // a constant, which is at most 0x99.
                    r[6 + k] = uint8_t((nCode >> 8) + 0xF0);
                    r[4 + k] = uint8_t(nCode);
                }
            }

            r = t.Record(BlockTable::R, n);
            const int nRtcMode = 1 + (n - 1) % 4;
            r[1] = uint8_t(nRtcMode << 4 | Int(0, 15));
            for (int k = 2; k <= 7; ++k)
                r[k] = Bcd();
            // Outside mode 3 bytes 2 and 3 are weekdays, drawn from 1 to 7 and not 0, since a 0 on
            // the line is stored as 7. In mode 4 byte 2 is unused and gets filler.
            if (nRtcMode != 3) {
                r[2] = nRtcMode == 4 ? Byte() : uint8_t(Int(1, 7));
                r[3] = uint8_t(Int(1, 7));
            }
            if (nRtcMode == 4)
                r[6] = Byte();

            r = t.Record(BlockTable::H, n);
            r[1] = uint8_t(Pick({0x10, 0x20}) | Int(0, 15));
            uint8_t* pText = &program.m_textScreens[n].m_text[0][0];
            for (int i = 0; i < 64; ++i)
                pText[i] = uint8_t(Int(0x21, 0x7E));
            // Adds three glyph pairs, 0xFF and a code. The start is at most 62 so that the code
            // still fits in the 64 bytes. Code 3 equals the ETX character, so many screens have
            // one inside their data.
            for (int k = 0; k < 3; ++k) {
                const int i = Int(0, 62);
                pText[i] = 0xFF;
                pText[i + 1] = uint8_t(Pick({0, 3, Int(1, 0x20)}));
            }
            // This byte may fall on the first half of a pair. With 0xFF 0x00 at 10 and 11, writing
            // 0xF0 at 10 leaves a lone zero at 11, which the loop below must replace.
            pText[Int(0, 60)] = uint8_t(Pick({0xF0, 0xF1, 0xF2}));
            // A zero byte is data only as the second byte of a glyph pair; elsewhere the download
            // sends a blank, which is the program's own rule for screens.
            for (int i = 0; i < 64; ++i)
                if (pText[i] == 0 && (i == 0 || pText[i - 1] != 0xFF))
                    pText[i] = 'Z';

            for (BlockTable arithmetic : {BlockTable::AS, BlockTable::MD}) {
                r = t.Record(arithmetic, n);
                for (int k : {1, 4, 7})
                    Operand(&r[k], true);
                Output(&r[10]);
            }
        }
        for (int c = 1; c <= 8; ++c) {
            uint8_t* r = t.Record(BlockTable::A, c);
            // The high nibble is filler; the low one is the single digit of the gain hundreds that
            // travels.
            r[1] = uint8_t(Int(0, 15) << 4 | Int(0, 9));
            r[2] = Bcd();
            r[3] = Pick<uint8_t>({0x10, 0x00});
            r[4] = uint8_t(Int(0, 5) << 4 | Int(0, 9));
        }
        for (int n = 1; n <= 2; ++n) {
            uint8_t* r = t.Record(BlockTable::P, n);
            // P 2 is in the short form for every seed, while P 1 takes either form depending on
            // the draw.
            const bool bShort = n == 2 || Int(0, 1);
            r[56] = uint8_t(Int(1, 2));
            if (bShort) {
                r[1] = uint8_t(0x20 | Int(0, 15));
                ValueSource(&r[2], &r[3], &r[4], true);
                if (ConstantFirst(r))
                    r[2] = uint8_t(Int(0, 9));
            } else {
                // The long form is mode 1, and its low nibble is the step count, 1 to 8. All eight
                // steps are filled whatever the count, since the comparison covers bytes up to 55
                // in this form.
                r[1] = uint8_t(0x10 | Int(1, 8));
                for (int k = 50; k <= 54; k += 2)
                    Contact(&r[k]);
            }
            // The long form has eight steps of two three-byte values at 2 + 6s and 5 + 6s. Step 7
            // ends at byte 49, just before the contacts at 50. The short form uses just the value
            // at byte 5 here.
            for (int s = 0; s < (bShort ? 1 : 8); ++s)
                for (int nAt : {2, 5}) {
                    // The short form's value at byte 2 was stored above together with its own
                    // limit, so it must not be drawn again.
                    if (bShort && nAt == 2)
                        continue;
                    uint8_t* v = &r[nAt + 6 * s];
                    ValueSource(&v[0], &v[1], &v[2], true);
                    // A constant has five digits, so its first byte holds a single one; Bcd may
                    // have given two.
                    if ((v[0] & 0xF0) <= 0x90)
                        v[0] = uint8_t(Int(0, 9));
                }
        }
        for (int n = 1; n <= 8; ++n) {
            uint8_t* r = t.Record(BlockTable::L, n);
            // The two digits of this byte are swapped on the line: "23" in the decoder case above
            // is stored as 0x32.
            r[1] = uint8_t(Int(1, 8) << 4 | Int(1, 2));
            r[2] = uint8_t(Pick({'I', 'X', 'Q', 'Y', 'M', 'N'}));
            r[3] = uint8_t(Int(1, 0x3F));
            r[4] = Pick<uint8_t>({0x01, 0x09, 0x17, 0x25, 0x33, 0x41, 0x49, 0x57});
        }
        for (int n = 1; n <= 15; ++n) {
            uint8_t* r = t.Record(BlockTable::MU, n);
            r[1] = uint8_t(Int(1, 5) << 4 | Int(0, 15));
            if (Int(0, 1)) {
                // The line carries the constant as four hex digits and the record holds five
                // decimal ones, so the draw stops at 65535, which is stored as 6, 0x55, 0x35.
                const int v = Int(0, 65535);
                r[2] = uint8_t(v / 10000);
                r[3] = uint8_t((v / 1000 % 10) << 4 | (v / 100 % 10));
                r[4] = uint8_t((v / 10 % 10) << 4 | (v % 10));
            } else {
                // 0x80 marks a register source. Its number is in byte 3, and byte 4 is filler that
                // the comparison skips for this marker.
                r[2] = 0x80;
                r[3] = uint8_t(Int(1, 0xEF));
                r[4] = Byte();
            }
            r[5] = Byte();
            r[6] = uint8_t(Int(1, 0xF0));
            r[7] = Byte();
            // The count is split into its hundreds and two BCD digits: 127 becomes 1 and 0x27.
            const int nCount = Int(0, 127);
            r[8] = uint8_t(nCount / 100);
            r[9] = uint8_t((nCount / 10 % 10) << 4 | nCount % 10);

            r = t.Record(BlockTable::PI, n);
            // No rule excludes this byte for PI, MX or AR blocks, so its low digit, unlike that of
            // a move block, must come back.
            r[1] = uint8_t(0x10 | Int(0, 9));
            Operand(&r[2], true);
            Operand(&r[5], true);
            for (int k : {8, 11, 14, 17})
                Operand(&r[k], false);
            Output(&r[20]);

            r = t.Record(BlockTable::MX, n);
            r[1] = uint8_t(0x10 | Int(0, 9));
            Contact(&r[14]);
            Contact(&r[16]);
            for (int k : {2, 5, 8, 11})
                Operand(&r[k], true);

            r = t.Record(BlockTable::AR, n);
            r[1] = uint8_t(0x10 | Int(0, 9));
            Contact(&r[23]);
            Contact(&r[25]);
            for (int k : {2, 5, 8, 20})
                Operand(&r[k], true);
            for (int k : {11, 14, 17})
                Operand(&r[k], false);
            Output(&r[27]);
        }
        uint8_t* s = t.Record(BlockTable::SHIFT, 1);
        s[1] = uint8_t(Int(1, 8));
        s[2] = uint8_t(Pick({'Q', 'Y', 'M'}));
        s[3] = uint8_t(Int(1, 0x10));
        Contact(&s[4]);
        // Fills all 240 registers, although the lines use just the first few; the comparison skips
        // a register whose used flag is not set.
        for (int n = 1; n <= 240; ++n)
            Operand(t.Record(BlockTable::DR, n) + 1, true);
        for (int n = 1; n <= 4; ++n)
            Operand(t.Record(BlockTable::AQ, n) + 1, true);
        for (int e = 6; e <= 25; ++e)
            ChannelSetting(program.m_runState, e).m_nValue = Int(-99999, 99999);
        for (auto& glyph : program.m_userGlyphs)
            for (uint8_t& by : glyph)
                by = Byte();
        for (int& v : program.m_sysSet)
            v = Int(0, 1);
        // Has to follow the loop above, which would put this setting back to 0 or 1 and so leave 2
        // and 3 untested.
        program.m_sysSet[SYSSET_IO_NUMBER] = Int(0, 3);
        program.m_nLcdLanguage = Int(0, 8);
        // The X digit the write sends: the I/O alarm, with the Z keys above it.
        program.m_nXSettings = program.m_sysSet[SYSSET_Z_SET] * 2 + program.m_sysSet[SYSSET_IO_ALARM];
        for (int k = 0; k < 4; ++k)
            program.m_nDeviceSet[k] = Int(0, 9);
        program.m_nDeviceSet[4] = Int(6, 90);
        program.m_nDeviceSet[5] = Int(0, 9);
    }

private:
    std::mt19937 m_rng;
};

// The write's host with every check passed and every question answered yes.
class CYesWriteHost : public IWriteHost {
public:
    // Keeps a reference, so the program must live until both the command and the download are
    // done.
    explicit CYesWriteHost(ProgramData& program) : m_program(program) {}

    ProgramData& Program() override { return m_program; }
    // Model 0x2C and firmware 3.2 match the state that UploadRun gives the relay; they have to be
    // changed together.
    int ModelCode() const override { return 0x2C; }
    double FirmwareText() const override { return 3.2; }
    int CheckFirmwareFeatures() override { return 0; }
    // The real checks could refuse a random program, and the test is about what travels, so the
    // checks here pass without looking.
    bool CheckProgram() override { return true; }
    bool CheckBlocksForFirmware() override { return true; }
    bool CheckElementRanges() override { return true; }
    bool CheckProgramLength() override { return true; }
    bool DeviceModelFits(int) override { return true; }
    void SetDeviceIdentity(float, const std::string&) override {}
    // A message means that the write met a problem, so it is recorded as a failure and is not
    // silently dropped.
    void ShowMessage(unsigned nId) override { ADD_FAILURE() << "the write told " << nId; }
    bool Confirm(unsigned) override { return true; }
    void ShowLengthRefusal() override { ADD_FAILURE() << "the write refused the length"; }
    WritePasswordAnswer AskWritePassword() override { return {true, true, 0}; }
    void SetDevicePassword(int) override {}
    void ShowWritten() override {}
    bool RestartAfterWrite() const override { return false; }
    void SetRestartAfterWrite(bool) override {}
    void StopRunningDevice() override { StopDevice(); }
    void RestartDevice() override { RunDevice(); }
    void ShowProgress() override {}
    void SetProgressSection(unsigned, int) override {}
    void SetProgressPos(int) override {}
    void DownloadFinished(bool) override {}

private:
    ProgramData& m_program;
};

class UploadRoundTrip : public UploadRun {
protected:
    // The editor's write: its command (the settings and the clear), then the download of every section.
    void Download(ProgramData& program) {
        CYesWriteHost host(program);
        // The command must arm the write before the download runs. A failed ASSERT leaves this
        // function only, so a caller that goes on has to check for failure itself.
        ASSERT_EQ(RunWriteCommand(host), WriteOutcome::Armed);
        ASSERT_TRUE(RunDownload(host).bWritten);
    }
};

TEST_F(UploadRoundTrip, RandomProgramsComeBackInEveryFieldThatTravels) {
    for (unsigned nSeed = 1; nSeed <= 6; ++nSeed) {
        // Adds the seed to every failure message of this pass, which is what is needed to run the
        // failing program again.
        SCOPED_TRACE("seed " + std::to_string(nSeed));
        auto pSent = std::make_unique<ProgramData>();
        CRandomProgram random(nSeed);
        random.Fill(*pSent);
        // Gives 1, 2, 3, 0, 1, 2 expansions over the six seeds, so the count read back at the end
        // is checked for every value from 0 to 3.
        m_relay.Update([&](RelayState& state) { state.nExpansions = int(nSeed % 4); });
        Download(*pSent);
        // Stops after a failed download, including one that merely reported a message through the
        // host; comparing a half-written relay would bury the cause under byte differences.
        if (HasFailure())
            return;

        // The editor reads into a new program of the relay's model.
        auto pRead = std::make_unique<ProgramData>();
        auto pImage = std::make_unique<UploadImage>();
        // The image starts from the new program, is filled by the upload and goes back with
        // StoreUploadImage. pRead does not get the uploaded data before that last step.
        TakeUploadImage(*pRead, *pImage);
        ASSERT_TRUE(Upload(*pImage));
        StoreUploadImage(*pImage, *pRead);

        // The lines come back in the line codec's own form (its test covers that form).
        std::array<uint8_t, PROG_LINES_BYTES> lines{}, links{};
        for (int g = 1; g <= LINE_GROUP_COUNT; ++g) {
            LineGroupData data;
            // The sent lines are encoded and decoded once more to get the expected result, because
            // the codec may store an equal line in another form than the random one.
            EncodeLineGroup(pSent->m_lines, g, data);
            DecodeLineGroup(data, g, lines, links);
        }
        EXPECT_EQ(Bytes(pRead->m_lines, 4800), Bytes(lines.data(), 4800));
        EXPECT_EQ(Bytes(pRead->m_links, 4800), Bytes(links.data(), 4800));

        int nCompared = 0;
        for (const BlockTableInfo& info : BLOCK_TABLES)
            for (int n = 1; n <= info.nRecords; ++n) {
                const uint8_t* a = pSent->m_blockTables.Record(info.table, n);
                const uint8_t* b = pRead->m_blockTables.Record(info.table, n);
                // Only analog channels 1..8 exist on the relay, and an unused block's record is not sent.
                if (info.table == BlockTable::A && n > 8)
                    continue;
                // The flags are those of the sent program after the download, so the comparison
                // covers the same blocks that the write treated as used.
                const uint8_t* pUsed = UsedFlags(pSent->m_blockUsed, info.table);
                if ((pUsed && !pUsed[n]) || (info.table == BlockTable::SHIFT && !pSent->m_blockUsed.m_S))
                    continue;
                // Counted so that the loop cannot pass by skipping too much; the total is checked
                // below.
                ++nCompared;
                for (int k = 1; k < info.nRecordBytes; ++k) {
                    uint8_t mask = 0;
                    // Excluded sets the mask afresh and OperandMask adds to it, so these two calls
                    // must keep this order.
                    Excluded(info.table, a, k, mask);
                    OperandMask(info.table, a, k, mask);
                    if (info.table == BlockTable::P && k > 56)
                        mask = 0xFF;
                    // The mask is taken off both sides, so the bits that do not travel cannot
                    // differ and the remaining ones must be equal.
                    EXPECT_EQ(a[k] & ~mask, b[k] & ~mask)
                        << "table " << int(info.table) << " record " << n << " byte " << k;
                }
            }
        // The lines use 288 blocks and at least 12 data registers; the 8 analog settings and 4 analog
        // outputs go whether used or not.
        EXPECT_GE(nCompared, 288 + 12 + 8 + 4);
        for (int n = 1; n <= 31; ++n) {
            const uint8_t* r = pSent->m_blockTables.Record(BlockTable::C, n);
            // The extra counter byte lies outside the record, so the loop above does not see it.
            // It is compared just for mode 8 with a reference at byte 8; for a constant it holds
            // filler.
            const bool bThird = Mode(r) == 8 && (r[8] & 0xF0) > 0x90;
            if (bThird) {
                EXPECT_EQ(*pSent->m_blockTables.CounterExtra(n), *pRead->m_blockTables.CounterExtra(n)) << n;
            }
            EXPECT_EQ(Bytes(pSent->m_textScreens[n].m_text[0], 64),
                      Bytes(pRead->m_textScreens[n].m_text[0], 64))
                << "screen " << n;
        }
        for (int e = 6; e <= 25; ++e)
            EXPECT_EQ(ChannelSetting(pSent->m_runState, e).m_nValue,
                      ChannelSetting(pRead->m_runState, e).m_nValue);
        EXPECT_EQ(Bytes(&pSent->m_userGlyphs[0][0], sizeof pSent->m_userGlyphs),
                  Bytes(&pRead->m_userGlyphs[0][0], sizeof pRead->m_userGlyphs));
        // The read must also set the glyph count to the full set, not just deliver the bytes.
        EXPECT_EQ(pRead->m_nUserGlyphs, VIEW_USER_GLYPHS);
        EXPECT_TRUE(std::equal(std::begin(pSent->m_sysSet), std::end(pSent->m_sysSet), pRead->m_sysSet));
        EXPECT_TRUE(
            std::equal(std::begin(pSent->m_nDeviceSet), std::end(pSent->m_nDeviceSet), pRead->m_nDeviceSet));
        EXPECT_EQ(pRead->m_nXSettings, pSent->m_nXSettings);
        EXPECT_EQ(pRead->m_nExpansionsFound, int(nSeed % 4));
    }
}

// ---- the comparison's reading --------------------------------------------------------------------

class CompareRead : public UploadRoundTrip {
protected:
    // Leaves the relay and m_pProgram with the same program, so a difference in a test comes from
    // what that test changes. If the download fails with an ASSERT here, GoogleTest does not run
    // the test body.
    void SetUp() override {
        UploadRoundTrip::SetUp();
        m_pProgram = std::make_unique<ProgramData>();
        write_fixture::FillEveryBlockKind(*m_pProgram, 40);
        // Removes what the line does not carry, so the comparison can demand no difference at all
        // and needs no masks. It must come before the usage update and the download.
        write_fixture::KeepOnlyWhatTravels(*m_pProgram);
        m_pProgram->UpdateBlockUsage();
        Download(*m_pProgram);
        // The counts in the tests then cover the reading for the comparison and not the write
        // before it.
        m_relay.ClearRequests();
    }
    // The image must be started with the program's model code before the reading fills it.
    bool ReadForCompare(CompareImage& image) {
        StartCompareImage(image, m_pProgram->m_byModelCode);
        return ReadProgramForCompare(m_host, image);
    }
    std::unique_ptr<ProgramData> m_pProgram;
};

TEST_F(CompareRead, TheProgramJustWrittenComparesEqualAndIsNotTouched) {
    auto pImage = std::make_unique<CompareImage>();
    // A copy taken before the reading; the byte comparison at the end shows that the reading and
    // the comparison left the open program alone.
    const auto pBefore = std::make_unique<ProgramImage>(m_pProgram->m_program);
    ASSERT_TRUE(ReadForCompare(*pImage));
    const std::deque<CompareDifference> diffs =
        CompareProgramImages(pImage->m_program, m_pProgram->m_program);
    for (const CompareDifference& d : diffs)
        ADD_FAILURE() << "line " << d.nRow << " cell " << d.nCell << " kind " << d.nKind;
    EXPECT_EQ(std::memcmp(pBefore.get(), &m_pProgram->m_program, sizeof(ProgramImage)), 0);
    // The program and its blocks only: no analog settings, user glyphs or settings.
    EXPECT_EQ(Requests("LR"), LINE_GROUP_COUNT);
    EXPECT_EQ(Requests("GRMU"), 15);
    // The prefix "AR" means the analog settings; the reads of the AR blocks begin with "GRAR" and
    // are not counted here.
    EXPECT_EQ(Requests("AR"), 0);
    EXPECT_EQ(Requests("UR"), 0);
    EXPECT_EQ(Requests("SR"), 0);
    EXPECT_EQ(Requests("XR"), 0);
}

TEST_F(CompareRead, AChangedTimerPresetIsListedOnItsCoilAsBlockParameters) {
    // Changes the program after it was written, so the relay still holds the old preset.
    m_pProgram->m_blockTables.Record(BlockTable::T, 1)[3] = 0x35;
    auto pImage = std::make_unique<CompareImage>();
    ASSERT_TRUE(ReadForCompare(*pImage));
    const std::deque<CompareDifference> diffs =
        CompareProgramImages(pImage->m_program, m_pProgram->m_program);
    ASSERT_EQ(diffs.size(), 1u);
    EXPECT_EQ(diffs[0].nRow, 0);
    // Cells 0 to 2 are the three contacts of the line, so 3 is the coil.
    EXPECT_EQ(diffs[0].nCell, 3);
    EXPECT_EQ(diffs[0].nKind, DIFF_BLOCK);
}

TEST_F(CompareRead, ABrokenReplyMidwayStopsTheReadingWithoutTheUploadsMessage) {
    m_relay.SetReply("GRMD02", "MD02");
    auto pImage = std::make_unique<CompareImage>();
    EXPECT_FALSE(ReadForCompare(*pImage));
    // MX blocks are read after MD blocks, so no request for them shows that the reading ended at
    // the broken reply.
    EXPECT_EQ(Requests("GRMX"), 0);
    for (const std::string& strShown : m_link.shown)
        EXPECT_NE(strShown, "#" + std::to_string(res::IDS_UPLOAD_FAILED));
}

}  // namespace

namespace {

// A text screen holds its bytes as they are, so built-in glyph 3 (0xFF, 0x03) puts an ETX inside the
// reply. On a paced line the reply arrives two bytes at a time, and one of them ends at that ETX.
TEST(UploadTextScreen, AGlyphPairHoldingAnEtxIsReadOnAPacedLine) {
    // Uses an emulator of its own with a baud rate set, because the pacing decides where the reply
    // is split.
    CRelayEmulator relay;
    relay.SetBaud(19200);
    ASSERT_TRUE(relay.IsOpen());
    ASSERT_EQ(g_serialPort.OpenLocked(relay.SlavePath()), SERIAL_OPEN_OK);
    g_nStationNo = 1;
    // Screen bytes 3 and 4 are the pair: the ETX lands at reply position 15, the end of a pair of bytes.
    std::string strScreen(64, 'a');
    strScreen[3] = '\xFF';
    strScreen[4] = '\x03';
    // Positions 0 to 4 are STX, '#', station and device, 5 and 6 the letters, and 7 to 10 "H011".
    // The screen starts at 11, so its byte 4, the ETX, is at 15 and closes the pair 14 and 15.
    relay.SetReply("FRH01", "H011" + strScreen);
    const UploadSection& section = Section("FRH");
    std::array<uint8_t, 24> request{};
    const int nLen = BuildUploadRequest(section, 1, request);
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    EXPECT_EQ(CCommProtocol::Transact(std::span(request).first(size_t(nLen)), CMD_FRH, reply), TRANSACT_GOOD);
    // One request means that the reply was taken whole at the first attempt. A reader that stopped
    // at the inner ETX could still succeed on a repeat, and the result alone would not show it.
    EXPECT_EQ(relay.RequestCount(), 1u);
    auto pImage = std::make_unique<UploadImage>();
    section.pDecoder(reply, 1, *pImage);
    EXPECT_EQ(Bytes(&pImage->m_textScreens[1].m_text[0][3], 2), (std::vector<uint8_t>{0xFF, 0x03}));
    // The port is global, so it is closed here for the tests that follow, while the emulator at
    // its other end still exists.
    g_serialPort.CloseLocked();
}

}  // namespace
