// Two threads, as the user interface and the monitor's worker, exchanging with one relay at once:
// the port lock keeps every exchange whole. Run under ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "link/link_test_env.h"
#include "model/model_test_env.h"

namespace {

TEST_F(CLinkTest, TwoThreadsExchangingAtOnceEachGetTheirOwnWholeReplies) {
    ASSERT_TRUE(LoadTestStrings());  // each exchange then refreshes the shared error texts
    constexpr int EXCHANGES = 40;
    std::atomic<int> nBad{0};
    auto run = [&](const char* szLetters, int nIndex) {
        const std::vector<uint8_t> request = Request(szLetters, "", nIndex);
        std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
        for (int i = 0; i < EXCHANGES; ++i) {
            if (CCommProtocol::Transact(request, nIndex, reply) != TRANSACT_GOOD ||
                reply[5] != szLetters[0] || reply[6] != szLetters[1])
                ++nBad;
        }
    };
    std::thread worker(run, "MR", CMD_MR);
    run("SR", CMD_SR);
    worker.join();
    EXPECT_EQ(nBad, 0);
    EXPECT_EQ(m_relay.RequestCount(), size_t(2 * EXCHANGES));
    for (const RelayRequest& request : m_relay.Requests())
        EXPECT_TRUE(request.bChecksumOk) << "requests of the two threads were mixed on the line";
}

}  // namespace
