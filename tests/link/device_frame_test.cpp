// Tests of the device frames: the checksum, every request builder against its bytes, the command
// table's shapes, the check of received replies and the readers of the common replies.
#include "link/device_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "link/comm_protocol.h"
#include "link/command_table.h"
#include "link/device_errors.h"
#include "model/model_test_env.h"
#include "res/string_ids.h"

namespace {

using Frame = std::vector<uint8_t>;

// A frame as text, with STX and ETX shown as '<' and '>' so a failure reads at a glance.
std::string Text(const Frame& frame) {
    std::string str;
    for (uint8_t by : frame)
        str += by == FRAME_STX ? '<' : by == FRAME_ETX ? '>' : char(by);
    return str;
}

// Builds with a station, into a buffer larger than any frame, and keeps the bytes the builder wrote.
Frame Build(int nStation, const std::function<int(std::span<uint8_t>)>& build) {
    g_nStationNo = nStation;
    Frame buf(REPLY_BUFFER_BYTES, 0xEE);
    const int n = build(buf);
    buf.resize(size_t(n));
    return buf;
}

// A reply made from its text ('<' STX, '>' ETX) with the checksum recomputed when asked.
Frame Reply(const std::string& str, bool bChecksum = true) {
    Frame frame;
    for (char c : str)
        frame.push_back(c == '<' ? FRAME_STX : c == '>' ? FRAME_ETX : uint8_t(c));
    if (bChecksum)
        CCommProtocol::AddChecksum(frame, int(frame.size()));
    return frame;
}

TEST(DeviceFrame, ModeReadToStationFiveIsTheKnownTenBytes) {
    const Frame frame = Build(5, CCommProtocol::BuildReadMode);
    EXPECT_EQ(frame, (Frame{0x02, 0x3F, 0x30, 0x35, 0x31, 0x4D, 0x52, 0x37, 0x36, 0x03}));
    EXPECT_TRUE(FrameChecksumMatches(frame, 10));
}

TEST(DeviceFrame, ChecksumIsTheUpperCaseByteSumOfEverythingBeforeIt) {
    // "<?001IR" sums to 0x16D: the digits are "6D", never "6d". A frame of 0xFF bytes shows the sum is
    // taken of unsigned bytes modulo 256.
    Frame ir = Reply("<?001IR__>");
    EXPECT_EQ(Text(ir), "<?001IR6D>");
    Frame high(8, 0xFF);
    CCommProtocol::AddChecksum(high, 8);
    EXPECT_EQ(high[5], 'F');  // 5 x 0xFF = 0x4FB
    EXPECT_EQ(high[6], 'B');
    EXPECT_EQ(high[7], FRAME_ETX);
    // A length beyond the buffer writes nothing.
    Frame tiny(3, 0);
    CCommProtocol::AddChecksum(tiny, 10);
    EXPECT_EQ(tiny, Frame(3, 0));
}

struct BuilderCase {
    const char* szName;
    int nStation;
    CommandIndex nShape;
    std::function<int(std::span<uint8_t>)> build;
    const char* szExpected;  // without the checksum digits and ETX
};

const int PRESET1[5] = {2, 0, 1, 9, 0};
const int PRESET2[5] = {2, 2, 2, 10, 1};
const int RTC_RULE[5] = {31, 5, 12, 7, 3};

const BuilderCase BUILDERS[] = {
    {"station 0 reads its id", 0, CMD_IR, CCommProtocol::BuildReadId, "<?001IR"},
    {"station 99 is given the new id 7", 99, CMD_IW, [](auto f) { return CCommProtocol::BuildWriteId(f, 7); },
     "<?991IW07"},
    {"mode read", 12, CMD_MR, CCommProtocol::BuildReadMode, "<?121MR"},
    {"clear", 1, CMD_CL, CCommProtocol::BuildClear, "<?011CL"},
    {"stop", 1, CMD_ST, CCommProtocol::BuildStop, "<?011ST"},
    {"run", 1, CMD_RU, CCommProtocol::BuildRun, "<?011RU"},
    {"password 0xA1B2 as four upper-case digits", 1, CMD_PA,
     [](auto f) { return CCommProtocol::BuildPassword(f, 0xA1B2); }, "<?011PAA1B2"},
    {"password 0xFFFF as four F", 1, CMD_PA, [](auto f) { return CCommProtocol::BuildPassword(f, 0xFFFF); },
     "<?011PAFFFF"},
    {"system read", 1, CMD_SR, CCommProtocol::BuildReadSystem, "<?011SR"},
    {"system write: language 10 is 'A', then '0' and four settings", 1, CMD_SW,
     [](auto f) { return CCommProtocol::BuildWriteSystem(f, 10, 1, 0, 1, 0); }, "<?011SWA01010"},
    {"extended settings read", 1, CMD_SR_EXT,
     [](auto f) { return CCommProtocol::BuildReadSystemExt(f, 'U'); }, "<?011SRU"},
    {"extended settings write as six hex pairs", 1, CMD_SW_EXT,
     [](auto f) { return CCommProtocol::BuildWriteSystemExt(f, 'U', 9, 2, 0, 0, 0xAB, 255); },
     "<?011SWU09020000ABFF"},
    {"M settings read", 1, CMD_SRM, CCommProtocol::BuildReadSystemM, "<?011SRM"},
    {"M settings write, e = 5 goes out as 00", 1, CMD_SWM,
     [](auto f) { return CCommProtocol::BuildWriteSystemM(f, 0, 3, 0, 1, 5, 1); }, "<?011SWM0301001"},
    {"M settings write, e = 6 goes out as 06", 1, CMD_SWM,
     [](auto f) { return CCommProtocol::BuildWriteSystemM(f, 0, 3, 0, 1, 6, 1); }, "<?011SWM0301061"},
    {"M settings write, e = 90 goes out as 90", 1, CMD_SWM,
     [](auto f) { return CCommProtocol::BuildWriteSystemM(f, 0, 3, 0, 1, 90, 1); }, "<?011SWM0301901"},
    {"M settings write, e = 91 goes out as 00", 1, CMD_SWM,
     [](auto f) { return CCommProtocol::BuildWriteSystemM(f, 0, 3, 0, 1, 91, 1); }, "<?011SWM0301001"},
    {"summer time: each rule as values 0, 1, 3, 4, 2", 1, CMD_SWN,
     [](auto f) { return CCommProtocol::BuildWriteSystemN(f, 2, PRESET1, PRESET2, RTC_RULE); },
     "<?011SWN2"
     "02"
     "0"
     "09"
     "0"
     "01"
     "02"
     "2"
     "10"
     "1"
     "02"
     "31"
     "5"
     "07"
     "3"
     "12"},
    {"X settings read", 1, CMD_XR, CCommProtocol::BuildReadX, "<?011XR"},
    {"X settings write", 1, CMD_XW, [](auto f) { return CCommProtocol::BuildWriteX(f, 1, 0); }, "<?011XW10"},
    {"E section read", 1, CMD_ER, CCommProtocol::BuildReadE, "<?011ER"},
};

TEST(DeviceFrame, EveryBuilderWritesItsBytesAtTheLengthOfItsShape) {
    for (const BuilderCase& c : BUILDERS) {
        SCOPED_TRACE(c.szName);
        const Frame frame = Build(c.nStation, c.build);
        ASSERT_EQ(int(frame.size()), g_nRequestLen[c.nShape]);
        const std::string str = Text(frame);
        EXPECT_EQ(str.substr(0, str.size() - 3), c.szExpected);
        EXPECT_EQ(frame.back(), FRAME_ETX);
        EXPECT_TRUE(FrameChecksumMatches(frame, int(frame.size())));
    }
}

TEST(DeviceFrame, ABuilderLeavesAFrameTooSmallForItsShapeUntouched) {
    Frame small(size_t(g_nRequestLen[CMD_PA] - 1), 0xEE);
    EXPECT_EQ(CCommProtocol::BuildPassword(small, 0x1234), 0);
    EXPECT_EQ(small, Frame(small.size(), 0xEE));
}

TEST(CommandTable, EveryShapeFramedByTheCommonHeadChecksAtItsRequestLength) {
    // A request of every shape, headed and closed at its row's length, ends in ETX and passes the
    // reply check of its own checksum. The text-screen write is the longest common case: 78 bytes with
    // the checksum in bytes 75-76.
    g_nStationNo = 42;
    for (const CommandShape& row : g_commandTable) {
        SCOPED_TRACE(std::string(row.strName));
        Frame frame(size_t(row.nRequestLen), '0');
        CCommProtocol::WriteRequestHead(frame, "ZZ");
        CCommProtocol::AddChecksum(frame, row.nRequestLen);
        EXPECT_EQ(frame.back(), FRAME_ETX);
        EXPECT_TRUE(FrameChecksumMatches(frame, row.nRequestLen));
    }
    EXPECT_EQ(g_nRequestLen[CMD_FWH], 78);
    EXPECT_EQ(RequestLength(COMMAND_COUNT), 0);
    EXPECT_EQ(ReplyLength(-1), 0);
}

TEST(CommandTable, SharedAndPanelShapesKeepTheirRows) {
    struct Row {
        int nIndex;
        int nRequest, nReply;
    };
    // The "PW" shapes of the front panel, the shape "CL" shares with "EW", the line groups of both
    // firmware generations and the last row.
    const Row rows[] = {{51, 18, 13},         {53, 19, 13},         {55, 30, 13},     {57, 25, 13},
                        {58, 23, 13},         {CMD_CL, 10, 10},     {CMD_LW, 67, 12}, {CMD_LR, 12, 67},
                        {CMD_LW_OLD, 51, 12}, {CMD_LR_OLD, 12, 51}, {CMD_UW, 76, 12}, {CMD_SR_EXT, 11, 23}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nIndex);
        EXPECT_EQ(g_nRequestLen[r.nIndex], r.nRequest);
        EXPECT_EQ(g_nReplyLen[r.nIndex], r.nReply);
    }
}

struct ReplyCase {
    const char* szName;
    Frame reply;
    int nReceived;  // -1: the whole reply
    ReplyStatus status;
    int nErrorEntry;
};

Frame BadChecksum(Frame frame) {
    frame[frame.size() - 2] ^= 1;
    return frame;
}

TEST(DeviceFrame, ReceivedRepliesAreClassifiedWithoutReadingPastWhatArrived) {
    const Frame good = Reply("<#051MR101A31__>");  // 16 bytes, the "MR" reply of station 5
    const ReplyCase cases[] = {
        {"a good reply of the expected station", good, -1, ReplyStatus::Good, -1},
        {"a reply that stopped one byte short", good, 15, ReplyStatus::Short, -1},
        {"nothing at all", {}, -1, ReplyStatus::Short, -1},
        {"a wrong checksum digit", BadChecksum(good), -1, ReplyStatus::BadChecksum, -1},
        {"another station's good reply", Reply("<#061MR101A31__>"), -1, ReplyStatus::WrongStation, -1},
        {"a frame without STX", Reply("x#051MR101A31__>"), -1, ReplyStatus::NoStx, -1},
        {"an error reply too short to hold its code", Reply("<%051", false), -1, ReplyStatus::Short, -1},
        {"an error reply with a code no table holds", Reply("<%051Z", false), -1, ReplyStatus::DeviceError,
         -1},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const int nReceived = c.nReceived < 0 ? int(c.reply.size()) : c.nReceived;
        const ReplyCheck check = CheckReply(c.reply, nReceived, g_nReplyLen[CMD_MR], 5);
        EXPECT_EQ(check.status, c.status);
        EXPECT_EQ(check.nErrorEntry, c.nErrorEntry);
    }
    // Every error code names its entry, whatever length the error reply has.
    const std::string codes = "123456789A";
    for (int i = 0; i < int(codes.size()); ++i) {
        const Frame reply = Reply(std::string("<%051") + codes[i] + "00>", false);
        const ReplyCheck check = CheckReply(reply, int(reply.size()), g_nReplyLen[CMD_MR], 5);
        EXPECT_EQ(check.status, ReplyStatus::DeviceError) << codes[i];
        EXPECT_EQ(check.nErrorEntry, i) << codes[i];
    }
}

TEST(DeviceFrame, ModeReplyGivesBrandRunStateFirmwareModelAndPasswordFlag) {
    const Frame reply = Reply("<#052MR1314A1__>");
    ASSERT_EQ(int(reply.size()), g_nReplyLen[CMD_MR]);
    const auto fields = ReadModeReply(reply);
    ASSERT_TRUE(fields);
    EXPECT_TRUE(fields->bYorBrand);
    EXPECT_TRUE(fields->bRunning);
    EXPECT_FLOAT_EQ(fields->FirmwareVersion(), 3.1f);
    EXPECT_EQ(fields->nModelCode, 0x4A);
    EXPECT_TRUE(fields->bPasswordSet);

    const auto other = ReadModeReply(Reply("<#051MR025080__>"));
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->bYorBrand);
    EXPECT_FALSE(other->bRunning);
    EXPECT_FLOAT_EQ(other->FirmwareVersion(), 2.5f);
    EXPECT_EQ(other->nModelCode, 0x08);
    EXPECT_FALSE(other->bPasswordSet);

    // Too short, or a model that is no hex pair, reads as nothing.
    const Frame shortReply(size_t(g_nReplyLen[CMD_MR] - 1), '0');
    EXPECT_FALSE(ReadModeReply(shortReply));
    EXPECT_FALSE(ReadModeReply(Reply("<#051MR025G80__>")));
}

TEST(DeviceFrame, CommonRepliesReadTheirFields) {
    EXPECT_EQ(ReadIdReply(Reply("<#001IR3700__>")), 37);
    EXPECT_FALSE(ReadIdReply(Reply("<#001IR3x00__>")));
    EXPECT_EQ(ReadPasswordReply(Reply("<#011PA0__>")), true);
    EXPECT_EQ(ReadPasswordReply(Reply("<#011PA1__>")), false);
    EXPECT_FALSE(ReadPasswordReply(Reply("<#011PA>", false)));

    const auto sys = ReadSystemReply(Reply("<#011SRA01234__>"));
    ASSERT_TRUE(sys);
    EXPECT_EQ(sys->nLanguage, 10);
    EXPECT_EQ(sys->byStatus, '0');
    EXPECT_EQ(std::string(sys->settings, sys->settings + 4), "1234");

    const auto ext = ReadSystemExtReply(Reply("<#011SRU090B00000000__>"));
    ASSERT_TRUE(ext);
    EXPECT_EQ(ext->nLanguage, 9);
    EXPECT_EQ(ext->nLanguageIndex, 11);
}

// Every exchange reloads the process-wide texts: the test sets the table as the program starts and
// leaves it as it found it, for the tests after it in any order.
class DeviceErrors : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < DEVICE_ERROR_COUNT; ++i)
            g_strDeviceErrors[i] = DeviceErrorDefault(i);
    }
    void TearDown() override { g_strDeviceErrors = m_saved; }

private:
    const std::array<wxString, DEVICE_ERROR_COUNT> m_saved = g_strDeviceErrors;
};

TEST_F(DeviceErrors, StartWithTheBuiltInTextsAndTakeTheLibrarysOnReload) {
    EXPECT_EQ(g_strDeviceErrors[0], "Frame error ( no STX, EXT, CSM error, CMD error)");
    EXPECT_EQ(g_strDeviceErrors[6], "WIQ the other error ");
    EXPECT_EQ(g_strDeviceErrors[9], "Brand ID error");
    ASSERT_TRUE(LoadTestStrings());
    ReloadDeviceErrors();
    for (int i = 0; i < DEVICE_ERROR_COUNT; ++i)
        EXPECT_NE(g_strDeviceErrors[i], DeviceErrorDefault(i)) << i;
    // Codes '9' and 'A' share the one string.
    EXPECT_EQ(g_strDeviceErrors[8], LoadResString(res::IDS_DEVICE_ERROR_ID));
    EXPECT_EQ(g_strDeviceErrors[9], g_strDeviceErrors[8]);
}

}  // namespace
