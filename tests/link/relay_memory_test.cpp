// Tests of the relay emulator's download memory: a program frame is read to its shape's length even
// when its payload holds ETX bytes, confirmed at the reply length of its shape, kept by its key, and
// cleared by "CL".
#include <gtest/gtest.h>

#include <memory>

#include "link/download_frames.h"
#include "link_test_env.h"
#include "model/program_data.h"

namespace {

class RelayMemoryTest : public CLinkTest {};

TEST_F(RelayMemoryTest, KeepsEachDownloadPayloadByItsKeyUntilCleared) {
    auto pProgram = std::make_unique<ProgramData>();
    pProgram->m_blockTables.Record(BlockTable::H, 1)[1] = 0x10;
    uint8_t* s = &pProgram->m_textScreens[1].m_text[0][0];
    std::fill(s, s + 64, uint8_t(' '));
    s[5] = 0x03;  // a screen byte that looks like the end of a frame
    s[63] = 'E';
    std::array<uint8_t, DOWNLOAD_FRAME_BYTES> frame{};
    ASSERT_EQ(BuildDownloadFrame(frame, *pProgram, DownloadFrame::TextScreen, 1, 3.2), CMD_FWH);
    EXPECT_EQ(CCommProtocol::TransactForReply(frame, CMD_FWH, m_reply), TRANSACT_GOOD);
    EXPECT_EQ(std::string(m_reply.begin() + 5, m_reply.begin() + 10), "FWH01");

    const std::optional<std::string> stored = m_relay.Stored("FWH01");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 65u);
    EXPECT_EQ((*stored)[0], '1');
    EXPECT_EQ((*stored)[1 + 5], '\x03');
    EXPECT_EQ((*stored)[64], 'E');

    ASSERT_EQ(BuildDownloadFrame(frame, *pProgram, DownloadFrame::Glyph, 0, 3.2), CMD_UW);
    EXPECT_EQ(CCommProtocol::TransactForReply(frame, CMD_UW, m_reply), TRANSACT_GOOD);
    EXPECT_EQ(m_relay.Memory().size(), 2u);
    EXPECT_TRUE(m_relay.Stored("UW05"));

    EXPECT_EQ(Exchange("CL", "", CMD_CL), TRANSACT_GOOD);
    EXPECT_TRUE(m_relay.Memory().empty());
}

}  // namespace
