// The request/reply exchange against the relay emulator on a pseudo-terminal: good and broken
// replies, retries, the re-sized reads, error replies, and what a silent or lost relay leaves.
#include <gtest/gtest.h>

#include <string>

#include "link/device_errors.h"
#include "link/link_test_env.h"
#include "link/view_timer_ids.h"
#include "res/string_ids.h"

namespace {

using Arrange = void (*)(CRelayEmulator&, CRecordingLink&);
using Check = void (*)(const CRelayEmulator&, const CRecordingLink&, const std::array<uint8_t, 200>&);

// One row of the exchange table: pArrange prepares the relay and the link, a single exchange runs,
// then the result and the request count are compared and pCheck looks at what was left behind.
struct TransactCase {
    const char* szSentence;
    Arrange pArrange;
    const char* szLetters;
    const char* szParams;
    // Chooses the reply shape to check against. The letters alone don't settle it: "BR" is sent
    // with several indexes below.
    int nIndex;
    // GOOD means a checked reply is in the buffer. ACCEPTED means that the relay was reached again
    // by a station read but the reply asked for was not obtained, so a caller who needs the data
    // must ask again.
    int nResult;
    size_t nRequests;  // requests the relay saw, station reads included
    Check pCheck;
};

void Nothing(CRelayEmulator&, CRecordingLink&) {}
void NoCheck(const CRelayEmulator&, const CRecordingLink&, const std::array<uint8_t, 200>&) {}

std::string Zeros(size_t n) {
    return std::string(n, '0');
}

// In a reply the data set with SetReply starts at byte 7 and three more bytes follow it, the last
// being the ETX, so n characters of data make a frame of n + 10 bytes with the ETX at byte n + 9.
// For "P012" and 12 zeros that is 26 bytes, with the '2' in byte 10. The rows choose their zeros
// by this sum.
const TransactCase TRANSACT_CASES[] = {
    {"a good mode reply is taken at once", Nothing, "MR", "", CMD_MR, TRANSACT_GOOD, 1,
     [](const CRelayEmulator&, const CRecordingLink& link, const std::array<uint8_t, 200>& reply) {
         EXPECT_EQ(reply[1], '#');
         // The ETX at byte 15 makes the mode reply 16 bytes long.
         EXPECT_EQ(reply[15], FRAME_ETX);
         EXPECT_TRUE(link.shown.empty());
     }},
    {"a reply in pieces is joined until its ETX",
     [](CRelayEmulator& relay, CRecordingLink&) {
         relay.QueueFault({RelayFault::Pieces, '1', 4, 12});
     },
     "MR", "", CMD_MR, TRANSACT_GOOD, 1, NoCheck},
    {"one silent attempt is made good by the second",
     [](CRelayEmulator& relay, CRecordingLink&) { relay.QueueFaults(RelayFault::Silence, 1); }, "MR", "",
     CMD_MR, TRANSACT_GOOD, 2, NoCheck},
    {"two silent attempts are made good by the third",
     [](CRelayEmulator& relay, CRecordingLink&) { relay.QueueFaults(RelayFault::Silence, 2); }, "MR", "",
     CMD_MR, TRANSACT_GOOD, 3, NoCheck},
    {"three silent attempts and a relay that answers the program's station are accepted",
     [](CRelayEmulator& relay, CRecordingLink&) { relay.QueueFaults(RelayFault::Silence, 3); }, "MR", "",
     CMD_MR, TRANSACT_ACCEPTED, 4,
     [](const CRelayEmulator& relay, const CRecordingLink& link, const std::array<uint8_t, 200>&) {
         // The fourth request is the station read that follows three failed attempts. Its answer
         // keeps the link online.
         EXPECT_EQ(relay.Requests().back().strLetters, "IR");
         EXPECT_TRUE(link.bOnline);
         EXPECT_TRUE(link.shown.empty());
     }},
    {"a wrong checksum is retried",
     [](CRelayEmulator& relay, CRecordingLink&) { relay.QueueFaults(RelayFault::BadChecksum, 1); }, "MR", "",
     CMD_MR, TRANSACT_GOOD, 2, NoCheck},
    {"more than 160 bytes at once are purged and the attempt repeated",
     [](CRelayEmulator& relay, CRecordingLink&) { relay.QueueFaults(RelayFault::Overflow, 1); }, "MR", "",
     CMD_MR, TRANSACT_GOOD, 2, NoCheck},
    {"an FRP reply with '2' in byte 10 is checked at 26 bytes",
     [](CRelayEmulator& relay, CRecordingLink&) { relay.SetReply("FRP", "P012" + Zeros(12)); }, "FR", "P01",
     CMD_FRP, TRANSACT_GOOD, 1, NoCheck},
    {"an FRC reply with '8' in byte 11 is checked at 37 bytes",
     [](CRelayEmulator& relay, CRecordingLink&) { relay.SetReply("FRC", "C0108" + Zeros(22)); }, "FR", "C01",
     CMD_FRC, TRANSACT_GOOD, 1, NoCheck},
    {"up to firmware 2.5 the FRC reply's '8' is looked for in byte 16",
     [](CRelayEmulator& relay, CRecordingLink& link) {
         link.fFirmware = 2.5f;
         // Nine characters fill bytes 7 to 15, which puts the '8' in byte 16. With the 17 zeros
         // the data is 27 characters and the frame again 37 bytes.
         relay.SetReply("FRC", "C01000000" + std::string("8") + Zeros(17));
     },
     "FR", "C01", CMD_FRC, TRANSACT_GOOD, 1, NoCheck},
    {"while monitoring a counter reply with ETX at byte 18 is checked at 19 bytes",
     [](CRelayEmulator&, CRecordingLink& link) { link.bMonitoring = true; }, "BR", "C01", CMD_BRC,
     TRANSACT_GOOD, 1, NoCheck},
    {"while monitoring a longer counter reply is asked for once more at 23 bytes",
     [](CRelayEmulator& relay, CRecordingLink& link) {
         link.bMonitoring = true;
         // 13 characters of data put the ETX at byte 22 instead of 18, so the first read does not
         // fit and a second request asks for 23 bytes.
         relay.SetReply("BRC", "C01" + Zeros(10));
     },
     "BR", "C01", CMD_BRC, TRANSACT_GOOD, 2, NoCheck},
    {"with old firmware a counter reply with ETX at byte 15 is checked at 16 bytes, without a resend",
     [](CRelayEmulator& relay, CRecordingLink& link) {
         link.bMonitoring = true;
         link.fFirmware = 2.0f;
         // Six characters of data put the ETX at byte 15. The request count of 1 shows that the
         // shorter size is applied to the reply already received.
         relay.SetReply("BRC", "C01000");
     },
     "BR", "C01", CMD_BRC_OLD_LONG, TRANSACT_GOOD, 1, NoCheck},
    {"with old firmware any other counter reply is checked at 20 bytes",
     [](CRelayEmulator& relay, CRecordingLink& link) {
         link.bMonitoring = true;
         link.fFirmware = 2.0f;
         // Ten characters of data make 20 bytes, with the ETX at byte 19.
         relay.SetReply("BRC", "C01" + Zeros(7));
     },
     "BR", "C01", CMD_BRC_OLD, TRANSACT_GOOD, 1, NoCheck},
    {"while monitoring a P reply with ETX at byte 21 is asked for again at 22 bytes",
     [](CRelayEmulator& relay, CRecordingLink& link) {
         link.bMonitoring = true;
         // 12 characters of data put the ETX at byte 21, and the reply is asked for again, hence
         // two requests.
         relay.SetReply("BRP", "P01" + Zeros(9));
     },
     "BR", "P01", CMD_BRP_LONG, TRANSACT_GOOD, 2, NoCheck},
    {"a re-sized read whose checksum fails is skipped",
     [](CRelayEmulator& relay, CRecordingLink& link) {
         link.bMonitoring = true;
         // Outside monitoring a bad checksum costs a second attempt, as in the checksum row above.
         // Here the read is given up after one request.
         relay.QueueFaults(RelayFault::BadChecksum, 1);
     },
     "BR", "C01", CMD_BRC, TRANSACT_SKIPPED, 1, NoCheck},
    {"while monitoring a silent BR read is skipped after one attempt",
     [](CRelayEmulator& relay, CRecordingLink& link) {
         link.bMonitoring = true;
         relay.QueueFaults(RelayFault::Silence, 1);
     },
     "BR", "T01", CMD_BRT, TRANSACT_SKIPPED, 1, NoCheck},
    {"a failed PW is never sent twice and tells nothing",
     [](CRelayEmulator& relay, CRecordingLink&) { relay.QueueFaults(RelayFault::Silence, 1); }, "PW", "",
     CMD_PW_PARAM, TRANSACT_FAILED, 1,
     [](const CRelayEmulator&, const CRecordingLink& link, const std::array<uint8_t, 200>&) {
         // A single silence is enough to fail this command. There is no retry and no station read,
         // and the link stays online.
         EXPECT_TRUE(link.shown.empty());
         EXPECT_TRUE(link.bOnline);
     }},
    {"an error reply with code A ends the exchange without a text",
     [](CRelayEmulator& relay, CRecordingLink&) {
         // An error reply is retried like a broken one, so all three attempts must be refused for
         // the exchange to fail. The count of 3 also shows that no station read follows, since the
         // relay has answered.
         for (int i = 0; i < 3; ++i)
             relay.QueueFault({RelayFault::ErrorReply, 'A'});
     },
     "MR", "", CMD_MR, TRANSACT_FAILED, 3,
     [](const CRelayEmulator&, const CRecordingLink& link, const std::array<uint8_t, 200>&) {
         EXPECT_TRUE(link.shown.empty());
         EXPECT_TRUE(link.bOnline);
     }},
    {"a relay that answers another station is taken at that station when the user agrees",
     [](CRelayEmulator& relay, CRecordingLink& link) {
         // The relay is silent to requests for station 1, and the fourth request, the station
         // read, is answered with 7.
         relay.Update([](RelayState& s) { s.nStation = 7; });
         link.bAdoptAnswer = true;
         link.timers[TIMER_DEVICE_POLL] = 400;
     },
     "MR", "", CMD_MR, TRANSACT_ACCEPTED, 4,
     [](const CRelayEmulator&, const CRecordingLink& link, const std::array<uint8_t, 200>&) {
         EXPECT_EQ(link.asked, std::vector<int>{7});
         EXPECT_EQ(link.nStation, 7);
         // The link's station and the global one must change together.
         EXPECT_EQ(g_nStationNo, 7);
         EXPECT_TRUE(link.bOnline);
         EXPECT_EQ(link.timers.count(TIMER_DEVICE_POLL), 1u);
     }},
    {"a relay at another station that the user refuses takes the link offline",
     [](CRelayEmulator& relay, CRecordingLink&) { relay.Update([](RelayState& s) { s.nStation = 7; }); },
     "MR", "", CMD_MR, TRANSACT_FAILED, 4,
     [](const CRelayEmulator&, const CRecordingLink& link, const std::array<uint8_t, 200>&) {
         // bAdoptAnswer is left unset here, so the same answer from station 7 counts as a refusal:
         // the port is closed and the program keeps station 1.
         EXPECT_FALSE(link.bOnline);
         EXPECT_TRUE(link.bPostUploadFix);
         EXPECT_FALSE(CCommProtocol::Line().IsOpen());
         EXPECT_EQ(link.nStation, 1);
     }},
    {"a dead relay takes the link offline, closes the port and says it does not answer",
     [](CRelayEmulator& relay, CRecordingLink& link) {
         // Three silences for the attempts and three for the station read that follows. With
         // fewer, the station read would be answered and the link would stay online.
         relay.QueueFaults(RelayFault::Silence, 6);
         // The upload and both timers are set running beforehand, so that the check can see them
         // stopped.
         link.bUploading = true;
         link.timers[TIMER_UPLOAD] = 200;
         link.timers[TIMER_DEVICE_POLL] = 400;
     },
     "MR", "", CMD_MR, TRANSACT_FAILED, 6,
     [](const CRelayEmulator&, const CRecordingLink& link, const std::array<uint8_t, 200>&) {
         EXPECT_FALSE(link.bOnline);
         EXPECT_FALSE(link.bUploading);
         EXPECT_TRUE(link.timers.empty());
         EXPECT_FALSE(CCommProtocol::Line().IsOpen());
         EXPECT_EQ(link.shown, std::vector<std::string>{"#" + std::to_string(res::IDS_DEVICE_NO_ANSWER)});
     }},
    {"a cut line ends the exchange and leaves the link offline with the port closed",
     [](CRelayEmulator& relay, CRecordingLink&) { relay.QueueFaults(RelayFault::Cut, 1); }, "MR", "", CMD_MR,
     TRANSACT_FAILED, 1,
     [](const CRelayEmulator&, const CRecordingLink& link, const std::array<uint8_t, 200>&) {
         // A cut line is not retried, and no station read is tried on it: the relay saw one
         // request.
         EXPECT_FALSE(link.bOnline);
         EXPECT_FALSE(CCommProtocol::Line().IsOpen());
     }},
    {"in search mode a silent relay is looked for and found",
     [](CRelayEmulator& relay, CRecordingLink& link) {
         g_bStationSearch = 1;
         relay.QueueFaults(RelayFault::Silence, 3);
         // The station the search is to report. In search mode the search takes the place of the
         // station read, so the relay sees three requests and not four.
         link.searchResult = 5;
     },
     "MR", "", CMD_MR, TRANSACT_FAILED, 3,
     [](const CRelayEmulator&, const CRecordingLink& link, const std::array<uint8_t, 200>&) {
         EXPECT_EQ(link.searched.size(), 1u);
         EXPECT_EQ(link.nStation, 5);
         // The exchange itself has failed although the link is online again at station 5 with its
         // poll timer running, so the reply must be asked for anew.
         EXPECT_TRUE(link.bOnline);
         EXPECT_EQ(link.timers.at(TIMER_DEVICE_POLL), 400);
     }},
    {"in search mode a relay found nowhere leaves the port closed",
     [](CRelayEmulator& relay, CRecordingLink&) {
         // No search result is set, so the search finds nothing.
         g_bStationSearch = 1;
         relay.QueueFaults(RelayFault::Silence, 3);
     },
     "MR", "", CMD_MR, TRANSACT_FAILED, 3,
     [](const CRelayEmulator&, const CRecordingLink& link, const std::array<uint8_t, 200>&) {
         EXPECT_FALSE(link.bOnline);
         EXPECT_FALSE(CCommProtocol::Line().IsOpen());
         EXPECT_TRUE(g_bLinkLostNotice);
     }},
};

class TransactTest : public CLinkTest, public ::testing::WithParamInterface<TransactCase> {};

TEST_P(TransactTest, ExchangeAgainstTheRelay) {
    const TransactCase& row = GetParam();
    // Faults and replies must be in place before the exchange sends its first request.
    row.pArrange(m_relay, m_link);
    EXPECT_EQ(Exchange(row.szLetters, row.szParams, row.nIndex), row.nResult);
    EXPECT_EQ(m_relay.RequestCount(), row.nRequests);
    // Covers the retries and station reads as well as the first request.
    for (const RelayRequest& request : m_relay.Requests())
        EXPECT_TRUE(request.bChecksumOk);
    row.pCheck(m_relay, m_link, m_reply);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransactTest, ::testing::ValuesIn(TRANSACT_CASES),
                         [](const ::testing::TestParamInfo<TransactCase>& info) {
                             // Test names may not hold spaces or punctuation, so the sentence
                             // can't serve as one. The number is the row's place in the table,
                             // counted from 0.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(CLinkTest, AnErrorReplyOfEachCodeShowsItsTextAndEndsTheTransfer) {
    for (char c = '1'; c <= '9'; ++c) {
        SCOPED_TRACE(std::string("code ") + c);
        // A fresh link for each code, so that shown holds this round's text alone.
        m_link = CRecordingLink{};
        m_link.bUploading = true;
        m_link.timers[TIMER_UPLOAD] = 200;
        // The three attempts use up the three faults, leaving none for the next code.
        for (int i = 0; i < 3; ++i)
            m_relay.QueueFault({RelayFault::ErrorReply, c});
        EXPECT_EQ(Exchange("MR", "", CMD_MR), TRANSACT_FAILED);
        // Code '1' takes entry 0 of the texts and code '9' entry 8.
        EXPECT_EQ(m_link.shown, std::vector<std::string>{g_strDeviceErrors[c - '1'].utf8_string()});
        EXPECT_FALSE(m_link.bUploading);
        EXPECT_EQ(m_link.timers.count(TIMER_UPLOAD), 0u);
        EXPECT_TRUE(m_link.bProgressHidden);
        // An error reply still proves that the relay is there, so the transfer ends but the link
        // does not.
        EXPECT_TRUE(m_link.bOnline);
    }
}

TEST_F(CLinkTest, TheLinkLostWhileMonitoringIsToldOncePerRun) {
    m_link.bMonitoring = true;
    // More silences than the two exchanges can use up, so the relay stays dead for both.
    m_relay.QueueFaults(RelayFault::Silence, 100);
    EXPECT_EQ(Exchange("MR", "", CMD_MR), TRANSACT_FAILED);
    // The port and the online state are restored by hand, so that the second exchange loses the
    // link once more. The count of stops must still be 1 after it.
    ASSERT_EQ(m_line.Open(""), SERIAL_OPEN_OK);
    m_link.bOnline = true;
    EXPECT_EQ(Exchange("MR", "", CMD_MR), TRANSACT_FAILED);
    EXPECT_EQ(m_link.nDeviceStopped, 1);
    EXPECT_TRUE(m_link.bLinkDown);
    EXPECT_TRUE(g_bLinkLost);
    EXPECT_TRUE(g_bLinkLostNotice);
    EXPECT_TRUE(m_link.shown.empty()) << "no message box while monitoring";
}

TEST_F(CLinkTest, NothingIsWrittenPastTheReplyBuffer) {
    // The exchange is given the first 12 bytes, and the other 28 keep the fill value as a guard
    // that shows a write past the end.
    std::array<uint8_t, 40> buffer;
    buffer.fill(0xEE);
    m_relay.SetReply("FRP", Zeros(20));  // a 30-byte reply into 12 bytes
    const std::vector<uint8_t> request = Request("FR", "P01", CMD_FRP);
    // A 30-byte reply can't be confirmed within 12 bytes, so the result is not good.
    EXPECT_EQ(CCommProtocol::Transact(request, CMD_FRP, std::span<uint8_t>(buffer).first(12)),
              TRANSACT_ACCEPTED);
    for (size_t i = 12; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], 0xEE) << "byte " << i;
}

TEST_F(CLinkTest, AReaderOfReplyDataAsksAgainAfterARecoveryAndUsesOnlyACheckedReply) {
    m_relay.QueueFaults(RelayFault::Silence, 3);
    const std::vector<uint8_t> request = Request("MR", "", CMD_MR);
    EXPECT_EQ(CCommProtocol::TransactForReply(request, CMD_MR, m_reply), TRANSACT_GOOD);
    EXPECT_TRUE(ReadModeReply(m_reply).has_value());
    EXPECT_EQ(m_relay.RequestCount(), 5u);  // three silent, the station read, the second request

    m_relay.ClearRequests();
    m_relay.QueueFaults(RelayFault::BadChecksum, 3);  // the station read then answers, then 3 more
    // An empty fault takes one place in the queue and lets the station read through. Without it
    // the station read would get a bad checksum meant for the second round of attempts.
    m_relay.QueueFault({});
    m_relay.QueueFaults(RelayFault::BadChecksum, 3);
    EXPECT_EQ(CCommProtocol::TransactForReply(request, CMD_MR, m_reply), TRANSACT_FAILED);
    EXPECT_EQ(m_link.shown, std::vector<std::string>{"#" + std::to_string(res::IDS_REPLY_UNREADABLE)});
}

TEST_F(CLinkTest, AReplyCutShortIsNeverCompletedByTheLastReplysBytes) {
    // The cut replies are the start of this same reply. If its old bytes stayed in the buffer,
    // they would complete the cut one into a frame with a valid checksum, and the exchange would
    // wrongly come out as good.
    ASSERT_EQ(Exchange("MR", "", CMD_MR), TRANSACT_GOOD);  // the whole reply is now in the buffer
    for (int i = 0; i < 3; ++i)
        m_relay.QueueFault({RelayFault::Truncated, '1', 4});
    const std::vector<uint8_t> request = Request("MR", "", CMD_MR);
    EXPECT_EQ(CCommProtocol::Transact(request, CMD_MR, m_reply), TRANSACT_ACCEPTED);
}

TEST_F(CLinkTest, TheStationReadFindsTheRelaysStation) {
    // The program's station stays 1, so the read has to reach a relay whose station it does not
    // know.
    m_relay.Update([](RelayState& s) { s.nStation = 42; });
    EXPECT_TRUE(CCommProtocol::ReadStationId(m_reply));
    EXPECT_EQ(ReadIdReply(m_reply), 42);
}

TEST_F(CLinkTest, ATextIsShownForAStationReadRefusedWithAnUnknownCode) {
    // One refusal is enough to fail the station read; a retry would have been answered.
    m_relay.QueueFault({RelayFault::ErrorReply, 'Z'});
    EXPECT_FALSE(CCommProtocol::ReadStationId(m_reply));
    // Entry 6 is the text of code '7', used here for a code outside '1' to '9'. An ordinary
    // exchange refused with code 'A' shows no text.
    EXPECT_EQ(m_link.shown, std::vector<std::string>{g_strDeviceErrors[6].utf8_string()});
}

}  // namespace
