// Test utility: talks to a relay through the editor's own serial port and exchange, with no display.
//   link_probe (--port PATH | --index N) [--station N] [--repeat K] [--budget MS] EXCHANGE...
//   link_probe (--port PATH | --index N) [--budget MS] connect [--station N | --search FIRST LAST]
// EXCHANGE is one of IR, MR, SR, SRN, RU, ST, "BR R01" (or BR R01 as two words). Each exchange
// prints its result code and the reply frame on stdout; the texts the exchange would show go to
// stderr; the last line gives the wall time and the bytes sent and received.
// read OUT.prg connects, reads the relay's program as the editor's Read does (every question answered
// yes), prints a line per section ("TEXT K/N sent=S") and writes OUT.prg in the current program file
// format; when the read fails, the editor's message goes to stderr, OUT.prg is not written and the
// exit status is 1.
// connect runs the editor's connect on the open port, at the program's station or searching the
// range as the port dialog's two choices do, and prints what it found ("firmware 3.2 model 0A
// station 13"); when it fails, the message the editor would show goes to stderr and the exit
// status is 1.
//   link_probe (--port PATH | --index N) [--station N] [--budget MS] write PROGRAM.prg
// write loads the program file, connects at its station (or --station) as the editor does, and writes
// the program into the relay, answering every question yes; it prints one line per section of the
// download, "TEXT K/N sent=S" (the progress text, its last position and range, the frames exchanged),
// then the time and bytes of the write. When the write fails or is refused the editor's message goes to
// stderr and the exit status is 1. A relay of firmware 2.5 or lower is written and read in the old
// frame set, with the same lines.
//   link_probe (--port PATH | --index N) [--station N] [--budget MS] compare PROGRAM.prg
// compare connects and reads the relay's program beside the file's as the editor's Compare does
// (every question answered yes), prints a line per section as the read does, then one line per
// difference as the result list shows it ("001 003 Coil cell": number, display row, kind), then
// "differences: N" and the time and bytes; the exit status is 0 when the programs are equal, 1 when
// they differ and 2 when the link failed (the editor's message on stderr).
//   link_probe (--port PATH | --index N) [--station N] [--budget MS] monitor PROGRAM.prg [--cycles K]
// monitor connects, switches monitoring on as the editor does (every question yes, the offer to read
// the relay's program no: the file is the program), runs K poll cycles (1 unless given), each
// followed by the state line of sim_run ("I=... G=..."), ends monitoring (the relay keeps running)
// and prints the time line.
//   link_probe (--port PATH | --index N) [--station N] [--budget MS] (run | stop)
// run starts monitoring online on a new program of the relay's model and ends it again; stop stops
// the relay as the editor's Stop does. Both then print "mode RUN" or "mode STOP" from a last "MR".
// When monitoring does not start or an exchange fails, the editor's message goes to stderr and the
// exit status is 1.
//   link_probe (--port PATH | --index N) [--station N] [--budget MS] force ELEMENT 0|1
// force checks the element's name first (I01..I0C, X01..X0C, Z01..Z04, M01..M3F, N01..N3F: anything
// else gives its usage line and status 1 with nothing sent), connects, switches the element as the
// I/O panel does, runs one poll cycle and prints its state line, then the time line; the status is 0
// when the cycle shows the forced state, else 1 with the element and what it reads on stderr.
// An unknown argument or a number out of its range gives the usage lines and status 2.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../probe_hosts.h"
#include "../tool_args.h"
#include "link/comm_protocol.h"
#include "link/connect_run.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/link_host.h"
#include "link/monitor_poll.h"
#include "link/monitor_run.h"
#include "link/program_write.h"
#include "link/serial_port.h"
#include "link/station_search.h"
#include "link/upload_run.h"
#include "model/program_check.h"
#include "model/program_compare.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "model/shared_codes.h"
#include "platform/archive.h"
#include "platform/res_archive.h"
#include "probe_force.h"
#include "res/string_ids.h"
#include "sim/sim_machine.h"

namespace {

struct NamedExchange {
    const char* szName;
    const char* szLetters;
    const char* szParams;
    CommandIndex nIndex;
};

constexpr NamedExchange EXCHANGES[] = {
    {"IR", "IR", "", CMD_IR},
    {"MR", "MR", "", CMD_MR},
    {"SR", "SR", "", CMD_SR},
    {"SRN", "SR", "N", CMD_SRN},
    {"RU", "RU", "", CMD_RU},
    {"ST", "ST", "", CMD_ST},
    {"BR R01", "BR", "R01", CMD_BR_RTC},
};

const NamedExchange* FindExchange(const std::string& strName) {
    for (const NamedExchange& exchange : EXCHANGES)
        if (strName == exchange.szName)
            return &exchange;
    return nullptr;
}

// The write without a window: the program of a file, every question answered yes, the texts the
// editor would show on stderr. The feature, range and length checks of the firmware below 2.5 are
// the editor's; the write takes the old frame set for such a relay by itself.
class CProbeWrite : public CUnattendedWriteHost {
public:
    CProbeWrite(CProbeLink& link, ProgramData& program, int nModelCode, double fFirmwareText)
        : m_link(link), m_program(program), m_nModelCode(nModelCode), m_fText(fFirmwareText) {}

    ProgramData& Program() override { return m_program; }
    int ModelCode() const override { return m_nModelCode; }
    double FirmwareText() const override { return m_fText; }
    bool CheckProgram() override {
        const std::optional<ProgramFault> fault = FindProgramFault(m_program, m_nModelCode);
        if (fault)
            m_link.ShowError(ProgramFaultMessage(*fault));
        return !fault;
    }
    bool CheckBlocksForFirmware() override {
        const std::optional<BlockRef> block = BlockRefusedByFirmware(m_program, true, m_fText);
        if (block)
            m_link.ShowError(wxString::Format(LoadResString(res::IDS_BLOCK_MODE_FIRMWARE), block->cLetter,
                                              block->nNumber));
        return !block;
    }
    void SetDeviceIdentity(float fVersion, const std::string&) override { m_link.m_fFirmware = fVersion; }
    void ShowMessage(unsigned nStringId) override { m_link.ShowMessage(nStringId); }
    bool Confirm(unsigned nStringId) override {
        std::fprintf(stderr, "question: %s (yes)\n",
                     static_cast<const char*>(LoadResString(nStringId).utf8_str()));
        return true;
    }
    void ShowLengthRefusal() override { m_link.ShowMessage(res::IDS_NO_ROOM_FOR_ROWS); }
    // The password dialog's "go on without it".
    WritePasswordAnswer AskWritePassword() override {
        std::fprintf(stderr, "question: the relay's password (written without it)\n");
        return CUnattendedWriteHost::AskWritePassword();
    }
    void ShowWritten() override { m_link.ShowMessage(res::IDS_WRITE_DONE); }

private:
    CProbeLink& m_link;
    ProgramData& m_program;
    int m_nModelCode;
    double m_fText;
};

// Monitoring without a window: every question yes but the offer to read the relay's program, the
// program of a file (or a new one) on a simulated relay whose states the poll fills in.
class CProbeMonitor : public IMonitorHost {
public:
    CProbeMonitor(CProbeLink& link, CSimMachine& machine, int nModelCode, double fFirmwareText)
        : m_link(link), m_machine(machine), m_nModelCode(nModelCode), m_fText(fFirmwareText) {}

    void EndSimulation() override {}
    bool CheckProgram() override {
        const std::optional<ProgramFault> fault = FindProgramFault(*m_machine.m_pProgram, m_nModelCode);
        if (fault)
            m_link.ShowError(ProgramFaultMessage(*fault));
        return !fault;
    }
    int DocumentStation() const override { return m_link.m_nStation; }
    float FirmwareVersion() const override { return m_link.m_fFirmware; }
    void ShowMessage(unsigned nStringId) override { m_link.ShowMessage(nStringId); }
    bool Confirm(unsigned nStringId) override {
        const bool bYes = nStringId != res::IDS_MONITOR_UPLOAD_OFFER;
        std::fprintf(stderr, "question: %s (%s)\n",
                     static_cast<const char*>(LoadResString(nStringId).utf8_str()), bYes ? "yes" : "no");
        return bYes;
    }
    void PauseLcdBlink() override {}
    unsigned ProgramPassword() const override { return unsigned(m_machine.m_pProgram->m_nProgramPassword); }
    MonitorPasswordAnswer AskReadPassword() override { return {}; }
    void SetPasswords(int) override {}
    bool IsModified() const override { return false; }
    void SaveProgramAs() override {}
    void ArmUpload(int) override {}
    bool IsUploading() const override { return false; }
    bool RestartAfterWrite() const override { return false; }
    void ClearRestartAfterWrite() override {}
    void SetLcdLanguage(int) override {}
    std::span<int, SYSSET_COUNT> SystemSettings() override { return m_machine.m_pProgram->m_sysSet; }
    void SetLanguages(int, int) override {}
    void ArmRunAfterUpload() override {}
    void StartMonitoring() override {
        ResetRunCells(*m_machine.m_pProgram, m_machine.m_pProgram->m_runState);
        m_link.m_bMonitoring = true;
    }
    void JoinPollWorker() override {}
    void StopMonitoring(bool bEndOnly) override {
        m_link.m_bMonitoring = false;
        ClearMonitorState(m_machine.m_pProgram->m_runState, m_machine.m_elemState, m_machine.m_fAnalogIn,
                          m_machine.m_fAnalogOut, bEndOnly);
        ResetRunCells(*m_machine.m_pProgram, m_machine.m_pProgram->m_runState);
    }
    bool LinkDown() const override { return m_link.m_bLinkDown; }
    void FinishStop() override {}

    MonitorPollSetup PollSetup() const { return MonitorPollSetup{m_link.m_fFirmware, m_fText, m_nModelCode}; }

private:
    CProbeLink& m_link;
    CSimMachine& m_machine;
    int m_nModelCode;
    double m_fText;
};

// The relay's mode from a last "MR": 1 running, 0 stopped, -1 when the exchange failed.
int ProbeMode() {
    std::array<uint8_t, 24> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    if (CCommProtocol::TransactForReply(
            std::span(request).first(size_t(CCommProtocol::BuildReadMode(request))), CMD_MR, reply) !=
        TRANSACT_GOOD)
        return -1;
    const bool bRunning = reply[MODE_RUNNING_AT] == '1';
    std::printf("mode %s\n", bRunning ? "RUN" : "STOP");
    return bRunning ? 1 : 0;
}

// monitor, run and stop on a connected relay; the exit status.
int RunMonitorCommand(CProbeLink& link, const std::string& strCommand, const std::string& strFile,
                      int nModelCode, int nCycles) {
    link.m_bOnline = false;
    CProbeConnect connect(link);
    if (RunConnect(ConnectChoice{}, connect) != ConnectResult::Connected)
        return 1;
    if (strCommand == "stop")
        return StopDevice() && ProbeMode() >= 0 ? 0 : 1;
    CSimMachine machine;
    const bool bNew = strFile.empty();
    const std::string& strModel = connect.ModelText();
    if (bNew)
        nModelCode = strModel.size() == 2 ? std::max(HexNumberValue(strModel[0], strModel[1]), 0) : 0;
    else {
        // The machine's engine works on its own program, so the file is read into it.
        CArchive ar = CArchive::FromFile(strFile);
        ProgramIdentity identity;
        ReadProgramFile(ar, *machine.m_pProgram, identity);
    }
    CProbeMonitor host(link, machine, nModelCode, std::atof(connect.FirmwareText().c_str()));
    const auto tStart = std::chrono::steady_clock::now();
    if (MonitorOn(host) != MonitorOutcome::Started)
        return 1;
    int nStatus = 0;
    for (int k = 0; k < (bNew ? 0 : nCycles); ++k) {
        const MonitorPollOutcome outcome = PollDeviceState(machine.m_engine, host.PollSetup());
        if (outcome != MonitorPollOutcome::Read) {
            std::fprintf(stderr, "%s\n",
                         outcome == MonitorPollOutcome::Stopped ? "the relay stopped" : "the poll failed");
            nStatus = 1;
            break;
        }
        std::printf("%s\n", machine.StateLine().c_str());
        std::fflush(stdout);
    }
    EndMonitoring(host);
    if (bNew)
        return ProbeMode() >= 0 ? 0 : 1;
    const auto nMs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - tStart)
            .count();
    std::printf("time=%.1fms sent=%llu received=%llu\n", double(nMs) / 1000.0,
                static_cast<unsigned long long>(g_serialPort.BytesSent()),
                static_cast<unsigned long long>(g_serialPort.BytesReceived()));
    return nStatus;
}

// force on a connected relay: the force frame, one poll cycle and its state line; the exit status.
int RunForceCommand(CProbeLink& link, const ProbeForce& force) {
    link.m_bOnline = false;
    CProbeConnect connect(link);
    if (RunConnect(ConnectChoice{}, connect) != ConnectResult::Connected)
        return 1;
    const auto tStart = std::chrono::steady_clock::now();
    const std::string& strModel = connect.ModelText();
    const int nModelCode = strModel.size() == 2 ? std::max(HexNumberValue(strModel[0], strModel[1]), 0) : 0;
    ForceElement(force.strName, force.bOn);
    CSimMachine machine;
    const MonitorPollSetup setup{link.m_fFirmware, std::atof(connect.FirmwareText().c_str()), nModelCode};
    const MonitorPollOutcome outcome = PollDeviceState(machine.m_engine, setup);
    if (outcome == MonitorPollOutcome::Failed) {
        std::fprintf(stderr, "link_probe: the poll failed\n");
        return 1;
    }
    // A relay in STOP answers the cycle's mode read and nothing more: there is no state to show.
    std::optional<int> nRead;
    if (outcome == MonitorPollOutcome::Read) {
        std::printf("%s\n", machine.StateLine().c_str());
        nRead = ForcedStateIn(machine.m_elemState, force);
    }
    const auto nMs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - tStart)
            .count();
    std::printf("time=%.1fms sent=%llu received=%llu\n", double(nMs) / 1000.0,
                static_cast<unsigned long long>(g_serialPort.BytesSent()),
                static_cast<unsigned long long>(g_serialPort.BytesReceived()));
    const ProbeForceVerdict verdict = JudgeProbeForce(force, nRead);
    std::fputs(verdict.strMessage.c_str(), stderr);
    return verdict.nStatus;
}

// The upload's progress as lines: one per section once its last request went.
class CProbeUpload : public IUploadHost {
public:
    CProbeUpload(int nModelCode, std::string strFirmware)
        : m_nModelCode(nModelCode), m_strFirmware(std::move(strFirmware)) {}
    ~CProbeUpload() override { Flush(); }

    void ShowSection(unsigned nTextId, int nRequests) override {
        Flush();
        m_strText = LoadResString(nTextId).utf8_string();
        if (m_strText.empty())
            m_strText = std::to_string(nTextId);
        m_nRequests = nRequests;
        m_nStep = 0;
    }
    void ShowStep(int nStep) override { m_nStep = nStep; }
    int ModelCode() const override { return m_nModelCode; }
    std::string FirmwareText() const override { return m_strFirmware; }

    void Flush() {
        if (m_strText.empty())
            return;
        std::printf("%s %d/%d sent=%llu\n", m_strText.c_str(), m_nStep, m_nRequests,
                    static_cast<unsigned long long>(g_serialPort.BytesSent()));
        std::fflush(stdout);
        m_strText.clear();
    }

private:
    int m_nModelCode;
    std::string m_strFirmware;
    std::string m_strText;
    int m_nRequests = 0;
    int m_nStep = 0;
};

// One read of the checks before the upload; false when it failed (the exchange told).
bool ProbeRead(int nLen, std::array<uint8_t, 24>& request, int nShape,
               std::array<uint8_t, REPLY_BUFFER_BYTES>& reply) {
    return CCommProtocol::TransactForReply(std::span(request).first(size_t(nLen)), nShape, reply) ==
           TRANSACT_GOOD;
}

// The checks of the editor's Read and Compare after connecting: the relay ready, its mode, and the
// password when it has one. Nothing when one of them failed or refused (the texts went to stderr).
std::optional<ModeReplyFields> ProbeDeviceChecks(CProbeLink& link, const ConnectChoice& choice,
                                                 std::array<uint8_t, REPLY_BUFFER_BYTES>& system) {
    link.m_bOnline = false;
    CProbeConnect connect(link);
    if (RunConnect(choice, connect) != ConnectResult::Connected)
        return std::nullopt;
    std::array<uint8_t, 24> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> mode{}, reply{};
    g_nStationNo = link.m_nStation;
    if (!ProbeRead(CCommProtocol::BuildReadSystem(request), request, CMD_SR, system))
        return std::nullopt;
    if (system[SYSTEM_STATUS_AT] != '0') {
        link.ShowMessage(res::IDS_UPLOAD_NOT_READY);
        return std::nullopt;
    }
    if (!ProbeRead(CCommProtocol::BuildReadMode(request), request, CMD_MR, mode))
        return std::nullopt;
    const auto fields = ReadModeReply(mode);
    if (!fields)
        return std::nullopt;
    if (fields->bPasswordSet) {
        if (!ProbeRead(CCommProtocol::BuildPassword(request, 0), request, CMD_PA, reply))
            return std::nullopt;
        if (reply[7] == '1') {
            link.ShowMessage(res::IDS_PASSWORD_REFUSED);
            return std::nullopt;
        }
    }
    return fields;
}

std::string FirmwareText(const ModeReplyFields& fields) {
    return std::to_string(fields.nFirmwareMajor) + "." + std::to_string(fields.nFirmwareMinor);
}

// The editor's Read without a window: its checks, the upload and the file. 0 when OUT was written.
int RunRead(CProbeLink& link, const ConnectChoice& choice, const std::string& strOut) {
    std::array<uint8_t, 24> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> system{}, reply{};
    const auto fields = ProbeDeviceChecks(link, choice, system);
    if (!fields)
        return 1;
    if (fields->bRunning) {
        std::fprintf(stderr, "the relay's program runs: monitoring would start, nothing is read\n");
        return 1;
    }
    auto pProgram = std::make_unique<ProgramData>();
    ProgramIdentity identity;
    identity.m_nModelCode = fields->nModelCode;
    identity.m_nStationNo = link.m_nStation;
    pProgram->m_byModelCode = uint8_t(fields->nModelCode);
    pProgram->InitBlockTables();
    pProgram->m_nLcdLanguage = HexDigitValue(char(system[SYSTEM_LANGUAGE_AT]));
    if (FirmwareAbove(fields->FirmwareVersion(), 3.099)) {
        if (!ProbeRead(CCommProtocol::BuildReadSystemExt(request, 'U'), request, CMD_SR_EXT, reply))
            return 1;
        pProgram->m_nLcdLanguage = HexNumberValue(char(reply[8]), char(reply[9]));
        pProgram->m_nLcdLanguageExt = HexNumberValue(char(reply[10]), char(reply[11]));
    }
    auto pImage = std::make_unique<UploadImage>();
    TakeUploadImage(*pProgram, *pImage);
    // A relay of firmware 2.5 or lower gives its program in the old frame set.
    const bool bOldFrames = !HasNewFrameSet(fields->FirmwareVersion());
    bool bRead = false;
    {
        CProbeUpload upload(fields->nModelCode, FirmwareText(*fields));
        bRead = bOldFrames ? RunUploadOld(upload, *pImage) : RunUpload(upload, *pImage);
    }
    if (!bRead)
        return 1;
    if (bOldFrames)
        ConvertOldUploadImage(*pImage, fields->nModelCode);
    ApplyUploadImage(*pImage, *pProgram);
    pProgram->UpdateBlockUsage();
    pProgram->UpdateOperandUsage();
    try {
        CArchive ar = CArchive::ForStoring();
        WriteProgramFile(ar, *pProgram, identity);
        ar.SaveToFile(strOut.c_str());
    } catch (const CArchiveException& e) {
        std::fprintf(stderr, "link_probe: %s: %s\n", strOut.c_str(), e.what());
        return 1;
    }
    return 0;
}

// The editor's Compare without a window: the relay's program read beside the file's and one line per
// difference as the result list shows it. 0 when they are equal, 1 when they differ, 2 when the link
// failed (the exchange's text on stderr).
int RunCompare(CProbeLink& link, const ConnectChoice& choice, const ProgramData& program, int nModelCode) {
    std::array<uint8_t, REPLY_BUFFER_BYTES> system{};
    const auto fields = ProbeDeviceChecks(link, choice, system);
    if (!fields)
        return 2;
    auto pImage = std::make_unique<CompareImage>();
    StartCompareImage(*pImage, program.m_byModelCode);
    bool bRead = false;
    {
        CProbeUpload upload(nModelCode, FirmwareText(*fields));
        bRead = ReadProgramForCompare(upload, *pImage);
    }
    if (!bRead)
        return 2;
    std::deque<CompareDifference> diffs = CompareProgramImages(pImage->m_program, program.m_program);
    MapDifferencesToRows(diffs, program.m_rowFlags);
    for (size_t i = 0; i < diffs.size(); ++i) {
        const CompareDifferenceTexts texts = DifferenceTexts(int(i), diffs[i]);
        std::printf("%s %s %s\n", texts.strNumber.c_str(), texts.strRow.c_str(), texts.strKind.c_str());
    }
    std::printf("differences: %zu\n", diffs.size());
    return diffs.empty() ? 0 : 1;
}

std::string Printable(const uint8_t* p, int n) {
    std::string str;
    for (int i = 0; i < n; ++i) {
        if (p[i] == FRAME_STX)
            str += "<STX>";
        else if (p[i] == FRAME_ETX)
            str += "<ETX>";
        else if (p[i] >= 0x20 && p[i] < 0x7F)
            str += char(p[i]);
        else {
            char sz[8];
            std::snprintf(sz, sizeof sz, "<%02X>", p[i]);
            str += sz;
        }
    }
    return str;
}

// The reply as far as it goes: up to its first ETX (at most the buffer).
int ReplyLengthIn(const std::array<uint8_t, REPLY_BUFFER_BYTES>& reply) {
    for (int i = 0; i < SERIAL_RECEIVE_CAP; ++i)
        if (reply[i] == FRAME_ETX)
            return i + 1;
    return reply[0] ? SERIAL_RECEIVE_CAP : 0;
}

// The ranges of the numbers the probe takes.
constexpr long long PROBE_INDEX_LAST = 255;         // no system lists more serial devices
constexpr long long PROBE_STATION_LAST = 99;        // the relay's station numbers
constexpr long long PROBE_REPEAT_LAST = 1000000;    // rounds of the exchanges
constexpr long long PROBE_BUDGET_LAST_MS = 600000;  // a read's time-out

int Usage() {
    std::fprintf(
        stderr,
        "usage: link_probe (--port PATH | --index N) [--station N] [--repeat K] [--budget MS] "
        "EXCHANGE...\n       EXCHANGE: IR MR SR SRN RU ST \"BR R01\"\n"
        "       link_probe (--port PATH | --index N) [--budget MS] connect "
        "[--station N | --search FIRST LAST]\n"
        "       link_probe (--port PATH | --index N) [--station N] [--budget MS] write PROGRAM.prg\n"
        "       link_probe (--port PATH | --index N) [--budget MS] [--station N] read OUT.prg\n"
        "       link_probe (--port PATH | --index N) [--budget MS] [--station N] compare PROGRAM.prg\n"
        "       link_probe (--port PATH | --index N) [--budget MS] [--station N] monitor PROGRAM.prg "
        "[--cycles K]\n"
        "       link_probe (--port PATH | --index N) [--budget MS] [--station N] (run | stop)\n"
        "%s",
        PROBE_FORCE_USAGE);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string strPort;
    int nIndex = -1, nStation = 1, nRepeat = 1, nBudget = -1, nCycles = 1;
    std::string strMonitorFile;
    std::string strRunStop;
    std::optional<ProbeForce> force;
    bool bConnect = false;
    bool bStationGiven = false;
    std::string strProgram;
    std::string strReadFile;
    std::string strCompareFile;
    ConnectChoice choice;
    std::vector<const NamedExchange*> exchanges;
    // The options that take numbers, each with their range: one number, or two for --search.
    struct NumberOption {
        const char* szName;
        long long nMin, nMax;
        std::array<int*, 2> values;
    };
    const NumberOption numberOptions[] = {
        {"--index", 0, PROBE_INDEX_LAST, {&nIndex, nullptr}},
        {"--station", 0, PROBE_STATION_LAST, {&nStation, nullptr}},
        {"--repeat", 1, PROBE_REPEAT_LAST, {&nRepeat, nullptr}},
        {"--budget", 0, PROBE_BUDGET_LAST_MS, {&nBudget, nullptr}},
        {"--cycles", 1, PROBE_REPEAT_LAST, {&nCycles, nullptr}},
        {"--search", 0, PROBE_STATION_LAST, {&choice.nFirstStation, &choice.nLastStation}},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string strArg = argv[i];
        const bool bHasValue = i + 1 < argc;
        const NumberOption* pNumber = nullptr;
        for (const NumberOption& option : numberOptions)
            if (strArg == option.szName)
                pNumber = &option;
        if (pNumber) {
            const int nValues = pNumber->values[1] ? 2 : 1;
            for (int k = 0; k < nValues; ++k) {
                const std::optional<long long> n =
                    i + 1 < argc ? WholeArgument(argv[i + 1], pNumber->nMin, pNumber->nMax) : std::nullopt;
                if (!n) {
                    std::fprintf(stderr, "link_probe: %s needs %s %lld..%lld\n", pNumber->szName,
                                 nValues == 2 ? "two numbers" : "a number", pNumber->nMin, pNumber->nMax);
                    return Usage();
                }
                *pNumber->values[size_t(k)] = int(*n);
                bStationGiven = bStationGiven || pNumber->values[0] == &nStation;
                ++i;
            }
            if (nValues == 2)
                choice.nSearchMode = 1;
        } else if (strArg == "--port" && bHasValue && !IsOptionLike(argv[i + 1]))
            strPort = argv[++i];
        else if (strArg == "connect")
            bConnect = true;
        else if (strArg == "write" && bHasValue && !IsOptionLike(argv[i + 1]))
            strProgram = argv[++i];
        else if (strArg == "read" && bHasValue && !IsOptionLike(argv[i + 1]))
            strReadFile = argv[++i];
        else if (strArg == "compare" && bHasValue && !IsOptionLike(argv[i + 1]))
            strCompareFile = argv[++i];
        else if (strArg == "monitor" && bHasValue && !IsOptionLike(argv[i + 1]))
            strMonitorFile = argv[++i];
        else if (strArg == "run" || strArg == "stop")
            strRunStop = strArg;
        else if (strArg == "force") {
            // The name is checked before the port opens, so a wrong one sends nothing.
            force = i + 2 < argc ? ParseProbeForce(argv[i + 1], argv[i + 2]) : std::nullopt;
            if (!force) {
                std::fprintf(stderr,
                             "link_probe: force needs an element the relay lets the PC switch and 0 or 1\n%s",
                             PROBE_FORCE_USAGE);
                return 1;
            }
            i += 2;
        } else if (bHasValue && FindExchange(strArg + " " + argv[i + 1]))
            exchanges.push_back(FindExchange(strArg + " " + argv[++i]));
        else if (FindExchange(strArg))
            exchanges.push_back(FindExchange(strArg));
        else {
            std::fprintf(stderr, "link_probe: unknown argument %s\n", strArg.c_str());
            return Usage();
        }
    }
    // A port, and either exchanges or the connect.
    const int nModes = int(!exchanges.empty()) + int(bConnect) + int(!strProgram.empty()) +
                       int(!strReadFile.empty()) + int(!strCompareFile.empty()) +
                       int(!strMonitorFile.empty()) + int(!strRunStop.empty()) + int(force.has_value());
    if ((strPort.empty() && nIndex < 0) || nModes != 1)
        return Usage();
    if (strPort.empty()) {
        strPort = SerialDeviceForIndex(nIndex);
        if (strPort.empty()) {
            std::fprintf(stderr, "link_probe: there is no serial device with index %d\n", nIndex);
            return 1;
        }
    }

    // The texts of the editor's edition, where its resource library is found.
    const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
    CResArchive::Get().Load(wxString::FromUTF8(pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR) + "/" +
                            CResArchive::RES_ARCHIVE_NAME);

    auto pProgram = std::make_unique<ProgramData>();
    ProgramIdentity identity;
    // The program the write sends or the compare reads beside the relay's.
    const std::string& strProgramFile = !strProgram.empty()       ? strProgram
                                        : !strMonitorFile.empty() ? strMonitorFile
                                                                  : strCompareFile;
    if (!strProgramFile.empty()) {
        try {
            CArchive ar = CArchive::FromFile(strProgramFile);
            ReadProgramFile(ar, *pProgram, identity);
        } catch (const CArchiveException& e) {
            std::fprintf(stderr, "link_probe: %s: %s\n", strProgramFile.c_str(), e.what());
            return strCompareFile.empty() ? 1 : 2;
        }
        if (!bStationGiven)
            nStation = identity.m_nStationNo;
    }

    CProbeLink link;
    link.m_nStation = nStation;
    link.m_pProgram = pProgram.get();
    link.m_nModelCode = identity.m_nModelCode;
    g_nStationNo = nStation;
    CCommProtocol::SetLinkHost(&link);
    CCommProtocol::SetLinkUser(&link);
    if (g_serialPort.OpenLocked(strPort) != SERIAL_OPEN_OK) {
        std::fprintf(stderr, "link_probe: %s\n", g_serialPort.LastErrorText().c_str());
        // For the compare, 1 says that the programs differ: a port that does not open is a link failure.
        return strCompareFile.empty() ? 1 : 2;
    }
    if (nBudget >= 0)
        g_serialPort.SetReadTimeoutConstant(nBudget);
    link.m_bOnline = true;

    if (!strProgram.empty()) {
        link.m_bOnline = false;
        CProbeConnect connect(link);
        bool bWritten = false;
        if (RunConnect(ConnectChoice{}, connect) == ConnectResult::Connected) {
            const uint64_t nSentBefore = g_serialPort.BytesSent(),
                           nReceivedBefore = g_serialPort.BytesReceived();
            const auto tStart = std::chrono::steady_clock::now();
            CProbeWrite host(link, *pProgram, identity.m_nModelCode,
                             std::atof(connect.FirmwareText().c_str()));
            if (RunWriteCommand(host) == WriteOutcome::Armed) {
                const DownloadReport report = RunDownload(host);
                for (const DownloadSection& section : report.sections)
                    std::printf("%s %d/%d sent=%d\n",
                                static_cast<const char*>(LoadResString(section.nTextId).utf8_str()),
                                section.nLastPos, section.nRange, section.nFrames);
                bWritten = report.bWritten;
            }
            const auto nMs = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - tStart)
                                 .count();
            std::printf("time=%.1fms sent=%llu received=%llu\n", double(nMs) / 1000.0,
                        static_cast<unsigned long long>(g_serialPort.BytesSent() - nSentBefore),
                        static_cast<unsigned long long>(g_serialPort.BytesReceived() - nReceivedBefore));
        }
        g_serialPort.CloseLocked();
        CCommProtocol::SetLinkHost(nullptr);
        CCommProtocol::SetLinkUser(nullptr);
        return bWritten ? 0 : 1;
    }

    if (!strMonitorFile.empty() || !strRunStop.empty() || force) {
        const int nStatus = force ? RunForceCommand(link, *force)
                                  : RunMonitorCommand(link, strMonitorFile.empty() ? strRunStop : "monitor",
                                                      strMonitorFile, identity.m_nModelCode, nCycles);
        g_serialPort.CloseLocked();
        CCommProtocol::SetLinkHost(nullptr);
        CCommProtocol::SetLinkUser(nullptr);
        return nStatus;
    }

    // The read and the compare: their run, the time and bytes when the link held, then the port closed.
    if (!strCompareFile.empty() || !strReadFile.empty()) {
        const bool bCompare = !strCompareFile.empty();
        const auto tStart = std::chrono::steady_clock::now();
        const int nStatus = bCompare ? RunCompare(link, choice, *pProgram, identity.m_nModelCode)
                                     : RunRead(link, choice, strReadFile);
        const auto nMs =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - tStart)
                .count();
        if (bCompare ? nStatus != 2 : nStatus == 0)
            std::printf("time=%.1fms sent=%llu received=%llu\n", double(nMs) / 1000.0,
                        static_cast<unsigned long long>(g_serialPort.BytesSent()),
                        static_cast<unsigned long long>(g_serialPort.BytesReceived()));
        g_serialPort.CloseLocked();
        CCommProtocol::SetLinkHost(nullptr);
        CCommProtocol::SetLinkUser(nullptr);
        return nStatus;
    }
    if (bConnect) {
        // The editor connects from offline.
        link.m_bOnline = false;
        CProbeConnect host(link);
        const bool bConnected = RunConnect(choice, host) == ConnectResult::Connected;
        g_serialPort.CloseLocked();
        CCommProtocol::SetLinkHost(nullptr);
        CCommProtocol::SetLinkUser(nullptr);
        return bConnected ? 0 : 1;
    }

    const auto tStart = std::chrono::steady_clock::now();
    int nFailures = 0;
    for (int k = 0; k < nRepeat; ++k) {
        for (const NamedExchange* pExchange : exchanges) {
            std::array<uint8_t, 32> request{};
            g_nStationNo = link.m_nStation;
            CCommProtocol::WriteRequestHead(request, {pExchange->szLetters[0], pExchange->szLetters[1], 0});
            std::memcpy(request.data() + FRAME_PARAM_START, pExchange->szParams,
                        std::strlen(pExchange->szParams));
            const int nLen = RequestLength(pExchange->nIndex);
            CCommProtocol::AddChecksum(request, nLen);
            std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
            const int nResult = CCommProtocol::Transact(request, pExchange->nIndex, reply);
            if (nResult == TRANSACT_FAILED)
                ++nFailures;
            if (nResult == TRANSACT_GOOD && pExchange->nIndex == CMD_MR)
                if (const auto mode = ReadModeReply(reply))
                    link.m_fFirmware = mode->FirmwareVersion();
            std::printf("%s result=%d reply=%s\n", pExchange->szName, nResult,
                        Printable(reply.data(), ReplyLengthIn(reply)).c_str());
            std::fflush(stdout);
            if (!g_serialPort.IsOpen())
                break;
        }
        if (!g_serialPort.IsOpen())
            break;
    }
    const auto nMs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - tStart)
            .count();
    std::printf("time=%.1fms sent=%llu received=%llu\n", double(nMs) / 1000.0,
                static_cast<unsigned long long>(g_serialPort.BytesSent()),
                static_cast<unsigned long long>(g_serialPort.BytesReceived()));
    g_serialPort.CloseLocked();
    CCommProtocol::SetLinkHost(nullptr);
    CCommProtocol::SetLinkUser(nullptr);
    return nFailures ? 1 : 0;
}
