// Device link: the sequence of exchanges that switches monitoring on and off.
#include "link/monitor_run.h"

#include <array>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/link_host.h"
#include "link/system_settings_frames.h"
#include "res/string_ids.h"

namespace {

using Reply = std::array<uint8_t, REPLY_BUFFER_BYTES>;
constexpr int REQUEST_BYTES = 20;
constexpr int PASSWORD_REFUSED_AT = 7;
// Of the relay's system settings only the first (M KEEP) is taken before it runs; the others stay the
// program's.
constexpr int MONITOR_SETTING_DIGITS = 1;
// Above this firmware the relay tells its LCD languages in the extended settings.
constexpr double FIRMWARE_LANGUAGES = 3.099;

int HexChar(uint8_t c) {
    return c >= '1' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
}

// A request built by fnBuild, exchanged for a checked reply.
template <typename Build>
bool Read(Build fnBuild, int nShape, Reply& reply) {
    std::array<uint8_t, REQUEST_BYTES> request{};
    const int nLen = fnBuild(std::span<uint8_t>(request));
    reply.fill(0);
    return CCommProtocol::TransactForReply(std::span(request).first(size_t(nLen)), nShape, reply) ==
           TRANSACT_GOOD;
}

// A request whose reply is not read: only a failed exchange counts.
template <typename Build>
bool Send(Build fnBuild, int nShape) {
    std::array<uint8_t, REQUEST_BYTES> request{};
    Reply reply{};
    const int nLen = fnBuild(std::span<uint8_t>(request));
    return CCommProtocol::Transact(std::span(request).first(size_t(nLen)), nShape, reply) != TRANSACT_FAILED;
}

// The upload offer's password step; false ends the start.
bool PassReadPassword(IMonitorHost& host, MonitorOutcome& outcome) {
    Reply reply{};
    const unsigned nPassword = host.ProgramPassword();
    if (!Read([nPassword](std::span<uint8_t> f) { return CCommProtocol::BuildPassword(f, nPassword); },
              CMD_PA, reply)) {
        outcome = MonitorOutcome::Failed;
        return false;
    }
    if (reply[PASSWORD_REFUSED_AT] != '1')
        return true;
    const MonitorPasswordAnswer answer = host.AskReadPassword();
    outcome = MonitorOutcome::Refused;
    if (!answer.bOk)
        return false;
    if (!answer.bAccepted) {
        host.ShowMessage(res::IDS_PASSWORD_REFUSED);
        return false;
    }
    host.SetPasswords(answer.nPassword);
    return true;
}

}  // namespace

MonitorOutcome MonitorOn(IMonitorHost& host) {
    g_bLinkLost = 0;
    host.EndSimulation();
    if (!host.CheckProgram())
        return MonitorOutcome::Refused;

    g_nStationNo = host.DocumentStation();
    Reply system{}, mode{};
    if (!Read(CCommProtocol::BuildReadSystem, CMD_SR, system))
        return MonitorOutcome::Failed;
    if (system[SYSTEM_STATUS_AT] != '0') {
        host.ShowMessage(res::IDS_UPLOAD_NOT_READY);
        return MonitorOutcome::Refused;
    }
    if (!Read(CCommProtocol::BuildReadMode, CMD_MR, mode))
        return MonitorOutcome::Failed;
    const int nModelCode = HexChar(mode[MODE_MODEL_AT]) * 16 + HexChar(mode[MODE_MODEL_AT + 1]);
    host.PauseLcdBlink();

    if (!host.RestartAfterWrite() && host.Confirm(res::IDS_MONITOR_UPLOAD_OFFER)) {
        MonitorOutcome outcome = MonitorOutcome::Refused;
        if (mode[MODE_PASSWORD_AT] == '1' && !PassReadPassword(host, outcome))
            return outcome;
        // The save is asked before the upload is armed, so its window never sees the upload's tick.
        if (host.IsModified() && host.Confirm(res::IDS_UPLOAD_SAVE_FIRST))
            host.SaveProgramAs();
        host.ArmUpload(nModelCode);
    }
    host.ClearRestartAfterWrite();
    host.SetLcdLanguage(HexChar(system[SYSTEM_LANGUAGE_AT]));
    StoreSystemReply(system, host.SystemSettings(), MONITOR_SETTING_DIGITS);
    if (FirmwareAbove(host.FirmwareVersion(), FIRMWARE_LANGUAGES)) {
        Reply ext{};
        if (!Read([](std::span<uint8_t> f) { return CCommProtocol::BuildReadSystemExt(f, 'U'); }, CMD_SR_EXT,
                  ext))
            return MonitorOutcome::Failed;
        host.SetLanguages(HexChar(ext[8]) * 16 + HexChar(ext[9]), HexChar(ext[10]) * 16 + HexChar(ext[11]));
    }
    if (host.IsUploading())
        host.ArmRunAfterUpload();
    else if (!RunDevice())
        return MonitorOutcome::Failed;
    host.StartMonitoring();
    return MonitorOutcome::Started;
}

MonitorOutcome MonitorOff(IMonitorHost& host) {
    g_bLinkLost = 0;
    host.EndSimulation();
    host.JoinPollWorker();
    const bool bNotice = g_bLinkLostNotice != 0;
    g_bLinkLostNotice = 0;
    host.StopMonitoring(false);
    if (bNotice)
        host.ShowMessage(res::IDS_DEVICE_NO_ANSWER);
    if (!host.LinkDown() && !StopDevice())
        return MonitorOutcome::Failed;
    host.FinishStop();
    return MonitorOutcome::Stopped;
}

void EndMonitoring(IMonitorHost& host) {
    host.JoinPollWorker();
    host.StopMonitoring(true);
}

bool StopDevice() {
    if (!Send(CCommProtocol::BuildStop, CMD_ST))
        return false;
    CCommProtocol::LinkHost().SetRelayRun(RelayRunState::Stopped);
    return true;
}

bool RunDevice() {
    if (!Send(CCommProtocol::BuildRun, CMD_RU))
        return false;
    CCommProtocol::LinkHost().SetRelayRun(RelayRunState::Running);
    return true;
}
