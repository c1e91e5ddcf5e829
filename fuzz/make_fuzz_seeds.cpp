// Fuzz seeds: writes the starting inputs of every fuzz target into OUT/<target>/, made by the
// system's own writers so that the fuzzer starts from files the editor really reads.
//   make_fuzz_seeds OUT DATA-DIR      DATA-DIR holds the edition's catalogue sources (data/)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/comm_protocol.h"
#include "link/command_table.h"
#include "link/glyph_codec.h"
#include "link/line_group_codec.h"
#include "link/monitor_poll.h"
#include "link/monitor_values.h"
#include "link/program_write.h"
#include "link/upload_run.h"
#include "model/elem_note.h"
#include "model/element_kinds.h"
#include "model/program_check.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "monitor_script.h"
#include "panel_script_head.h"
#include "panel_steps.h"
#include "platform/archive.h"
#include "platform/res_archive.h"
#include "reply_line.h"
#include "sim/sim_machine.h"
#include "support/old_program_file.h"
#include "support/relay_emulator.h"
#include "support/relay_line.h"
#include "support/write_fixture.h"
#include "text_screen_script.h"
#include "transact_script.h"
#include "upload_script.h"

namespace fs = std::filesystem;

namespace {

void WriteSeed(const fs::path& dir, const std::string& strName, const std::vector<uint8_t>& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / strName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> SaveProgram(ProgramData& program, const ProgramIdentity& identity) {
    CArchive ar = CArchive::ForStoring();
    WriteProgramFile(ar, program, identity);
    return ar.GetBuffer();
}

// A program that uses most of what a file carries: contacts, coils, links, comment rows, element
// comments, a text screen, a password, a rule and the 200-line series.
void FillProgram(ProgramData& p) {
    p.m_bLimit200 = 1;
    p.ResetProgram();
    std::memcpy(p.m_lines, "I01-i02\x03X01-\x07Q01", 16);
    std::memcpy(p.m_lines + 16, "D   T01-    PT05", 16);
    p.m_links[2 + 16] = LINK_DOWN;
    p.m_rowFlags[2] = ROW_COMMENT_FLAG;
    p.m_nRows = 201;
    std::strcpy(reinterpret_cast<char*>(p.m_rowComments[2][0]), "pump start");
    p.m_pElemNote->AddTable(1)->SetNote(0, "start button");
    p.m_pElemNote->AddTable(7)->SetNote(4, "delay");
    const uint8_t row[16] = {0xF2, 'T', '0', '5', 0xF2, 'A', '0', '2',
                             '#',  ' ', ' ', ' ', ' ',  ' ', ' ', ' '};
    std::memcpy(p.m_textScreens[1].m_text[0], row, sizeof row);
    p.m_nProgramPassword = 0xA1B2;
    SimEventRule rule;
    rule.cond1Output = 2;
    rule.cond2Enabled = 1;
    rule.delayMs = 500;
    rule.targetInput = 3;
    rule.targetNoText = "4";
    p.m_simEvents.push_back(rule);
}

void WritePrograms(const fs::path& dir) {
    auto pNew = std::make_unique<ProgramData>();
    WriteSeed(dir, "new.prg", SaveProgram(*pNew, ProgramIdentity{}));
    auto pRich = std::make_unique<ProgramData>();
    FillProgram(*pRich);
    WriteSeed(dir, "rich.prg", SaveProgram(*pRich, ProgramIdentity{17, 0x16}));

    OldProgramFile old;
    WriteSeed(dir, "old-plain.prg", old.Bytes());
    old.SetCell(0, 0, {'I', '1', '-'});
    old.SetCell(0, 3, {0x07, 'Q', '1'});
    old.rowFlags[1] = 1;
    old.names[0] = "input";
    old.comments[{1, 0}] = "first rung";
    old.nOptionalItems = 4;
    old.rules.emplace_back().delayMs = 100;
    WriteSeed(dir, "old-full.prg", old.Bytes());
}

void WriteNotes(const fs::path& dir) {
    CElemNote notes;
    notes.AddTable(1)->SetNote(0, "start");
    notes.AddTable(1)->SetNote(3, "doubled table");
    notes.AddTable(22)->SetNote(239, std::string(300, 'x'));
    CArchive ar = CArchive::ForStoring();
    notes.Write(ar);
    WriteSeed(dir, "notes.bin", ar.GetBuffer());
    WriteSeed(dir, "empty.bin", std::vector<uint8_t>(4, 0));
}

void WriteArchiveReads(const fs::path& dir) {
    CArchive ar = CArchive::ForStoring();
    for (uint8_t nKind = 0; nKind < 7; ++nKind) {
        ar.WriteByte(nKind);
        ar.WriteByte(5);
        ar.WriteString("text");
    }
    WriteSeed(dir, "reads.bin", ar.GetBuffer());
}

void WriteCatalogue(const fs::path& dir, const fs::path& dataDir) {
    for (const char* pszTypes : {"RH5Models.typ", "RH5Models2.typ"}) {
        std::vector<uint8_t> bytes = ReadFile(dataDir / "RH5Models.spe");
        bytes.push_back(0);
        const std::vector<uint8_t> types = ReadFile(dataDir / pszTypes);
        bytes.insert(bytes.end(), types.begin(), types.end());
        WriteSeed(dir, std::string(pszTypes) + ".txt", bytes);
    }
}

// A reply of shape nShape from station 01: its letters, the data from byte 7 ('0' where none is
// given), the checksum and ETX; led by the fuzz target's head: the shape, the station asked, and a
// received count of the whole reply.
std::vector<uint8_t> ReplySeed(int nShape, const char* pszLetters, const std::string& strData) {
    std::vector<uint8_t> reply(size_t(ReplyLength(nShape)), '0');
    const uint8_t head[] = {0x02, '#', '0', '1', '1', uint8_t(pszLetters[0]), uint8_t(pszLetters[1])};
    std::copy(std::begin(head), std::end(head), reply.begin());
    std::copy(strData.begin(), strData.end(), reply.begin() + 7);
    CCommProtocol::AddChecksum(reply, int(reply.size()));
    reply.insert(reply.begin(), {uint8_t(nShape), 1, 4});
    return reply;
}

void WriteReplies(const fs::path& dir) {
    WriteSeed(dir, "ir.bin", ReplySeed(CMD_IR, "IR", "01"));
    WriteSeed(dir, "mr.bin", ReplySeed(CMD_MR, "MR", "1320A1"));
    WriteSeed(dir, "pa.bin", ReplySeed(CMD_PA, "PA", "0"));
    WriteSeed(dir, "sr.bin", ReplySeed(CMD_SR, "SR", "20010"));
    WriteSeed(dir, "sr-ext.bin", ReplySeed(CMD_SR_EXT, "SR", "U0108"));
    WriteSeed(dir, "clock.bin", ReplySeed(CMD_BR_RTC, "BR", "13235958261231"));
    WriteSeed(dir, "summer.bin", ReplySeed(CMD_SRN, "SR", "N3" + std::string(16, '0') + "031020215"));
    WriteSeed(dir, "error.bin", {CMD_MR, 1, 4, 0x02, '%', '0', '1', '1', '3', 0x03});
}

// A group of lines with contacts, links and coils of each prefix, in both payload forms, and a glyph.
void WriteLinkCodecs(const fs::path& dir) {
    auto pProgram = std::make_unique<ProgramData>();
    ProgramData& p = *pProgram;
    std::memcpy(p.m_lines + 64, "I01-i02\x03X01-\x07Q01", 16);
    std::memcpy(p.m_lines + 80, "M01\x0dT01---- \xe2M02", 16);
    std::memcpy(p.m_lines + 96, "I03-    D00-\xe3M02", 16);
    std::memcpy(p.m_lines + 112, "G01-C01-R01-PI01", 16);
    p.m_links[64 + 16 + 2] = LINK_DOWN;
    const ConstLineBytes lines(p.m_lines, PROG_LINES_BYTES);
    // The fuzz target's head: the group number and an offset for a link digit alone.
    auto seed = [&](uint8_t byGroup, const void* pPayload, size_t nBytes) {
        std::vector<uint8_t> bytes = {byGroup, 0x42, 0x00};
        const auto* pBytes = static_cast<const uint8_t*>(pPayload);
        bytes.insert(bytes.end(), pBytes, pBytes + nBytes);
        return bytes;
    };
    LineGroupData data;
    EncodeLineGroup(lines, 2, data);
    WriteSeed(dir, "group.bin", seed(2, &data, sizeof data));
    LineGroupDataOld old;
    EncodeLineGroupOld(lines, 2, old);
    WriteSeed(dir, "group-old.bin", seed(2, &old, sizeof old));
    uint8_t glyph[GLYPH_BYTES];
    for (int i = 0; i < GLYPH_BYTES; ++i)
        glyph[i] = uint8_t(0x81 + 37 * i);
    GlyphHexData hex;
    EncodeGlyphBitmap(glyph, hex);
    WriteSeed(dir, "glyph.bin", seed(0, hex.m_szHex, sizeof hex.m_szHex));
}

void WritePortSettings(const fs::path& dir) {
    auto text = [](const std::string& str) { return std::vector<uint8_t>(str.begin(), str.end()); };
    WriteSeed(dir, "device.ini", text("3\n/dev/ttyUSB0\n"));
    WriteSeed(dir, "index.ini", text("1\n"));
    WriteSeed(dir, "crlf.ini", text("12\r\n/dev/pts/4 \r\n"));
    WriteSeed(dir, "damaged.ini", text("-5\nCOM1\n"));
}

// Programs the simulation starts: contacts of every kind, edge contacts, set, reset and toggle coils
// and a coil of each block, with the blocks' default parameters.
void WriteSimPrograms(const fs::path& dir) {
    struct SimLine {
        const char* pszContacts[3];  // letter and number, "---" a wire, "" a blank cell
        uint8_t byPrefix;
        const char* pszCoil;
    };
    static const SimLine LINES[] = {
        {{"I01", "i02", "M01"}, 0x07, "Q01"}, {{"I03", "T01", "---"}, 0x07, "M02"},
        {{"I04", "---", "---"}, 0x07, "T01"}, {{"I05", "X01", ""}, 0x07, "C01"},
        {{"D00", "I06", ""}, 0xE2, "Q02"},    {{"d00", "I07", ""}, 0xE3, "Q02"},
        {{"T01", "C01", "G01"}, 'P', "Q03"},  {{"I08", "", ""}, 0x07, "G01"},
        {{"R01", "", ""}, 0x07, "Q04"},       {{"I09", "", ""}, 0x07, "R01"},
        {{"I0A", "", ""}, 0x07, "P01"},       {{"I0B", "", ""}, 0x07, "L01"},
        {{"I0C", "Z01", ""}, 0x07, "H01"},    {{"M02", "N01", "x01"}, 0x07, "Y01"},
        {{"P01", "L01", "H01"}, 0x07, "N01"},
    };
    auto pProgram = std::make_unique<ProgramData>();
    ProgramData& p = *pProgram;
    for (size_t n = 0; n < std::size(LINES); ++n) {
        ProgramLine& line = p.m_program.Line(int(n));
        for (int k = 0; k < 3; ++k) {
            const char* psz = LINES[n].pszContacts[k];
            line.m_contacts[k] =
                *psz ? ProgramLine::Contact{uint8_t(psz[0]), {uint8_t(psz[1]), uint8_t(psz[2])}, LINK_WIRE}
                     : ProgramLine::Contact{' ', {' ', ' '}, LINK_NONE};
        }
        const char* pszCoil = LINES[n].pszCoil;
        line.m_byCoilPrefix = LINES[n].byPrefix;
        line.m_byCoilLetter = uint8_t(pszCoil[0]);
        line.m_szCoilNumber[0] = uint8_t(pszCoil[1]);
        line.m_szCoilNumber[1] = uint8_t(pszCoil[2]);
    }
    // Line 4's first contact is joined to line 3's.
    p.m_links[LadderVLinkIndex(4, 0)] = LINK_DOWN;
    p.m_lines[LadderLinkIndex(3, 0)] = LINK_DOWN;
    p.m_lines[LadderLinkIndex(4, 0)] = LINK_UP_END;
    const ProgramIdentity identity{1, 0x36};  // a model with P and L blocks
    if (const std::optional<ProgramFault> fault = FindProgramFault(p, identity.m_nModelCode)) {
        std::fprintf(stderr, "make_fuzz_seeds: the simulation's program is refused: %s\n",
                     ProgramFaultMessage(*fault).utf8_string().c_str());
        std::exit(1);
    }
    WriteSeed(dir, "blocks.prg", SaveProgram(p, identity));

    OldProgramFile old;
    old.SetCell(0, 0, {'I', '1', '-'});
    old.SetCell(0, 1, {'T', '1', '-'});
    old.SetCell(0, 3, {0x07, 'Q', '1'});
    old.SetCell(1, 0, {'I', '2', '-'});
    old.SetCell(1, 3, {0x07, 'T', '1'});
    WriteSeed(dir, "old.prg", old.Bytes());
}

// The replies a relay gives over a line, one for each request written, as the emulator made them.
class CRecordingLine : public ISerialLine {
public:
    explicit CRecordingLine(ISerialLine& line) : m_line(line) {}

    int Open(const std::string& strDevice, int nBaud, int nInQueue, int nOutQueue) override {
        return m_line.Open(strDevice, nBaud, nInQueue, nOutQueue);
    }
    bool IsOpen() const override { return m_line.IsOpen(); }
    int Write(const uint8_t* pData, int n, int nTimeoutMs) override {
        requests.emplace_back(pData, pData + n);
        replies.emplace_back();
        return m_line.Write(pData, n, nTimeoutMs);
    }
    int WaitingBytes() const override { return m_line.WaitingBytes(); }
    int Read(uint8_t* pData, int n, int nTimeoutMs) override {
        const int nRead = m_line.Read(pData, n, nTimeoutMs);
        if (nRead > 0 && !replies.empty())
            replies.back().insert(replies.back().end(), pData, pData + nRead);
        return nRead;
    }
    void Purge(int nFlags) override { m_line.Purge(nFlags); }
    Wait WaitForData(int nMs) override { return m_line.WaitForData(nMs); }
    void Pause(int nMs) override { m_line.Pause(nMs); }
    int ReadTimeoutConstant() const override { return m_line.ReadTimeoutConstant(); }
    void SetLastError(int nError) override { m_line.SetLastError(nError); }
    int Close() override { return m_line.Close(); }

    // The data bytes of each reply taken so far, led by its length when bLength, and forgets them.
    void TakeReplies(std::vector<uint8_t>& seed, bool bLength) {
        for (const std::vector<uint8_t>& frame : replies) {
            if (bLength)
                seed.push_back(uint8_t(frame.size()));
            if (frame.size() >= size_t(REPLY_NO_DATA_BYTES))
                seed.insert(seed.end(), frame.begin() + REPLY_DATA_AT, frame.end() - FRAME_TAIL_BYTES);
        }
        Clear();
    }
    void Clear() {
        replies.clear();
        requests.clear();
    }

    std::vector<std::vector<uint8_t>> requests;
    std::vector<std::vector<uint8_t>> replies;

private:
    ISerialLine& m_line;
};

// The emulator in this process, behind a recording line, under the exchange while it lives.
struct EmulatedRelay {
    EmulatedRelay() : line(relay, clock), recorder(line), scope(recorder, link) {}

    CRelayEmulator relay{RelayWire::InProcess};
    CManualClock clock{1000};
    CRelayLine line;
    CRecordingLine recorder;
    CReplyLinkHost link;
    CReplyLinkScope scope;
};

// The same reads chosen one section at a time: its first few requests with their replies.
void WriteChosenReads(const fs::path& dir, const std::string& strName, uint8_t byFlags,
                      const CRecordingLine& recorder) {
    constexpr int READS_PER_SEED = 4;
    const UploadScriptHead head = ReadUploadScriptHead(byFlags);
    const std::span<const UploadSection> sections = head.bOld ? OldUploadSections() : UploadSections();
    for (size_t i = 0; i < sections.size(); ++i) {
        std::vector<uint8_t> seed = {uint8_t(byFlags | UPLOAD_FLAG_CHOSEN_READS)};
        for (int k = 1; k <= std::min(sections[i].nRequests, READS_PER_SEED); ++k) {
            std::vector<uint8_t> request(24, 0);
            request.resize(size_t(BuildUploadRequest(sections[i], k, request)));
            for (size_t n = 0; n < recorder.requests.size(); ++n) {
                const std::vector<uint8_t>& reply = recorder.replies[n];
                if (recorder.requests[n] != request || reply.size() < size_t(REPLY_NO_DATA_BYTES))
                    continue;
                seed.insert(seed.end(), {uint8_t(i), uint8_t(k - 1)});
                seed.insert(seed.end(), reply.begin() + REPLY_DATA_AT, reply.end() - FRAME_TAIL_BYTES);
                break;
            }
        }
        if (seed.size() > 1)
            WriteSeed(dir, "chosen-" + std::string(sections[i].szCommand) + "-" + strName, seed);
    }
}

struct UploadRun {
    const char* pszName;
    uint8_t byFlags;
};

// The relay's answers to uploads and comparisons of the program a download put into a relay of
// firmware 3.2, or of 2.5 with bOld.
void WriteUploads(const fs::path& dir, bool bOld, std::initializer_list<UploadRun> runs) {
    EmulatedRelay r;
    r.relay.Update([&](RelayState& s) {
        s.nFirmwareMajor = bOld ? 2 : 3;
        s.nFirmwareMinor = bOld ? 5 : 2;
        s.nModelCode = 0x2C;
    });
    r.link.fFirmware = bOld ? 2.5f : 3.2f;
    write_fixture::CAgreeingWrite write;
    write.nModelCode = 0x2C;
    write.fText = bOld ? 2.5 : 3.2;
    write_fixture::FillEveryBlockKind(*write.pProgram, 40);
    write.pProgram->m_byModelCode = 0x2C;
    write.pProgram->UpdateBlockUsage();
    if (RunWriteCommand(write) != WriteOutcome::Armed || !RunDownload(write).bWritten) {
        std::fprintf(stderr, "make_fuzz_seeds: the download to the emulator failed\n");
        std::exit(1);
    }
    for (const UploadRun& run : runs) {
        const UploadScriptHead head = ReadUploadScriptHead(run.byFlags);
        r.recorder.Clear();
        CUnseenUploadHost host(head.nModelCode, head.strFirmware);
        auto pImage = std::make_unique<UploadImage>();
        auto pProgram = std::make_unique<ProgramData>();
        pProgram->m_byModelCode = uint8_t(head.nModelCode);
        pProgram->InitBlockTables();
        TakeUploadImage(*pProgram, *pImage);
        bool bRead = false;
        if (head.bCompare) {
            StartCompareImage(*pImage, uint8_t(head.nModelCode));
            bRead = ReadProgramForCompare(host, *pImage);
        } else {
            bRead = head.bOld ? RunUploadOld(host, *pImage) : RunUpload(host, *pImage);
        }
        if (!bRead) {
            std::fprintf(stderr, "make_fuzz_seeds: the emulator's %s failed\n", run.pszName);
            std::exit(1);
        }
        if (!head.bCompare)
            WriteChosenReads(dir, run.pszName, run.byFlags, r.recorder);
        std::vector<uint8_t> seed = {run.byFlags};
        r.recorder.TakeReplies(seed, false);
        WriteSeed(dir, run.pszName, seed);
    }
}

void WriteUploads(const fs::path& dir) {
    WriteUploads(dir, false,
                 {{"upload.bin", UPLOAD_FLAG_PWM | UPLOAD_FLAG_LINK},
                  {"upload-plain.bin", 0},
                  {"upload-four-inputs.bin", UPLOAD_FLAG_PWM | UPLOAD_FLAG_FOUR_INPUTS},
                  {"compare.bin", UPLOAD_FLAG_PWM | UPLOAD_FLAG_LINK | UPLOAD_FLAG_COMPARE}});
    WriteUploads(dir, true, {{"upload-old.bin", UPLOAD_FLAG_OLD | UPLOAD_FLAG_PWM | UPLOAD_FLAG_LINK}});
}

// A monitored relay that runs, with states and live values set, answering the monitor's polls of the
// target's program; the tail reads a timer's live value and forces an input on.
void WriteMonitorPolls(const fs::path& dir) {
    const struct {
        const char* pszName;
        uint8_t byFlags;
    } RUNS[] = {
        {"poll.bin", MONITOR_FLAG_PWM | MONITOR_FLAG_LINK | MONITOR_FLAG_REGISTERS},
        {"poll-plain.bin", MONITOR_FLAG_NO_Z},
        {"poll-old.bin", MONITOR_FLAG_OLD | MONITOR_FLAG_PWM | MONITOR_FLAG_LINK},
    };
    for (const auto& run : RUNS) {
        const MonitorScriptHead head = ReadMonitorScriptHead(run.byFlags);
        EmulatedRelay r;
        r.link.bMonitoring = true;
        r.link.fFirmware = head.setup.fFirmware;
        r.relay.Update([&](RelayState& s) {
            s.nFirmwareMajor = head.bOld ? 2 : 3;
            s.nFirmwareMinor = head.bOld ? 5 : head.setup.fFirmware > 3.1f ? 2 : 0;
            s.nModelCode = head.nModelCode;
            s.bRunning = true;
            s.elements = {{'I', "1011"}, {'Q', "01"}, {'M', "11"}, {'T', "1"}, {'C', "01"}, {'Z', "1"}};
            s.nPwmStep = 3;
        });
        r.relay.UpdateLiveValues([](RelayLiveValues& v) {
            v.analogIn[0] = 1234;
            v.timer[1] = 42;
            v.counter[1] = 123456;
            v.counter[2] = 77;
            v.counterLong[2] = true;
            v.windowClock[2] = 15;
            v.pwmStep[1] = 2;
            v.pwmPeriod[1] = 500;
            v.pwmOnTime[1] = 120;
            v.pwmLong[1] = true;
            v.hold["AS01"] = -321;
            v.hold["DRD4"] = 999;
            v.hold["AT02"] = 1500;
        });
        auto pProgram = std::make_unique<ProgramData>();
        ProgramData& program = *pProgram;
        BuildMonitorProgram(program, head.nModelCode);
        std::vector<uint8_t> seed = {run.byFlags, 0};  // no record patches
        float fAnalogIn[8] = {}, fAnalogOut[4] = {}, fClock5 = 0, fClock14 = 0;
        int nFastPulses[2] = {};
        CSimHooks hooks;
        ElemState elem;
        CSimEngine engine(program, elem, {fAnalogIn, fAnalogOut, nFastPulses, fClock5, fClock14}, hooks);
        if (PollDeviceState(engine, head.setup) != MonitorPollOutcome::Read) {
            std::fprintf(stderr, "make_fuzz_seeds: the emulator's %s cycle failed\n", run.pszName);
            std::exit(1);
        }
        MonitorValueTarget target{program, fAnalogIn, fAnalogOut};
        PollMonitorValues(target, head.bOld);
        r.recorder.TakeReplies(seed, true);
        seed.insert(seed.end(), {uint8_t(ekTimer), 1});
        (void)ReadBlockValues(target, ekTimer, 1, 0);
        r.recorder.TakeReplies(seed, true);
        seed.insert(seed.end(), {0, 2, 1});  // I02 on
        ForceMonitoredElement(program.m_runState, MONITOR_FORCE_LETTERS[0], 2, 1);
        r.recorder.TakeReplies(seed, true);
        WriteSeed(dir, run.pszName, seed);
    }
}

// Screens of every item the reader knows, and the edits of the editor on them.
void WriteTextScreens(const fs::path& dir) {
    auto screen = [](std::initializer_list<std::string> rows) {
        std::vector<uint8_t> bytes;
        for (const std::string& row : rows) {
            std::string str = row;
            str.resize(16, ' ');
            bytes.insert(bytes.end(), str.begin(), str.end());
        }
        bytes.resize(64, ' ');
        return bytes;
    };
    const std::string set(1, char(kScreenSetValueRow)), live(1, char(kScreenLiveValueRow));
    const std::string field(1, char(kScreenInlineField)), phone(1, char(kScreenPhoneRow));
    const std::vector<std::vector<uint8_t>> screens = {
        screen({"Pump " + field + "T01#", set + "T01 1", live + "C01 1", "\xFF\x03\xFE\x07ok"}),
        screen({set + "R01 1", set + "R01 2", set + "R01 3", field + "C02" + field + "A01#"}),
        screen({phone + "0123456789", "call", field + "I01", field + "M02" + field + "D05##"}),
        screen({set + "G01 3", live + "A01", live + "W02", set + "O01"}),
    };
    // Edits: a palette click of each kind, a typed character, a phone row, a list entry of each list,
    // clearing, OK and a cursor move, on the first screens.
    const std::vector<uint8_t> edits = {
        1,   20, 2, 0, 33, 2, 1, 5, 2, 2, 7, 3, 'x', 0,  2, 4, 5, '1', '2', '3', '4',
        '5', 0,  0, 6, 0,  0, 0, 1, 6, 1, 0, 0, 2,   6,  2, 0, 0, 0,   6,   3,   0,
        0,   1,  6, 8, 0,  5, 2, 6, 9, 2, 0, 3, 1,   37, 8, 3, 5, 7,   0,   3,   5,
    };
    for (uint8_t byFlags : {uint8_t(0), uint8_t(TEXT_FLAG_NEW_SET | TEXT_FLAG_LIVE),
                            uint8_t(TEXT_FLAG_NEW_SET | TEXT_FLAG_TURKISH | TEXT_FLAG_LIMIT200)}) {
        std::vector<uint8_t> seed = {byFlags, uint8_t(screens.size())};
        for (const std::vector<uint8_t>& bytes : screens)
            seed.insert(seed.end(), bytes.begin(), bytes.end());
        seed.push_back(0);  // no record patches
        seed.insert(seed.end(), edits.begin(), edits.end());
        WriteSeed(dir, "screens-" + std::to_string(byFlags) + ".bin", seed);
    }
    // The program's blank screens, each edited in turn, with a timer's and a counter's mode patched.
    std::vector<uint8_t> seed = {TEXT_FLAG_NEW_SET, 0, 2, 0, 1, 1, 0x20, 1, 2, 1, 0x10};
    for (uint8_t byScreen = 0; byScreen < 31; byScreen += 5) {
        seed.insert(seed.end(), {0, byScreen});
        seed.insert(seed.end(), edits.begin(), edits.end());
    }
    WriteSeed(dir, "blank-screens.bin", seed);
}

// Text of simplified, traditional and plain characters and bytes that are no UTF-8, with the table
// missing, cut short, whole and longer (and, last, not given to the conversion), and entries patched.
void WriteUserGlyphs(const fs::path& dir) {
    std::string strText;
    for (const char* psz : {"\xE4\xB8\xAD\xE6\x96\x87", " A1 ", "\xE9\xAB\x94\xE8\xAA\x9E\xE5\x9C\x8B",
                            "\xA1\xA1\xFF\xC0", "\xF0\x9F\x98\x80", "\xE6\xBC\xA2\xE5\xAD\x97\xE7\x9A\x84"})
        strText += psz;
    const uint8_t patches[][4] = {{0xC5, 0xE9, 0xB0, 0xA1}, {0xC5, 0xE9, 0x00, 0x00},
                                  {0xA4, 0xA4, 0xFF, 0xA1}, {0xB0, 0xEA, 0xA1, 0x80},
                                  {0xFF, 0xFF, 0xD6, 0xD0}, {0x00, 0x00, 0xB0, 0xA1}};
    for (uint8_t byFile = 0; byFile < 5; ++byFile) {
        std::vector<uint8_t> seed = {byFile, 0x12, 0x34, 58, uint8_t(strText.size())};
        seed.insert(seed.end(), strText.begin(), strText.end());
        for (const uint8_t(&patch)[4] : patches)
            seed.insert(seed.end(), std::begin(patch), std::end(patch));
        WriteSeed(dir, "convert-" + std::to_string(byFile) + ".bin", seed);
    }
}

// A panel script's input: the head, then the steps appended one by one. The program the head builds
// must pass the check, or the target would skip the seed.
class CPanelSeed {
public:
    CPanelSeed(PanelProgram program, uint8_t byModel, uint8_t bySettings = 0, uint8_t byPassword = 0)
        : m_bytes{uint8_t(program), byModel, bySettings, byPassword} {
        CInputScript script(m_bytes);
        const PanelScriptHead head = ReadPanelScriptHead(script);
        auto pProgram = std::make_unique<ProgramData>();
        BuildPanelProgram(*pProgram, head);
        if (const std::optional<ProgramFault> fault = FindProgramFault(*pProgram, head.nModelCode)) {
            std::fprintf(stderr, "make_fuzz_seeds: the panel's program %d is refused: %s\n", int(program),
                         ProgramFaultMessage(*fault).utf8_string().c_str());
            std::exit(1);
        }
    }
    // A program file in the input: the head names none of the programs made in code.
    explicit CPanelSeed(const std::vector<uint8_t>& file)
        : m_bytes{uint8_t(PanelProgram::FromInput), 0, 0, 0} {
        m_bytes.push_back(uint8_t(file.size()));
        m_bytes.push_back(uint8_t(file.size() >> 8));
        m_bytes.insert(m_bytes.end(), file.begin(), file.end());
    }

    CPanelSeed& Key(PanelOp key, int nPresses = 1) {
        for (; nPresses > 0; nPresses -= 16)
            AppendPanelStep(m_bytes, key, std::min(nPresses, 16) - 1);
        return *this;
    }
    CPanelSeed& Step(PanelOp op, int n = 0) {
        AppendPanelStep(m_bytes, op, n);
        return *this;
    }
    CPanelSeed& Show() { return Step(PanelOp::Show); }
    CPanelSeed& Scan(int nScans = 1) { return Step(PanelOp::Scan, nScans - 1); }
    // The clock moved on by nMs, in steps of 100 ms.
    CPanelSeed& Ms(int nMs) {
        for (; nMs > 0; nMs -= 16 * PANEL_MS_UNIT)
            AppendPanelStep(m_bytes, PanelOp::Ms, std::min(nMs, 16 * PANEL_MS_UNIT) / PANEL_MS_UNIT - 1);
        return *this;
    }
    // Element n of the family (I, X, Z) on or off, or analog input A0n to about fValue volts.
    CPanelSeed& Set(char cLetter, int n, double fValue) {
        int nIndex = n - 1;
        for (const PanelSetFamily& family : PANEL_SET_FAMILIES) {
            if (family.cLetter == cLetter)
                break;
            nIndex += family.nCount;
        }
        const int nValue = cLetter == 'A' ? int(fValue / PANEL_VOLTS_UNIT + 0.5) : fValue != 0;
        AppendPanelStep(m_bytes, PanelOp::Set, nValue, {uint8_t(nIndex)});
        return *this;
    }
    // The PC clock at a day of March 2026 (1..11), an hour and the minute 59 * nMinuteStep / 15.
    CPanelSeed& Clock(int nDay, int nHour, int nMinuteStep) {
        AppendPanelStep(m_bytes, PanelOp::Clock, nMinuteStep, {uint8_t(24 * (nDay - 1) + nHour)});
        return *this;
    }
    CPanelSeed& Click(int x, int y) {
        AppendPanelStep(
            m_bytes, PanelOp::Click, 0,
            {uint8_t(x / PANEL_CLICK_X_UNIT), uint8_t(y * PANEL_CLICK_Y_PER / PANEL_CLICK_Y_UNITS)});
        return *this;
    }
    // Clicks over the whole panel, a row at a time, each row followed by a scan and a show.
    CPanelSeed& ClickGrid(int nStep) {
        for (int y = nStep / 4; y < 612; y += nStep) {
            for (int x = nStep / 4; x < 1024; x += nStep)
                Click(x, y);
            Scan().Show();
        }
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// Every item of the main list opened from the home screen in turn, shown, and closed again.
CPanelSeed& OpenEveryItem(CPanelSeed& seed) {
    for (int nLine = 0; nLine < 14; ++nLine) {
        seed.Key(PanelOp::Esc).Key(PanelOp::Down, nLine).Key(PanelOp::Ok).Ms(100).Show();
        seed.Key(PanelOp::Esc).Key(PanelOp::Esc);
    }
    return seed.Ms(1100).Show();
}

// Four digits typed on a password page: SEL starts the entry, UP counts each digit up, RIGHT moves on.
CPanelSeed& TypePassword(CPanelSeed& seed, std::initializer_list<int> digits) {
    seed.Key(PanelOp::Sel);
    for (const int nDigit : digits) {
        if (nDigit > 0)
            seed.Key(PanelOp::Up, nDigit);
        seed.Key(PanelOp::Right);
    }
    return seed.Key(PanelOp::Ok).Show();
}

// Scripts of the front panel on the programs made in code and on program files: every item of the
// main list in three languages and both series, the LCD listing with its edits and overlays, items
// locked by a password and the whole menu locked, the SET, clock, analog and language pages and the
// quick clock, text screens while running, with and without the unlock prompt, the home pages of a
// running program with every block kind, and clicks over the running and the stopped pictures.
void WritePanelScripts(const fs::path& dir) {
    using Op = PanelOp;
    constexpr uint8_t LCD_LARGE_LINK = 0x36, LCD_LARGE = 0x12, LCD_SMALL = 0x02, SMALL = 0x00;
    constexpr uint8_t ITEM_LOCK = 1, MENU_LOCK = 2;  // PANEL_PASSWORDS entries

    CPanelSeed items(PanelProgram::Ladder, LCD_LARGE);
    WriteSeed(dir, "items.bin", OpenEveryItem(items).Bytes());
    CPanelSeed chinese(PanelProgram::Ladder, LCD_LARGE, PANEL_SETTING_NEW_SET | 6);
    WriteSeed(dir, "items-chinese.bin", OpenEveryItem(chinese).Bytes());
    CPanelSeed turkish(PanelProgram::Ladder, LCD_SMALL, PANEL_SETTING_NEW_SET | PANEL_SETTING_TURKISH | 9);
    WriteSeed(dir, "items-turkish.bin", OpenEveryItem(turkish).Bytes());
    CPanelSeed limit200(PanelProgram::Screens, LCD_LARGE, PANEL_SETTING_LIMIT200 | 2);
    WriteSeed(dir, "items-200.bin", OpenEveryItem(limit200).Bytes());

    CPanelSeed ladder(PanelProgram::Ladder, LCD_LARGE_LINK);
    ladder.Key(Op::Esc).Key(Op::Ok).Show().Ms(1100).Show();
    ladder.Key(Op::Right, 5).Key(Op::Down, 2).Show().Key(Op::Sel).Show().Key(Op::Left, 2).Key(Op::Del).Show();
    ladder.Step(Op::Hold).Key(Op::Esc).Show().Ms(1100).Show();
    ladder.Step(Op::Hold).Key(Op::Del).Show().Key(Op::Esc).Key(Op::Down, 40).Show().Key(Op::Up, 16);
    ladder.Key(Op::Ok).Show().Key(Op::Esc).Key(Op::Esc).Show();
    WriteSeed(dir, "ladder.bin", ladder.Bytes());

    CPanelSeed locked(PanelProgram::Ladder, LCD_LARGE, 0, ITEM_LOCK);
    locked.Key(Op::Esc).Key(Op::Ok).Show().Key(Op::Ok).Ms(1100).Show();
    locked.Key(Op::Down).Key(Op::Ok).Ms(1100).Key(Op::Down, 4).Key(Op::Ok).Show().Ms(1100);
    locked.Key(Op::Down, 6).Key(Op::Ok).Show();
    TypePassword(locked, {1, 2, 3, 4}).Key(Op::Esc).Key(Op::Esc).Show();
    WriteSeed(dir, "locked.bin", locked.Bytes());

    CPanelSeed menuLock(PanelProgram::Screens, LCD_LARGE_LINK, 0, MENU_LOCK);
    menuLock.Key(Op::Esc).Show();
    TypePassword(menuLock, {10, 1, 11, 2}).Key(Op::Esc).Key(Op::Esc).Show();
    menuLock.Step(Op::RunStop).Set('I', 1, 1).Scan().Ms(400).Key(Op::Esc).Show().Key(Op::Ok).Show();
    WriteSeed(dir, "menu-lock.bin", menuLock.Step(Op::RunStop).Show().Bytes());

    CPanelSeed pages(PanelProgram::Ladder, LCD_SMALL);
    pages.Key(Op::Esc).Key(Op::Down, 3).Key(Op::Ok).Show().Key(Op::Up).Key(Op::Ok).Show().Key(Op::Esc);
    pages.Key(Op::Down, 5).Key(Op::Ok).Show().Key(Op::Down).Key(Op::Up).Key(Op::Right).Key(Op::Left);
    pages.Key(Op::Sel).Key(Op::Ok).Show().Key(Op::Esc);
    pages.Key(Op::Down).Key(Op::Ok).Show().Key(Op::Up).Key(Op::Right).Key(Op::Up).Key(Op::Ok).Show().Key(
        Op::Esc);
    pages.Key(Op::Down).Key(Op::Ok).Show().Key(Op::Sel).Key(Op::Up).Key(Op::Ok).Key(Op::Esc);
    pages.Key(Op::Down).Key(Op::Ok).Key(Op::Esc).Key(Op::Down).Key(Op::Ok).Show().Key(Op::Down, 3);
    pages.Key(Op::Ok).Show().Key(Op::Esc).Key(Op::Down).Key(Op::Ok).Show().Key(Op::Esc).Key(Op::Esc);
    pages.Clock(2, 8, 1).Step(Op::Hold).Key(Op::Ok).Show().Key(Op::Up).Key(Op::Right).Key(Op::Up);
    pages.Key(Op::Ok).Show().Key(Op::Esc).Show();
    WriteSeed(dir, "pages.bin", pages.Bytes());

    CPanelSeed screens(PanelProgram::Screens, LCD_LARGE_LINK);
    screens.Step(Op::RunStop).Set('I', 1, 1).Scan().Ms(800).Show().Set('I', 2, 1).Set('I', 3, 1).Scan(2);
    screens.Ms(400).Show().Key(Op::Down).Show().Key(Op::Down).Show().Key(Op::Up).Show();
    screens.Key(Op::Sel).Key(Op::Right).Key(Op::Sel).Key(Op::Up).Key(Op::Ok).Show();
    screens.Key(Op::Esc, 3).Show().Key(Op::Down, 3).Key(Op::Ok).Show().Key(Op::Esc);
    screens.Set('I', 1, 0).Set('I', 2, 0).Set('I', 3, 0).Scan(2).Ms(400).Show();
    WriteSeed(dir, "screens.bin", screens.Step(Op::RunStop).Show().Bytes());

    CPanelSeed prompt(PanelProgram::Screens, LCD_LARGE, 0, ITEM_LOCK);
    prompt.Step(Op::RunStop).Set('I', 1, 1).Scan().Ms(400).Key(Op::Esc).Show();
    TypePassword(prompt, {1, 2, 3, 4}).Key(Op::Esc).Show();
    WriteSeed(dir, "screens-prompt.bin", prompt.Step(Op::RunStop).Bytes());

    CPanelSeed blocks(PanelProgram::Blocks, LCD_LARGE_LINK);
    blocks.Clock(9, 23, 15).Step(Op::RunStop);
    for (int n = 1; n <= 12; ++n)
        blocks.Set('I', n, 1);
    blocks.Set('A', 1, 5.0).Set('A', 2, 9.9).Scan(4).Ms(4800).Show();
    for (int nPage = 0; nPage < 14; ++nPage)
        blocks.Key(Op::Down).Show();
    blocks.Key(Op::Up, 3).Show().Key(Op::Esc).Key(Op::Ok).Ms(400).Show().Key(Op::Right, 5).Key(Op::Down, 5);
    blocks.Show().Key(Op::Esc, 3).Step(Op::RunStop).Show();
    WriteSeed(dir, "blocks.bin", blocks.Bytes());

    CPanelSeed running(PanelProgram::Blocks, LCD_LARGE_LINK);
    WriteSeed(dir, "clicks-running.bin", running.Step(Op::RunStop).ClickGrid(64).Bytes());
    CPanelSeed stopped(PanelProgram::Ladder, SMALL);
    WriteSeed(dir, "clicks-stopped.bin", stopped.ClickGrid(64).Bytes());

    // Program files the reader loads, with their own models.
    for (const PanelProgram program : {PanelProgram::Screens, PanelProgram::Blocks}) {
        const std::vector<uint8_t> head = {uint8_t(program), LCD_LARGE_LINK, 0, 0};
        CInputScript script(head);
        auto pProgram = std::make_unique<ProgramData>();
        BuildPanelProgram(*pProgram, ReadPanelScriptHead(script));
        CPanelSeed file(SaveProgram(*pProgram, ProgramIdentity{1, LCD_LARGE_LINK}));
        file.Key(Op::Esc).Key(Op::Ok).Show().Key(Op::Esc, 2).Step(Op::RunStop).Set('I', 1, 1).Scan().Ms(400);
        file.Show().Step(Op::RunStop);
        WriteSeed(dir, "file-" + std::to_string(int(program)) + ".bin", file.Bytes());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OUT DATA-DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
    const fs::path programDir = pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR;
    if (!CResArchive::Get().Load((programDir / CResArchive::RES_ARCHIVE_NAME).string())) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot load the resource library\n");
        return 1;
    }
    WritePrograms(out / "program_file");
    WriteNotes(out / "elem_note");
    WriteArchiveReads(out / "archive");
    WriteCatalogue(out / "model_catalogue", argv[2]);
    WriteReplies(out / "device_frame");
    WriteLinkCodecs(out / "link_codec");
    WritePortSettings(out / "port_settings");
    WriteSimPrograms(out / "sim_engine");
    WriteUploads(out / "upload");
    WriteMonitorPolls(out / "monitor");
    WriteTextScreens(out / "text_screen");
    WriteUserGlyphs(out / "user_glyph");
    WritePanelScripts(out / "panel_script");
    WriteSeed(out / "res_archive", "zubdll.xrs", ReadFile(programDir / CResArchive::RES_ARCHIVE_NAME));
    for (const auto& [strName, bytes] : TransactSeeds())
        WriteSeed(out / "transact", strName, bytes);
    return 0;
}
