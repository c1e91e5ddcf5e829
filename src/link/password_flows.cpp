// Device link: the password dialogs' rules and their "PA" exchanges.
#include "link/password_flows.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "link/comm_protocol.h"
#include "link/device_frame.h"

namespace {

constexpr int PA_RESULT_AT = 7;  // '0' accepted, '1' refused (or, after the old one, confirmed)

struct PaExchange {
    int nResult;
    uint8_t byAnswer;
};

// The reply buffer starts zeroed, so an answer byte that no reply filled in reads as 0, which is
// neither '0' nor '1'. A caller that looks at byAnswer tests nResult for TRANSACT_FAILED first.
PaExchange SendPassword(int nValue) {
    std::array<uint8_t, 20> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    const int nLen = CCommProtocol::BuildPassword(request, unsigned(nValue));
    const int nResult = CCommProtocol::Transact(std::span(request).first(size_t(nLen)), CMD_PA, reply);
    return {nResult, reply[PA_RESULT_AT]};
}

}  // namespace

bool IsHexText(std::string_view strText) {
    return std::all_of(strText.begin(), strText.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

int PasswordValue(std::string_view strText) {
    unsigned nValue = 0;
    for (char c : strText) {
        const int nUpper = std::toupper(static_cast<unsigned char>(c));
        // Subtracting 55 maps 'A' (65) to 10. For "1aF" the value goes 1, then 1 * 16 + 10 = 26,
        // then 26 * 16 + 15 = 431. The characters are not checked here, so the text must already
        // have passed IsHexText.
        nValue = nValue * 16 + unsigned(nUpper < 'A' ? nUpper - '0' : nUpper - 55);
    }
    // Longer texts keep only their last four digits: "12345" gives 0x2345.
    return int(nValue & 0xFFFF);
}

std::optional<bool> ReadDevicePasswordFlag() {
    std::array<uint8_t, 20> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    int nLen = CCommProtocol::BuildReadId(request);
    // A failed or unreadable "IR" leaves g_nStationNo alone and does not end the function; only
    // the "MR" below decides the result.
    if (CCommProtocol::Transact(std::span(request).first(size_t(nLen)), CMD_IR, reply) != TRANSACT_FAILED)
        if (const std::optional<int> nStation = ReadIdReply(reply))
            g_nStationNo = *nStation;
    // The buffer is used again, so it is cleared to keep bytes of the "IR" reply from being taken
    // for the flag.
    reply.fill(0);
    nLen = CCommProtocol::BuildReadMode(request);
    // The flag is read from the reply, so only a checked one counts.
    if (CCommProtocol::TransactForReply(std::span(request).first(size_t(nLen)), CMD_MR, reply) ==
        TRANSACT_FAILED)
        return std::nullopt;
    return reply[MODE_PASSWORD_AT] == '1';
}

PasswordOutcome ChangeDevicePassword(bool bDeviceHasPassword, int nOld, int nNew, int& nProgramPassword,
                                     int& nDevicePassword) {
    if (!bDeviceHasPassword) {
        nProgramPassword = nDevicePassword = nNew;
        return SendPassword(nNew).nResult != TRANSACT_FAILED ? PasswordOutcome::Done
                                                             : PasswordOutcome::StayOpen;
    }
    const PaExchange old = SendPassword(nOld);
    if (old.nResult == TRANSACT_FAILED)
        return PasswordOutcome::StayOpen;
    // Only '1' is a refusal here; any other answer byte lets the new password go out.
    if (old.byAnswer == '1')
        return PasswordOutcome::Refused;
    const PaExchange changed = SendPassword(nNew);
    if (changed.nResult == TRANSACT_FAILED)
        return PasswordOutcome::StayOpen;
    nProgramPassword = nNew;
    // The same '1' that refused the old password confirms the new one.
    if (changed.byAnswer == '1')
        nDevicePassword = nNew;
    return PasswordOutcome::Done;
}

bool SetDevicePassword(int nValue, int& nProgramPassword, int& nDevicePassword) {
    const int nPassword = nValue == 0xFFFF ? 0 : nValue;
    nProgramPassword = nDevicePassword = nPassword;
    return SendPassword(nPassword).nResult != TRANSACT_FAILED;
}

PresentedPassword PresentPassword(bool bReadMode, bool bSkip, int nValue) {
    if (!bReadMode && bSkip)
        return {true, true, 0};
    const PaExchange presented = SendPassword(nValue);
    if (presented.nResult == TRANSACT_FAILED)
        return {false, false, 0};
    // Stricter than the old-password step of ChangeDevicePassword: only '0' accepts. Any other
    // byte still closes the dialog, with bAccepted false and password 0.
    const bool bAccepted = presented.byAnswer == '0';
    return {true, bAccepted, bAccepted ? nValue : 0};
}
