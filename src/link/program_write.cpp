// Device link: the write command's checks, questions and settings writes, and the new frame set's
// download section by section.
#include "link/program_write.h"

#include <array>
#include <span>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/download_frames.h"
#include "link/firmware_version.h"
#include "link/glyph_codec.h"
#include "link/line_group_codec.h"
#include "link/link_host.h"
#include "link/monitor_run.h"
#include "link/system_settings_frames.h"
#include "link/transfer_scope.h"
#include "link/view_timer_ids.h"
#include "model/element_kinds.h"
#include "model/program_data.h"
#include "res/string_ids.h"

namespace {

// The period of the download timer, and also the one with which the write command starts the poll
// and blink timers again.
constexpr int WRITE_TIMER_MS = 400;
constexpr int PASSWORD_REFUSED_AT = 7;

using Request = std::array<uint8_t, DOWNLOAD_FRAME_BYTES>;
using Reply = std::array<uint8_t, REPLY_BUFFER_BYTES>;

// One exchange whose reply must be a checked one: a device that only answers to its station has
// not confirmed the frame.
bool Exchange(std::span<const uint8_t> request, int nIndex, Reply& reply) {
    // The buffer is as large as the longest download frame, so the length to send comes from the
    // command index and not from the buffer.
    return CCommProtocol::TransactForReply(request.first(size_t(RequestLength(nIndex))), nIndex, reply) ==
           TRANSACT_GOOD;
}

// Builds one frame into a fresh zeroed buffer and exchanges it. The builder's return value is only
// tested: 0 or less means no frame, and false comes back without an exchange. False therefore
// covers both a frame not built and a reply not confirmed, and the reply should be read only after
// true.
template <typename Build>
bool Send(CommandIndex nIndex, Reply& reply, Build build) {
    Request request{};
    if (build(std::span<uint8_t>(request)) <= 0)
        return false;
    return Exchange(request, nIndex, reply);
}

// The relay as the mode reply describes it.
struct Device {
    float fVersion = 0;
    bool bYor = false;
    bool bRunning = false;
    bool bProtected = false;
};

// What the write command knows of the relay while it runs.
struct WriteRun {
    // The device stays at its defaults (version 0, no flags) until RunWriteCommand has read the
    // mode reply, so whatever depends on it must run after that.
    IWriteHost& host;
    ILinkHost& link;
    Device device;
};

// The languages a relay below 3.2 (other than the YOR brand) and below 3.1 cannot show go as 0.
bool DropsLanguage8(const WriteRun& run, int nLanguage) {
    // With firmware 3.0 and language 8, a YOR relay gets 8 and another relay gets 0. Languages
    // above 8 are not handled here but by the test for 3.1 in WriteSettings.
    return FirmwareBelow(run.device.fVersion, 3.2) && !run.device.bYor && nLanguage == 8;
}

// Sends the settings frames in a fixed order, as many as the relay's own version knows: the system
// frame, the M and N frames of the new frame set, then the extended frame. The first failure ends
// it, except that bAfterClear forgives the system frame. RunWriteCommand may call it twice in one
// write, before the final question and after the clear.
bool WriteSettings(WriteRun& run, bool bAfterClear) {
    const ProgramData& p = run.host.Program();
    const float fVersion = run.device.fVersion;
    int nLang = p.m_nLcdLanguage;
    if (DropsLanguage8(run, nLang) || (FirmwareBelow(fVersion, 3.1) && nLang > 8))
        nLang = 0;
    Reply reply{};
    // The conversion goes by the host's firmware text, while the choice of frames below goes by
    // the version that the relay reported; the two need not be equal.
    const SystemFrameValues v = SystemSettingsToFrames(p.m_sysSet, run.host.FirmwareText());
    const bool bSystem = Send(CMD_SW, reply, [&](std::span<uint8_t> f) {
        return CCommProtocol::BuildWriteSystem(f, nLang, v.s[0], v.s[1], v.s[2], v.s[3]);
    });
    // After the clear the relay's own confirmation of the system write is not waited for: the
    // frames after it are.
    if (!bSystem && !bAfterClear)
        return false;
    if (HasNewFrameSet(fVersion)) {
        const int* d = p.m_nDeviceSet;
        if (!Send(CMD_SWM, reply, [&](std::span<uint8_t> f) {
                return CCommProtocol::BuildWriteSystemM(f, d[0], d[1], d[2], d[3], d[4], d[5]);
            }))
            return false;
        const SummerTimeSettings summer = run.link.SummerTime();
        if (!Send(CMD_SWN, reply, [&](std::span<uint8_t> f) {
                return CCommProtocol::BuildWriteSystemN(f, summer.nMode, summer.preset1, summer.preset2,
                                                        summer.rule);
            }))
            return false;
    }
    // The limit is 3.099 and not 3.1 because 3.1 held in a float is slightly less than 3.1; this
    // way firmware 3.1 itself gets the frame.
    if (FirmwareAbove(fVersion, 3.099)) {
        // Languages above 8 need no test here, since the firmware is already above 3.099. For a
        // relay of 3.15 that is not YOR, language 8 goes as 0 in both frames and language 9 as 9
        // in both.
        const int nLang2 = DropsLanguage8(run, p.m_nLcdLanguage) ? 0 : p.m_nLcdLanguage;
        if (!Send(CMD_SW_EXT, reply, [&](std::span<uint8_t> f) {
                return CCommProtocol::BuildWriteSystemExt(f, 'U', nLang2, p.m_nLcdLanguageExt, 0, 0, 0, 0);
            }))
            return false;
    }
    return true;
}

// Presents the program's password; a refusal asks the user for the relay's.
bool CheckPassword(WriteRun& run) {
    Reply reply{};
    const unsigned nPassword = unsigned(run.host.Program().m_nProgramPassword);
    // A failed exchange gives false just as a refusal does, so the write command answers Refused
    // for both.
    if (!Send(CMD_PA, reply,
              [&](std::span<uint8_t> f) { return CCommProtocol::BuildPassword(f, nPassword); }))
        return false;
    // Any answer byte other than '1' counts as accepted, and the user is not asked.
    if (reply[PASSWORD_REFUSED_AT] != '1')
        return true;
    const WritePasswordAnswer answer = run.host.AskWritePassword();
    // A cancelled question ends the write with no further message; the refusal text is only for a
    // password that was given and not accepted.
    if (!answer.bOk)
        return false;
    if (!answer.bAccepted) {
        run.host.ShowMessage(res::IDS_PASSWORD_REFUSED);
        return false;
    }
    run.host.SetDevicePassword(answer.nPassword);
    return true;
}

// The first flag set of bits 4, 2, 1 names what the firmware text lacks.
constexpr std::pair<int, unsigned> FEATURE_MESSAGES[] = {
    {4, res::IDS_FIRMWARE_NO_RTC_MODE_4},
    {2, res::IDS_FIRMWARE_NO_Z},
    {1, res::IDS_FIRMWARE_NO_NEW_SOURCES},
};

// Runs before anything is sent for this write, so fVersion is the version the link host holds and
// not yet the one from the mode reply. The checks go from the firmware text's features to the
// program and its blocks, then to the limits of old firmware, and the first that fails ends them.
bool ProgramFitsDevice(IWriteHost& host, float fVersion) {
    // One message at most is shown: for bits 6 (4 and 2) the loop stops at the entry for 4. Zero
    // means nothing is lacking.
    const int nBits = host.CheckFirmwareFeatures();
    for (const auto& [nBit, nText] : FEATURE_MESSAGES)
        if (nBits & nBit) {
            host.ShowMessage(nText);
            return false;
        }
    // The usage marks must be current before the checks: FirstBlockBelowModeFloor, for one, looks
    // only at blocks marked as used.
    host.Program().UpdateBlockUsage();
    if (!host.CheckProgram() || !host.CheckBlocksForFirmware())
        return false;
    // Exactly 2.5 is not below 2.5, so such a relay skips these two checks although RunDownload
    // gives it the old frame set.
    if (FirmwareBelow(fVersion, 2.5)) {
        if (!host.CheckElementRanges())
            return false;
        if (!host.CheckProgramLength()) {
            host.ShowLengthRefusal();
            return false;
        }
    }
    return true;
}

}  // namespace

// A used block is reported when the high four bits of byte 1 of its record are zero: 0x0F is
// reported, 0x10 is not. Blocks not marked as used are passed over whatever their record holds.
// Nothing is returned when no used block falls under this rule.
std::optional<BlockRef> FirstBlockBelowModeFloor(const ProgramData& program) {
    struct Kind {
        char cLetter;
        BlockTable table;
        const uint8_t* pUsed;
    };
    const BlockUsage& u = program.m_blockUsed;
    const Kind kinds[] = {
        {'T', BlockTable::T, u.m_T}, {'G', BlockTable::G, u.m_G}, {'R', BlockTable::R, u.m_R}};
    // Number by number, so the message names the lowest block, T before G before R for one number.
    for (int n = 1; n <= 31; ++n)
        for (const Kind& kind : kinds)
            if (kind.pUsed[n] && (program.m_blockTables.Record(kind.table, n)[1] & 0xF0) == 0)
                return BlockRef{kind.cLetter, n};
    return std::nullopt;
}

std::optional<BlockRef> BlockRefusedByFirmware(const ProgramData& program, bool bOnline,
                                               double fFirmwareText) {
    // Only an online relay with a version text above 2.0 skips the check; offline, the blocks are
    // checked whatever the text says.
    if (bOnline && FirmwareAbove(fFirmwareText, 2.0))
        return std::nullopt;
    return FirstBlockBelowModeFloor(program);
}

// No result comes back from the stop, so RunWriteCommand asks the link afterwards whether the
// relay is still online.
void CUnattendedWriteHost::StopRunningDevice() {
    StopDevice();
}

void CUnattendedWriteHost::RestartDevice() {
    RunDevice();
}

// Everything up to the clear can still end with the relay's program in place: first the checks on
// this side, then the mode reply, model, stop, system state and password, and last the final
// question. After the clear and the settings it only starts the download timer and returns Armed;
// the sections themselves are sent by RunDownload. Refused stands for a check, an answer or the
// password step, Failed for an exchange or a lost link.
WriteOutcome RunWriteCommand(IWriteHost& host) {
    ILinkHost& link = CCommProtocol::LinkHost();
    // The flag may still be set from an earlier write. Left so, it would suppress the final
    // question below and make RunDownload offer a restart for a relay that was not stopped this
    // time.
    host.SetRestartAfterWrite(false);
    if (link.IsMonitoring()) {
        // The poll timer rests while the message is open, so no poll tick comes in behind it, and
        // starts again because monitoring goes on.
        link.KillViewTimer(TIMER_DEVICE_POLL);
        host.ShowMessage(res::IDS_WRITE_MONITORING);
        link.SetViewTimer(TIMER_DEVICE_POLL, WRITE_TIMER_MS);
        return WriteOutcome::Refused;
    }
    if (!ProgramFitsDevice(host, link.FirmwareVersion()))
        return WriteOutcome::Refused;

    WriteRun run{host, link, {}};
    // ReadDevicePasswordFlag can leave the station of whichever relay answered in g_nStationNo, so
    // the document's own is put back before the first exchange.
    g_nStationNo = link.DocumentStation();
    Reply mode{};
    if (!Send(CMD_MR, mode, [](std::span<uint8_t> f) { return CCommProtocol::BuildReadMode(f); }))
        return WriteOutcome::Failed;
    // A confirmed exchange is not enough: the reply must also decode into its fields, or there is
    // no version or model to go by.
    const std::optional<ModeReplyFields> fields = ReadModeReply(mode);
    if (!fields)
        return WriteOutcome::Failed;
    // The values are assigned by position, and three of them are bools, so a change in the order
    // of Device's fields would swap them without any compile error.
    run.device = {fields->FirmwareVersion(), fields->bYorBrand, fields->bRunning, fields->bPasswordSet};
    host.SetDeviceIdentity(run.device.fVersion, run.device.bYor ? "YOR" : "");
    if (!host.DeviceModelFits(fields->nModelCode)) {
        host.ShowMessage(res::IDS_WRITE_MODEL_MISMATCH);
        return WriteOutcome::Refused;
    }
    if (run.device.bRunning) {
        if (!host.Confirm(res::IDS_WRITE_STOP_RUNNING))
            return WriteOutcome::Refused;
        // Set before the stop and read twice later: it replaces the final question below, and it
        // makes RunDownload ask about a restart once the program is written.
        host.SetRestartAfterWrite(true);
        host.StopRunningDevice();
        // A stop that lost the relay leaves nothing to write to.
        if (!link.IsOnline())
            return WriteOutcome::Failed;
    }
    Reply system{};
    if (!Send(CMD_SR, system, [](std::span<uint8_t> f) { return CCommProtocol::BuildReadSystem(f); }))
        return WriteOutcome::Failed;
    // A relay whose system state changed takes its settings before the final question and after the
    // clear.
    const bool bStatusChanged = system[SYSTEM_STATUS_AT] != '0';
    if (bStatusChanged) {
        if (!host.Confirm(res::IDS_WRITE_STATUS_CHANGED))
            return WriteOutcome::Refused;
        // The settings write needs the password just as the clear does, so a protected relay with
        // a changed state is presented it twice, here and again before the final question.
        if (run.device.bProtected && !CheckPassword(run))
            return WriteOutcome::Refused;
        if (!WriteSettings(run, false))
            return WriteOutcome::Failed;
    }
    if (run.device.bProtected && !CheckPassword(run))
        return WriteOutcome::Refused;

    // Polling stops for the final question and stays off through the clear and the settings, so
    // that no poll exchange falls between their frames. A refusal starts it again at once.
    link.KillViewTimer(TIMER_DEVICE_POLL);
    // A relay stopped for the write was asked already.
    if (!host.RestartAfterWrite() && !host.Confirm(res::IDS_WRITE_CONFIRM)) {
        link.SetViewTimer(TIMER_DEVICE_POLL, WRITE_TIMER_MS);
        return WriteOutcome::Refused;
    }
    link.SetDownloading(true);
    if (host.IsPanelMode())
        link.KillViewTimer(TIMER_LCD_BLINK);
    // From the clear on, a failure leaves the relay without its program.
    CTransferScope scope(res::IDS_WRITE_CUT);
    Reply reply{};
    // The settings are sent only once the clear is confirmed; a failure of either one ends the
    // write here, before the download timer is set.
    if (!Send(CMD_CL, reply, [](std::span<uint8_t> f) { return CCommProtocol::BuildClear(f); }) ||
        !WriteSettings(run, true)) {
        scope.TellStopped();
        return WriteOutcome::Failed;
    }
    const SystemFrameValues v = SystemSettingsToFrames(host.Program().m_sysSet, host.FirmwareText());
    // The result is deliberately left unused in the flow: the download is armed whether or not
    // this frame was confirmed.
    Send(CMD_XW, reply,
         [&](std::span<uint8_t> f) { return CCommProtocol::BuildWriteX(f, v.nXNumber, v.nXFlags); });

    link.SetViewTimer(TIMER_DOWNLOAD, WRITE_TIMER_MS);
    if (host.IsPanelMode())
        link.SetViewTimer(TIMER_LCD_BLINK, WRITE_TIMER_MS);
    link.SetViewTimer(TIMER_DEVICE_POLL, WRITE_TIMER_MS);
    return WriteOutcome::Armed;
}

namespace {

// Pwm and Link tie a section to a bit of the model code, which SectionRuns tests; Always sections
// go to every model.
enum class SectionNeeds { Always, Pwm, Link };

// One section of the download. A text of 0 keeps the window's text and range; an unstepped section
// leaves the position where it was.
struct SectionRow {
    // The elements run from nFirst to nLast inclusive in steps of nStep. nRange is only the length
    // of the progress bar and need not equal the number of frames.
    DownloadFrame kind;
    int nFirst;
    int nLast;
    int nStep;
    unsigned nTextId;
    int nRange;
    bool bStepped;
    SectionNeeds needs;
};

constexpr int ANALOG_CHANNELS_WIDE = 8;

// The rows are sent from top to bottom, so their order is the order in which the relay receives
// the program. The first DataRegValues row sends five frames, for 0xD0, 0xD4, 0xD8, 0xDC and 0xE0;
// 0xD4 goes once more after the analog output. That second row has no text of its own, so the
// window keeps the analog output's. The glyphs count from 0, unlike the other elements, and follow
// the End frame.
constexpr SectionRow SECTIONS[] = {
    {DownloadFrame::LineGroup, 1, 75, 1, res::IDS_WRITE_LINES, 75, true, SectionNeeds::Always},
    {DownloadFrame::Timer, 1, 31, 1, res::IDS_WRITE_TIMERS, 31, true, SectionNeeds::Always},
    {DownloadFrame::Counter, 1, 31, 1, res::IDS_WRITE_COUNTERS, 31, true, SectionNeeds::Always},
    {DownloadFrame::Compare, 1, 31, 1, res::IDS_WRITE_COMPARATORS, 31, true, SectionNeeds::Always},
    {DownloadFrame::Rtc, 1, 31, 1, res::IDS_WRITE_CLOCKS, 31, true, SectionNeeds::Always},
    {DownloadFrame::TextScreen, 1, 31, 1, res::IDS_WRITE_SCREENS, 31, true, SectionNeeds::Always},
    {DownloadFrame::AnalogIn, 1, ANALOG_CHANNELS_WIDE, 1, res::IDS_WRITE_ANALOG_IN, ANALOG_CHANNELS_WIDE,
     true, SectionNeeds::Always},
    {DownloadFrame::Pwm, 1, 2, 1, res::IDS_WRITE_PWM, 2, true, SectionNeeds::Pwm},
    {DownloadFrame::Link, 1, 8, 1, res::IDS_WRITE_LINKS, 8, true, SectionNeeds::Link},
    {DownloadFrame::Move, 1, 15, 1, res::IDS_WRITE_MOVE, 15, true, SectionNeeds::Link},
    {DownloadFrame::Shift, 1, 1, 1, res::IDS_WRITE_SHIFT, 1, true, SectionNeeds::Always},
    {DownloadFrame::AddSub, 1, 31, 1, res::IDS_WRITE_ADD_SUB, 31, true, SectionNeeds::Always},
    {DownloadFrame::MulDiv, 1, 31, 1, res::IDS_WRITE_MUL_DIV, 31, true, SectionNeeds::Always},
    {DownloadFrame::Pid, 1, 15, 1, res::IDS_WRITE_PID, 15, true, SectionNeeds::Always},
    {DownloadFrame::Mux, 1, 15, 1, res::IDS_WRITE_MUX, 15, true, SectionNeeds::Always},
    {DownloadFrame::Ramp, 1, 15, 1, res::IDS_WRITE_RAMP, 15, true, SectionNeeds::Always},
    {DownloadFrame::DataReg, 1, 240, 1, res::IDS_WRITE_DATA_REGS, 240, true, SectionNeeds::Always},
    {DownloadFrame::DataRegValues, 0xD0, 0xE0, 4, res::IDS_WRITE_DATA_REGS, 60, false, SectionNeeds::Always},
    {DownloadFrame::AnalogOut, 1, 1, 1, res::IDS_WRITE_ANALOG_OUT, 1, true, SectionNeeds::Always},
    {DownloadFrame::DataRegValues, 0xD4, 0xD4, 4, 0, 0, false, SectionNeeds::Always},
    {DownloadFrame::End, 1, 1, 1, 0, 0, false, SectionNeeds::Always},
    {DownloadFrame::Glyph, 0, 59, 1, res::IDS_WRITE_GLYPHS, 60, true, SectionNeeds::Always},
};

// The old frame set: 200 lines, 15 blocks a family, one P block, 40 user glyphs, nothing else.
constexpr SectionRow OLD_SECTIONS[] = {
    {DownloadFrame::LineGroup, 1, OLD_LINE_GROUP_COUNT, 1, res::IDS_WRITE_LINES, OLD_LINE_GROUP_COUNT, true,
     SectionNeeds::Always},
    {DownloadFrame::Timer, 1, 15, 1, res::IDS_WRITE_TIMERS, 15, true, SectionNeeds::Always},
    {DownloadFrame::Counter, 1, 15, 1, res::IDS_WRITE_COUNTERS, 15, true, SectionNeeds::Always},
    {DownloadFrame::Compare, 1, 15, 1, res::IDS_WRITE_COMPARATORS, 15, true, SectionNeeds::Always},
    {DownloadFrame::Rtc, 1, 15, 1, res::IDS_WRITE_CLOCKS, 15, true, SectionNeeds::Always},
    {DownloadFrame::TextScreen, 1, 15, 1, res::IDS_WRITE_SCREENS, 15, true, SectionNeeds::Always},
    {DownloadFrame::AnalogIn, 1, ANALOG_CHANNELS_WIDE, 1, res::IDS_WRITE_ANALOG_IN, ANALOG_CHANNELS_WIDE,
     true, SectionNeeds::Always},
    {DownloadFrame::Pwm, 1, 1, 1, res::IDS_WRITE_PWM, 1, true, SectionNeeds::Pwm},
    {DownloadFrame::Link, 1, 8, 1, res::IDS_WRITE_LINKS, 8, true, SectionNeeds::Link},
    {DownloadFrame::Glyph, 0, OLD_USER_GLYPHS - 1, 1, res::IDS_WRITE_GLYPHS, OLD_USER_GLYPHS, true,
     SectionNeeds::Always},
};

// A section that does not run is passed over completely: no frame, no progress text and no entry
// in the report.
bool SectionRuns(const SectionRow& row, int nModelCode) {
    switch (row.needs) {
        case SectionNeeds::Pwm:
            return (nModelCode & MODEL_HAS_PWM) != 0;
        case SectionNeeds::Link:
            return (nModelCode & MODEL_HAS_LINK) != 0;
        default:
            return true;
    }
}

}  // namespace

// Sends the whole program in one call, taking each row of the section table through build,
// exchange and progress, then the password and the station. The first unconfirmed frame ends it.
// The report lists the sections reached, and bWritten is set only at the very end, so an early
// return never claims a written program.
DownloadReport RunDownload(IWriteHost& host) {
    ILinkHost& link = CCommProtocol::LinkHost();
    DownloadReport report;
    // A link lost between arming and the tick has nothing to write to.
    if (!link.IsOnline())
        return report;
    const ProgramData& program = host.Program();
    const float fVersion = link.FirmwareVersion();
    // A relay of firmware 2.5 or lower takes the old frame set, whose frames may end before their
    // shape does.
    const bool bOld = !HasNewFrameSet(fVersion);
    // Brings both frame sets to one form, shape and length. Old frames carry their own length,
    // while new ones take it from their command index. A skipped element returns a default
    // SentFrame, so the default shape must stay DOWNLOAD_SKIPPED for the loop below to recognise
    // it.
    auto build = [&](std::span<uint8_t> frame, DownloadFrame kind, int n) {
        if (bOld)
            return BuildOldDownloadFrame(frame, program, kind, n);
        const int nIndex = BuildDownloadFrame(frame, program, kind, n, fVersion);
        return nIndex == DOWNLOAD_SKIPPED ? SentFrame{} : SentFrame{nIndex, RequestLength(nIndex)};
    };
    host.ShowProgress();
    // Unlike in Send, this buffer is not cleared between frames, so a builder must write every
    // byte it wants sent.
    Request request{};
    Reply reply{};
    // The number of analog inputs follows the host's firmware text and replaces both the last
    // element and the range given in the table's row.
    const int nChannels = AnalogInputChannels(host.FirmwareText());
    // Lives across the sections on purpose: a row without a text inherits text and range, and an
    // unstepped row inherits the last position.
    DownloadSection shown;
    CTransferScope scope(res::IDS_WRITE_CUT, [&host] { host.WhileWaiting(); });
    // The progress window closes first: the message that the write stopped stands alone, not in
    // front of a window that still says the lines are being written.
    auto fail = [&] {
        link.HideProgress();
        scope.TellStopped();
        report.sections.push_back(shown);
        return report;
    };
    for (const SectionRow& row : bOld ? std::span<const SectionRow>(OLD_SECTIONS) : SECTIONS) {
        if (!SectionRuns(row, host.ModelCode()))
            continue;
        const bool bAnalog = row.kind == DownloadFrame::AnalogIn;
        const int nLast = bAnalog ? nChannels : row.nLast;
        if (row.nTextId != 0) {
            shown.nTextId = row.nTextId;
            shown.nRange = bAnalog ? nChannels : row.nRange;
            host.SetProgressSection(shown.nTextId, shown.nRange);
        }
        // Only the frame count starts anew for each section. The second 0xD4 row, for example,
        // reports one frame if it is built, with the position 1 left by the analog output.
        shown.nFrames = 0;
        for (int n = row.nFirst; n <= nLast; n += row.nStep) {
            // The position moves before the frame is built, so elements that are skipped still
            // advance the bar.
            if (row.bStepped) {
                shown.nLastPos = row.kind == DownloadFrame::AnalogOut ? 1 : n;
                host.SetProgressPos(shown.nLastPos);
            }
            const SentFrame frame = build(request, row.kind, n);
            // A skipped element is no failure: nothing is sent or counted, and the loop goes on.
            if (frame.nShape == DOWNLOAD_SKIPPED)
                continue;
            // Counted before the exchange, so in a failed section the count includes the frame
            // that was not confirmed.
            ++shown.nFrames;
            if (CCommProtocol::TransactForReply(std::span(request).first(size_t(frame.nLength)), frame.nShape,
                                                reply) == TRANSACT_GOOD)
                continue;
            // The relay answers a refused analog-output write with nothing the exchange tells the
            // user about, so the download gives the cause itself.
            if (row.kind == DownloadFrame::AnalogOut)
                scope.Hold(res::IDS_WRITE_ANALOG_OUT_REFUSED);
            return fail();
        }
        // A section whose elements were all skipped is still listed, with 0 frames.
        report.sections.push_back(shown);
    }

    const unsigned nPassword = unsigned(program.m_nProgramPassword);
    const int nStation = link.DocumentStation();
    // The password goes first and the station only after it is confirmed. A failure here ends like
    // one in a section, but adds no entry, since the sections are all in the report already.
    if (!Send(CMD_PA, reply,
              [&](std::span<uint8_t> f) { return CCommProtocol::BuildPassword(f, nPassword); }) ||
        !Send(CMD_IW, reply,
              [&](std::span<uint8_t> f) { return CCommProtocol::BuildWriteId(f, nStation); })) {
        link.HideProgress();
        scope.TellStopped();
        return report;
    }
    // The transfer scope ends before the messages and the restart, so neither the user's answer
    // nor the restart's own exchange counts as part of the write.
    scope.End();
    link.HideProgress();
    host.ShowWritten();
    // The question comes only when RunWriteCommand stopped a running relay for this write; one
    // that was already stopped stays so without a question.
    if (host.RestartAfterWrite() && host.Confirm(res::IDS_WRITE_RESTART))
        host.RestartDevice();
    host.DownloadFinished(!bOld);
    report.bWritten = true;
    return report;
}
