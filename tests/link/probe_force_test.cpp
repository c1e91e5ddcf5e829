// The probe's force command without a relay: the names it takes before it opens the port, where a
// poll cycle's states show the element, and the status and line it ends with.
#include "tools/link_probe/probe_force.h"

#include <gtest/gtest.h>

namespace {

TEST(ProbeForceTest, TakesTheFiveFamiliesWithinTheirNumbersOnly) {
    struct Case {
        const char* szElement;
        const char* szState;
        bool bTaken;
    };
    const Case cases[] = {
        {"I01", "1", true},  {"I0C", "0", true},  {"I0D", "1", false},  {"I00", "1", false},
        {"X0C", "1", true},  {"X0D", "1", false}, {"Z04", "1", true},   {"Z05", "1", false},
        {"M01", "1", true},  {"M3F", "0", true},  {"M40", "1", false},  {"N3F", "1", true},
        {"N40", "1", false}, {"M1a", "1", false}, {"m05", "1", false},  {"Q01", "1", false},
        {"T01", "1", false}, {"M5", "1", false},  {"M005", "1", false}, {"", "1", false},
        {"M05", "2", false}, {"M05", "", false},  {"M05", "on", false}, {"M05", "01", false},
    };
    for (const Case& c : cases) {
        const std::optional<ProbeForce> force = ParseProbeForce(c.szElement, c.szState);
        EXPECT_EQ(force.has_value(), c.bTaken) << c.szElement << " " << c.szState;
        // A failed EXPECT does not stop the test, so the optional is checked before it is
        // dereferenced.
        if (force) {
            EXPECT_EQ(force->strName, c.szElement);
            EXPECT_EQ(force->bOn, std::string(c.szState) == "1");
        }
    }
}

TEST(ProbeForceTest, ReadsTheElementFromTheCyclesStates) {
    ElemState state{};
    // Element numbers count from 1 and the arrays from 0: I0C is 12, hence m_i[11], and N3F is 63,
    // hence m_n[62]. I0B, next to a set element, stays 0 and catches a slip by one.
    state.m_i[11] = 1, state.m_x[0] = 1, state.m_z[3] = 1, state.m_m[4] = 1, state.m_n[62] = 1;
    state.m_q[4] = 1;  // not a forceable family: no name reaches it
    const struct {
        const char* szName;
        int nState;
    } cases[] = {{"I0C", 1}, {"I0B", 0}, {"X01", 1}, {"Z04", 1},
                 {"M05", 1}, {"M06", 0}, {"N3F", 1}, {"N05", 0}};
    // The "1" is only the state asked for; I0B still gives 0, since the result comes from the
    // cycle. Names added here must be ones ParseProbeForce takes, as its result is dereferenced
    // directly.
    for (const auto& c : cases)
        EXPECT_EQ(ForcedStateIn(state, *ParseProbeForce(c.szName, "1")), c.nState) << c.szName;
}

TEST(ProbeForceTest, EndsWithTheElementAndWhatItReads) {
    const ProbeForce on{"M05", true}, off{"M05", false};
    EXPECT_EQ(JudgeProbeForce(on, 1).nStatus, 0);
    EXPECT_EQ(JudgeProbeForce(off, 0).nStatus, 0);
    EXPECT_EQ(JudgeProbeForce(on, 1).strMessage, "");

    const ProbeForceVerdict differs = JudgeProbeForce(on, 0);
    EXPECT_EQ(differs.nStatus, 1);
    EXPECT_EQ(differs.strMessage, "link_probe: M05 reads 0 after forcing it 1\n");
    // No state at all is nullopt, not 0: for this force to 0, a 0 would count as success.
    const ProbeForceVerdict stopped = JudgeProbeForce(off, std::nullopt);
    EXPECT_EQ(stopped.nStatus, 1);
    EXPECT_EQ(stopped.strMessage, "link_probe: M05 reads nothing after forcing it 0: the relay is in STOP\n");
}

}  // namespace
