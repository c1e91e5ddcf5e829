// The relay's program password as the dialogs take it: the hex-only rule, the typed value, and the
// set, change and ask flows with their "PA" exchanges against the relay emulator.
#include "link/password_flows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/link_test_env.h"

namespace {

// nValue is compared only in rows where bHex is true; the -1 of the refused rows is a filler.
struct HexTextCase {
    const char* szText;
    bool bHex;
    int nValue;
};

// Letters count in either case: "1A2b" is 1*4096 + 10*256 + 2*16 + 11 = 6699, the same as 0x1A2B.
// A single foreign character refuses the whole text, so "0x12" fails on its x and "-1" on its
// sign.
const HexTextCase HEX_TEXT_CASES[] = {
    {"", true, 0},          {"0", true, 0},         {"1A2b", true, 0x1A2B},
    {"ffff", true, 0xFFFF}, {"FFFF", true, 0xFFFF}, {"12G4", false, -1},
    {"12 4", false, -1},    {"-1", false, -1},      {"0x12", false, -1},
};

TEST(PasswordText, OnlyHexDigitsAreAPasswordAndLowerCaseReadsAsUpperCase) {
    for (const HexTextCase& row : HEX_TEXT_CASES) {
        SCOPED_TRACE(row.szText);
        EXPECT_EQ(IsHexText(row.szText), row.bHex);
        if (row.bHex) {
            EXPECT_EQ(PasswordValue(row.szText), row.nValue);
        }
    }
}

// The "PA" requests the relay saw, as their four parameter digits.
std::vector<std::string> PasswordsSent(const CRelayEmulator& relay) {
    // Filtering by letters keeps exchanges such as station reads out of the comparison; the order
    // of sending is kept, as the change flow is judged by it.
    std::vector<std::string> sent;
    for (const RelayRequest& request : relay.Requests())
        if (request.strLetters == "PA")
            sent.push_back(request.strParams);
    return sent;
}

class PasswordFlowTest : public CLinkTest {
protected:
    // The two start values differ from each other and from the passwords the tests set, so a check
    // can tell which of them a flow has changed.
    int m_nProgram = 0x1111;
    int m_nDevice = 0x2222;
};

TEST_F(PasswordFlowTest, SettingFFFFStoresNoPasswordAndSendsFourZeros) {
    EXPECT_TRUE(SetDevicePassword(0xFFFF, m_nProgram, m_nDevice));
    EXPECT_EQ(m_nProgram, 0);
    EXPECT_EQ(m_nDevice, 0);
    // Compared before the second set, because the request list is not cleared in between and would
    // then hold "12AB" as well.
    EXPECT_EQ(PasswordsSent(m_relay), std::vector<std::string>{"0000"});
    EXPECT_FALSE(m_relay.State().bPasswordSet);

    EXPECT_TRUE(SetDevicePassword(0x12AB, m_nProgram, m_nDevice));
    EXPECT_EQ(m_nProgram, 0x12AB);
    EXPECT_EQ(m_nDevice, 0x12AB);
    EXPECT_EQ(m_relay.State().nPassword, 0x12AB);
    EXPECT_TRUE(ReadDevicePasswordFlag().value_or(false)) << "the relay now reports a password";
}

TEST_F(PasswordFlowTest, ASetThatTheRelayNeverAnswersKeepsTheDialogOpen) {
    m_relay.QueueFaults(RelayFault::ErrorReply, 3);
    EXPECT_FALSE(SetDevicePassword(0x0042, m_nProgram, m_nDevice));
}

TEST_F(PasswordFlowTest, TheChangeDialogAsksTheRelaysStationFirstAndReadsItsPasswordFlag) {
    m_relay.Update([](RelayState& s) { s.nStation = 9; });
    // The optional tells an unprotected relay, false, from one that could not be read, nullopt; a
    // caller must not take the second for the first.
    EXPECT_EQ(ReadDevicePasswordFlag(), std::optional<bool>(false));
    EXPECT_EQ(g_nStationNo, 9);
    m_relay.Update([](RelayState& s) {
        s.bPasswordSet = true;
        s.nPassword = 0x4321;
    });
    EXPECT_EQ(ReadDevicePasswordFlag(), std::optional<bool>(true));
    // Twice the three faults that fail a single set above, as this read makes two exchanges, the
    // station's and the mode's.
    m_relay.QueueFaults(RelayFault::ErrorReply, 6);
    EXPECT_EQ(ReadDevicePasswordFlag(), std::nullopt) << "a failed mode read says nothing";
}

struct ChangeCase {
    const char* szSentence;
    bool bRelayProtected;
    int nOld;
    const char* szScriptedAnswer;  // a "PA" reply of the test's own, or nullptr for the relay's
    PasswordOutcome outcome;
    int nProgram;
    int nDevice;
    std::vector<std::string> sent;
};

// A protected relay holds 0x4321 and the new password is 0xBEEF. In the second row 0x1234 does not
// match, so the new password is never sent. In the third both go out, but without the relay's
// confirmation the device value stays 0x2222 while the program's becomes 0xBEEF, and the outcome
// is still Done.
const ChangeCase CHANGE_CASES[] = {
    {"the right old password lets the new one in, and the relay's confirmation sets both",
     true,
     0x4321,
     nullptr,
     PasswordOutcome::Done,
     0xBEEF,
     0xBEEF,
     {"4321", "BEEF"}},
    {"a wrong old password is refused and nothing changes",
     true,
     0x1234,
     nullptr,
     PasswordOutcome::Refused,
     0x1111,
     0x2222,
     {"1234"}},
    {"an unconfirmed new password changes only the program's",
     true,
     0x4321,
     "0",
     PasswordOutcome::Done,
     0xBEEF,
     0x2222,
     {"4321", "BEEF"}},
    {"an unprotected relay simply gets the new password",
     false,
     0,
     nullptr,
     PasswordOutcome::Done,
     0xBEEF,
     0xBEEF,
     {"BEEF"}},
};

TEST_F(PasswordFlowTest, TheChangeDialogPresentsTheOldPasswordThenTheNewOne) {
    for (const ChangeCase& row : CHANGE_CASES) {
        SCOPED_TRACE(row.szSentence);
        // The rows share one relay, so the record is emptied first; otherwise a row's list would
        // begin with the earlier rows' passwords.
        m_relay.ClearRequests();
        // Set in every row, scripted or not, so that the third row's "0" does not answer for the
        // fourth.
        m_relay.SetReply("PA", row.szScriptedAnswer ? row.szScriptedAnswer : "");
        m_relay.Update([&](RelayState& s) {
            s.bPasswordSet = row.bRelayProtected;
            s.nPassword = row.bRelayProtected ? 0x4321 : 0;
            s.bPasswordAccepted = false;
        });
        m_nProgram = 0x1111;
        m_nDevice = 0x2222;
        EXPECT_EQ(ChangeDevicePassword(row.bRelayProtected, row.nOld, 0xBEEF, m_nProgram, m_nDevice),
                  row.outcome);
        EXPECT_EQ(m_nProgram, row.nProgram);
        EXPECT_EQ(m_nDevice, row.nDevice);
        EXPECT_EQ(PasswordsSent(m_relay), row.sent);
    }
}

TEST_F(PasswordFlowTest, AChangeWhoseExchangeFailsKeepsTheDialogOpenWithThePasswordsUnchanged) {
    m_relay.Update([](RelayState& s) {
        s.bPasswordSet = true;
        s.nPassword = 0x4321;
    });
    // StayOpen stands for a failed exchange, Refused for a relay that turned the old password
    // down. The faults meet the first exchange, before either value is changed.
    m_relay.QueueFaults(RelayFault::ErrorReply, 3);
    EXPECT_EQ(ChangeDevicePassword(true, 0x4321, 0xBEEF, m_nProgram, m_nDevice), PasswordOutcome::StayOpen);
    EXPECT_EQ(m_nProgram, 0x1111);
    EXPECT_EQ(m_nDevice, 0x2222);
}

struct PresentCase {
    const char* szSentence;
    bool bReadMode;
    bool bSkip;
    int nTyped;
    bool bAccepted;
    int nPassword;
    size_t nSent;
};

// Skipping counts only when writing: 0x9999 is then neither sent nor returned, and the result is
// accepted with password 0. When reading, the same flag is ignored and 0x4321 goes out. A wrong
// password closes the dialog with bAccepted false, so bClose alone does not mean access.
const PresentCase PRESENT_CASES[] = {
    {"reading with the right password is accepted", true, false, 0x4321, true, 0x4321, 1},
    {"reading with a wrong password closes without acceptance", true, false, 0x0001, false, 0, 1},
    {"writing with the right password is accepted", false, false, 0x4321, true, 0x4321, 1},
    {"writing without the password goes on with no exchange", false, true, 0x9999, true, 0, 0},
    {"reading never skips: the box is not offered, the password is sent", true, true, 0x4321, true, 0x4321,
     1},
};

TEST_F(PasswordFlowTest, TheAskDialogPresentsThePasswordOfAProtectedRelay) {
    for (const PresentCase& row : PRESENT_CASES) {
        SCOPED_TRACE(row.szSentence);
        m_relay.ClearRequests();
        m_relay.Update([](RelayState& s) {
            s.bPasswordSet = true;
            s.nPassword = 0x4321;
            s.bPasswordAccepted = false;
        });
        const PresentedPassword presented = PresentPassword(row.bReadMode, row.bSkip, row.nTyped);
        EXPECT_TRUE(presented.bClose);
        EXPECT_EQ(presented.bAccepted, row.bAccepted);
        EXPECT_EQ(presented.nPassword, row.nPassword);
        EXPECT_EQ(PasswordsSent(m_relay).size(), row.nSent);
    }
    m_relay.QueueFaults(RelayFault::Silence, 3);
    m_relay.QueueFaults(RelayFault::Silence, 3);  // and the station read
    EXPECT_FALSE(PresentPassword(true, false, 0x4321).bClose) << "a failed exchange keeps the dialog open";
}

}  // namespace
