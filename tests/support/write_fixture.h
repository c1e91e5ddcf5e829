// Test support: a program that uses every block kind the download sends, each with a record other
// than its default, for the write tests and the write benchmark. Window-free.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "link/monitor_run.h"
#include "link/program_write.h"
#include "model/program_data.h"

namespace write_fixture {

inline void SetCoil(ProgramData& p, int nLine, uint8_t byPrefix, uint8_t byLetter, int n) {
    uint8_t* pLine = p.m_lines + PROG_LINE_BYTES * nLine;
    char sz[4];
    std::snprintf(sz, sizeof sz, "%02X", n & 0xFF);
    pLine[0] = 'I';
    pLine[1] = '0';
    pLine[2] = '1';
    pLine[3] = '-';
    pLine[12] = byPrefix;
    pLine[13] = byLetter;
    pLine[14] = uint8_t(sz[0]);
    pLine[15] = uint8_t(sz[1]);
}

inline void SetRecord(ProgramData& p, BlockTable table, int n, std::initializer_list<int> bytes) {
    uint8_t* r = p.m_blockTables.Record(table, n);
    int k = 1;
    for (int b : bytes)
        r[k++] = uint8_t(b);
}

// One coil and one changed record of every kind, on the first lines; with nLines above their count
// the lines after them get a contact and an output coil each, so a full program has every line group.
inline void FillEveryBlockKind(ProgramData& p, int nLines = 0) {
    int nLine = 0;
    SetCoil(p, nLine++, 7, 'T', 1);
    SetRecord(p, BlockTable::T, 1, {0x12, 0x12, 0x34, 'L', 'o', 0});
    SetCoil(p, nLine++, 7, 'C', 1);
    SetRecord(p, BlockTable::C, 1, {0x20, 0x12, 0x34, 'I', 0x01, 'M', 0x1F, 0x56, 0});
    SetCoil(p, nLine++, 7, 'C', 2);
    SetRecord(p, BlockTable::C, 2, {0x82, 0x01, 0x23, 0x06, 0x78, 0x45, 0x90, 0x00, 0x05});
    SetCoil(p, nLine++, 7, 'G', 1);
    SetRecord(p, BlockTable::G, 1, {0x23, 0x00, 0x50, 0x12, 0x34, 0x00, 0x01, 0});
    SetCoil(p, nLine++, 7, 'R', 1);
    SetRecord(p, BlockTable::R, 1, {0x30, 0x01, 0x07, 0x08, 0x30, 0x17, 0x45});
    SetCoil(p, nLine++, 7, 'H', 1);
    SetRecord(p, BlockTable::H, 1, {0x10});
    std::memcpy(p.m_textScreens[1].m_text, "Hello relay     ", 16);
    SetCoil(p, nLine++, 7, 'P', 1);
    SetRecord(p, BlockTable::P, 1, {0x12, 0, 0x10, 0x00, 0x00, 0x20, 0x00});
    SetCoil(p, nLine++, 7, 'L', 2);
    SetRecord(p, BlockTable::L, 2, {0x23, 'Q', 0x04, 0x1A});
    SetCoil(p, nLine++, 7, 'S', 1);
    SetRecord(p, BlockTable::SHIFT, 1, {4, 'Y', 0x02, 'I', 0x03});
    SetCoil(p, nLine++, 'A', 'S', 1);
    SetRecord(p, BlockTable::AS, 1, {0x10, 0x01, 0x23, 0x00, 0x45, 0x67, 0x01, 0x00, 0x00, 1, 0x05});
    SetCoil(p, nLine++, 'M', 'D', 1);
    SetRecord(p, BlockTable::MD, 1, {0x00, 0x00, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x04, 2, 0x06});
    SetCoil(p, nLine++, 'P', 'I', 1);
    SetRecord(p, BlockTable::PI, 1,
              {0x12, 0, 0x01, 0x00, 0, 0x02, 0x00, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 1, 7});
    SetCoil(p, nLine++, 'M', 'X', 1);
    SetRecord(p, BlockTable::MX, 1, {0x11, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 'I', 0x02, 'L', 'o'});
    SetCoil(p, nLine++, 'A', 'R', 1);
    SetRecord(p, BlockTable::AR, 1, {0x11, 0,    0, 5, 0, 0, 6, 0,   0x10, 0,   0,   0, 0,   0,
                                     0,    0x10, 0, 1, 0, 0, 9, 'I', 0x04, 'L', 'o', 1, 0x08});
    SetCoil(p, nLine++, 'M', 'U', 1);
    SetRecord(p, BlockTable::MU, 1, {0x10, 0x00, 0x01, 0x00, 0x80, 0x01, 0, 0, 1});
    SetCoil(p, nLine++, 'D', 'R', 1);
    SetRecord(p, BlockTable::DR, 1, {0x03, 0x45, 0x67});
    SetRecord(p, BlockTable::A, 1, {0x01, 0x23, 0x10, 0x45});
    SetRecord(p, BlockTable::AQ, 1, {0x00, 0x00, 0x42});
    for (int i = 0; i < 4; ++i)
        ChannelSetting(p.m_runState, 6 + i).m_nValue = 100 * i - 150;
    p.m_userGlyphs[0][0] = 0x81;
    for (; nLine < nLines && nLine < PROG_MAX_LINES; ++nLine)
        SetCoil(p, nLine, 7, 'Q', 1 + nLine % 8);
}

// Sets the two fixture fields the relay does not keep as they are (the link block's word, which goes
// as BCD, and the ramp's output kind, which goes as M or N) to what it gives back, so the relay's
// program then compares equal to the fixture.
inline void KeepOnlyWhatTravels(ProgramData& p) {
    p.m_blockTables.Record(BlockTable::L, 2)[4] = 0x12;
    p.m_blockTables.Record(BlockTable::AR, 1)[27] = 2;
}

// A write host whose checks all pass and whose questions are all answered yes, on a program of its
// own; the relay's identity goes to fFirmware. Tests override what they look at.
class CAgreeingWrite : public IWriteHost {
public:
    ProgramData& Program() override { return *pProgram; }
    int ModelCode() const override { return nModelCode; }
    double FirmwareText() const override { return fText; }
    int CheckFirmwareFeatures() override { return 0; }
    bool CheckProgram() override { return true; }
    bool CheckBlocksForFirmware() override { return true; }
    bool CheckElementRanges() override { return true; }
    bool CheckProgramLength() override { return true; }
    bool DeviceModelFits(int) override { return true; }
    void SetDeviceIdentity(float fVersion, const std::string& strBrand) override {
        fFirmware = fVersion;
        this->strBrand = strBrand;
    }
    void ShowMessage(unsigned) override {}
    bool Confirm(unsigned) override { return true; }
    void ShowLengthRefusal() override {}
    WritePasswordAnswer AskWritePassword() override { return {true, true, 0}; }
    void SetDevicePassword(int) override {}
    void ShowWritten() override {}
    bool RestartAfterWrite() const override { return bRestart; }
    void SetRestartAfterWrite(bool b) override { bRestart = b; }
    // The window-free stop and run, as the command-line probe has them.
    void StopRunningDevice() override { StopDevice(); }
    void RestartDevice() override { RunDevice(); }
    void ShowProgress() override {}
    void SetProgressSection(unsigned, int) override {}
    void SetProgressPos(int) override {}
    void DownloadFinished(bool) override {}

    std::unique_ptr<ProgramData> pProgram = std::make_unique<ProgramData>();
    int nModelCode = 0x24;  // P and link blocks
    double fText = 3.0;
    float fFirmware = 3.0f;
    std::string strBrand;
    bool bRestart = false;
};

}  // namespace write_fixture
