// Tests of the run-time state: its defaults after a reset and the channel settings that share the
// data-register records.
#include "model/run_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/mono_clock.h"

namespace {

// A run state left dirty by a previous run: every byte set, as a simulation or a poll could leave it.
std::unique_ptr<RunState> DirtyRunState() {
    // The new object starts out zeroed, which would hide a field that the reset forgets. The fill
    // makes such a field read as non-zero.
    auto pState = std::make_unique<RunState>();
    // Filling the object bytewise is valid only while RunState stays trivially copyable; a member
    // such as a std::string would have its internals overwritten.
    std::memset(static_cast<void*>(pState.get()), 0xA5, sizeof(RunState));
    return pState;
}

}  // namespace

// The dirty bytes are 0xA5, neither 0 nor 1, so both the powered nodes and the cleared conduct
// flags must really be written by the reset to pass.
TEST(RunState, ResetPowersEveryNodeNowAndBefore) {
    auto pState = DirtyRunState();
    ResetRunState(*pState, 0);
    for (int nLine = 0; nLine < RUN_LINES; ++nLine) {
        for (int nCell = 0; nCell < RUN_CELLS; ++nCell) {
            const CellPower& node = pState->m_cellPower[nLine][nCell];
            ASSERT_EQ(node.m_nCurrent, 1) << "line " << nLine << " node " << nCell;
            ASSERT_EQ(node.m_nPrevious, 1) << "line " << nLine << " node " << nCell;
            ASSERT_EQ(pState->m_cellConducts[nLine][nCell], 0) << "line " << nLine << " cell " << nCell;
        }
    }
}

TEST(RunState, ResetFillsTheStateRepliesWithZeroCharactersButNotTheStatusReply) {
    auto pState = DirtyRunState();
    ResetRunState(*pState, 0);
    for (int nBuffer = 0; nBuffer < RUN_REPLY_BUFFERS; ++nBuffer) {
        const bool bStatus = nBuffer == static_cast<int>(ReplyBuffer::Status);
        const uint8_t* pReply = pState->m_reply[nBuffer];
        for (int i = 0; i < RUN_REPLY_BYTES; ++i) {
            // The prefill is the character '0' (0x30), not the number 0, and covers only the first
            // RUN_REPLY_PREFILL bytes. The tail of each buffer, and the whole status reply, must
            // be binary zero.
            const uint8_t expected = !bStatus && i < RUN_REPLY_PREFILL ? '0' : 0;
            ASSERT_EQ(pReply[i], expected) << "buffer " << nBuffer << " byte " << i;
        }
    }
    // The poll reads byte 7 of the status reply as the run flag: a fresh state must not read as stopped.
    EXPECT_EQ(pState->Reply(ReplyBuffer::Status)[7], 0);
    EXPECT_EQ(pState->Reply(ReplyBuffer::Z)[7], '0');
}

TEST(RunState, ResetClearsEveryBlockRecord) {
    auto pState = DirtyRunState();
    ResetRunState(*pState, 0);
    const RunState& s = *pState;
    // A double holds the integer and the floating-point members alike, so one table can check them
    // all.
    struct Field {
        const char* pszName;
        double value;
    };
    const Field fields[] = {
        {"timer elapsed", s.m_timerRun[30].m_fElapsed},
        {"timer spare", static_cast<double>(s.m_timerRun[0].m_nSpare[1])},
        {"counter fast previous", static_cast<double>(s.m_counterRun[30].m_nFastPrev)},
        {"rtc coil", static_cast<double>(s.m_rtcCoil[30])},
        {"compare coil", static_cast<double>(s.m_compareRun[30].m_nCoil)},
        {"pwm step", static_cast<double>(s.m_pwmRun[1].m_nStep)},
        {"link coil", static_cast<double>(s.m_linkCoil[7])},
        {"md previous result", static_cast<double>(s.m_mulDivRun[30].m_nResultPrev)},
        {"register 240 value", static_cast<double>(s.m_dataRegRun[239].m_nValue)},
        {"channel entry 39", static_cast<double>(ChannelSetting(s, 39).m_nValue)},
        {"aq value", static_cast<double>(s.m_aqRun[3].m_nValue)},
        {"pid last sample", static_cast<double>(s.m_pidRun[14].m_nLastSampleMs)},
        {"pid accumulator", s.m_pidRun[14].m_fAccum},
        {"mux value 4", static_cast<double>(s.m_muxRun[14].m_nValue[3])},
        {"ramp current", s.m_rampRun[14].m_fCurrent},
        {"ramp last time", static_cast<double>(s.m_rampRun[14].m_nLastTimeMs)},
        {"move second", static_cast<double>(s.m_moveRun[14].m_nSecond)},
        {"shift position", static_cast<double>(s.m_shiftRun.m_nPosition)},
        {"aq count", static_cast<double>(AqCount(s, 3))},
        {"aq output value", s.m_fAqValue[3]},
    };
    for (const Field& field : fields) {
        // The comparison must stay exact. Read as a float, the fill 0xA5A5A5A5 is about -2.9e-16,
        // which a check with a tolerance would accept as zero.
        EXPECT_EQ(field.value, 0.0) << field.pszName;
    }
}

TEST(RunState, ResetTakesTheStampFromTheCallerOrTheMonotonicClock) {
    auto pState = DirtyRunState();
    // The stamp is larger than 32 bits can hold, so a reset that narrowed it on the way would
    // fail.
    ResetRunState(*pState, 123456789012LL);
    EXPECT_EQ(pState->m_nStampMs, 123456789012LL);

    // The clock is not handed to ResetRunState: constructing it is what makes it the time source,
    // so it must exist before the reset without a stamp. The expected value is 5000 + 250 = 5250.
    CManualClock clock(5000);
    clock.Advance(250);
    ResetRunState(*pState);
    EXPECT_EQ(pState->m_nStampMs, 5250);
}

TEST(RunState, ChannelSettingsAreTheUpperDataRegisters) {
    struct Row {
        int nEntry;
        int nRegister;  // 1-based, as the register pages number them
        const char* pszMeaning;
    };
    // Entry n is register 202 + n, which is index 201 + n in the array. For example, entry 6 is
    // register 208 = 0xD0 and entry 13 is register 215 = 0xD7.
    const Row rows[] = {
        {0, 202, "the first entry is register 202"},
        {6, 0xD0, "the analog output mode of AQ01 is device register D0"},
        {13, 0xD7, "the output count of AQ04 is device register D7"},
        {30, 232, "the count of analog input A01"},
        {38, 240, "the last register is entry 38"},
    };
    for (const Row& row : rows) {
        // Each row needs a fresh, zeroed state, because the count below expects exactly one
        // non-zero register and a value from the previous row would add a second.
        auto pState = std::make_unique<RunState>();
        ChannelSetting(*pState, row.nEntry).m_nValue = 1234;
        int nWritten = 0;
        for (const DataRegRun& reg : pState->m_dataRegRun) {
            nWritten += reg.m_nValue != 0;
        }
        EXPECT_EQ(pState->m_dataRegRun[row.nRegister - 1].m_nValue, 1234) << row.pszMeaning;
        // Together the two checks show that the write reached the right register and spilled into
        // no other.
        EXPECT_EQ(nWritten, 1) << row.pszMeaning;
    }
}

TEST(RunState, LastChannelEntryBelongsToNoRegisterAndNoChannel) {
    auto pState = std::make_unique<RunState>();
    // By the rule register = 202 + entry, entry 39 would be register 241, one past the last. It
    // therefore needs storage of its own, and the checks below make sure the write lands neither
    // in a register nor in an AT value, yet can be read back.
    ChannelSetting(*pState, 39).m_nValue = 77;
    for (int nReg = 0; nReg < RUN_DATA_REGS; ++nReg) {
        ASSERT_EQ(pState->m_dataRegRun[nReg].m_nValue, 0) << "register " << nReg + 1;
    }
    for (int nChannel = 0; nChannel < RUN_ANALOG_CHANNELS; ++nChannel) {
        EXPECT_EQ(pState->m_atRun[nChannel].m_nValue, 0) << "AT" << nChannel + 1;
    }
    EXPECT_EQ(ChannelSetting(*pState, 39).m_nValue, 77);
}
