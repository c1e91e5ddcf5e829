// Fuzz targets: the head of the panel-script target's input and the programs it builds, shared by the
// target and its seed writer. The head chooses a program made here, on a model and with the settings
// and password it names, or a program file that follows in the input:
//   byte 0   the program: a PanelProgram (value modulo PANEL_PROGRAMS + 1); FromInput is a program
//            file that follows the head, led by its length (two bytes, low first)
//   byte 1   the model code (bits 0..6); the blocks program always has P and L blocks
//   byte 2   PANEL_SETTING_* bits and the LCD language (1 + the low four bits modulo 10)
//   byte 3   the password: PANEL_PASSWORDS entry (value modulo their count)
// A program file keeps its own model, settings and password, so bytes 1..3 count only for the others.
// The steps (panel_steps.h) follow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "input_script.h"
#include "model/element_kinds.h"
#include "model/program_data.h"

constexpr uint8_t PANEL_SETTING_NEW_SET = 0x10;   // a header of the newer character set
constexpr uint8_t PANEL_SETTING_TURKISH = 0x20;   // its Turkish code page rather than the Cyrillic one
constexpr uint8_t PANEL_SETTING_LIMIT200 = 0x40;  // the 200-line series (not for the blocks program)
constexpr int PANEL_LANGUAGES = 10;

// No password, one that locks the editing items, one that locks the whole menu (0xA000 and up) and
// the smallest.
constexpr int PANEL_PASSWORDS[] = {0, 0x1234, 0xA1B2, 0x0001};

enum class PanelProgram : uint8_t { Ladder, Screens, Blocks, FromInput };
constexpr int PANEL_PROGRAMS = int(PanelProgram::FromInput);

struct PanelScriptHead {
    PanelProgram program;
    int nModelCode;
    int nLanguage;
    bool bNewSet;
    bool bTurkish;
    bool bLimit200;
    int nPassword;
};

inline PanelScriptHead ReadPanelScriptHead(CInputScript& script) {
    PanelScriptHead head{};
    head.program = PanelProgram(script.Take() % (PANEL_PROGRAMS + 1));
    head.nModelCode = script.Take() & 0x7F;
    const uint8_t bySettings = script.Take();
    head.nLanguage = 1 + (bySettings & 0x0F) % PANEL_LANGUAGES;
    head.bNewSet = bySettings & PANEL_SETTING_NEW_SET;
    head.bTurkish = bySettings & PANEL_SETTING_TURKISH;
    head.bLimit200 = (bySettings & PANEL_SETTING_LIMIT200) && head.program != PanelProgram::Blocks;
    head.nPassword = PANEL_PASSWORDS[script.Take() % std::size(PANEL_PASSWORDS)];
    if (head.program == PanelProgram::Blocks)
        head.nModelCode |= MODEL_HAS_PWM | MODEL_HAS_LINK;
    return head;
}

// One program line: three contacts ("---" a wire, "" a blank cell) and the coil's prefix, letter and
// number. A line number leaves room for lines the listing only reaches by scrolling.
struct PanelProgramLine {
    int nLine;
    const char* pszContacts[3];
    uint8_t byPrefix;
    uint8_t byLetter;
    const char* pszNumber;
};

inline void PutPanelProgramLine(ProgramData& p, const PanelProgramLine& l) {
    ProgramLine& line = p.m_program.Line(l.nLine);
    for (int k = 0; k < 3; ++k) {
        const char* psz = l.pszContacts[k];
        line.m_contacts[k] =
            *psz ? ProgramLine::Contact{uint8_t(psz[0]), {uint8_t(psz[1]), uint8_t(psz[2])}, LINK_WIRE}
                 : ProgramLine::Contact{' ', {' ', ' '}, LINK_NONE};
    }
    line.m_byCoilPrefix = l.byPrefix;
    line.m_byCoilLetter = l.byLetter;
    line.m_szCoilNumber[0] = uint8_t(l.pszNumber[0]);
    line.m_szCoilNumber[1] = uint8_t(l.pszNumber[1]);
}

constexpr uint8_t PANEL_COIL = uint8_t(CoilMode::Normal);

// Contacts of every kind, edges, set, reset and toggle coils, the blocks every model has, a vertical
// link, and a line far enough down that the listing scrolls to it.
constexpr PanelProgramLine PANEL_LADDER_LINES[] = {
    {0, {"I01", "i02", "M01"}, PANEL_COIL, 'Q', "01"},
    {1, {"I03", "T01", "---"}, PANEL_COIL, 'M', "02"},
    {2, {"I04", "---", "---"}, PANEL_COIL, 'T', "01"},
    {3, {"I05", "X01", "---"}, PANEL_COIL, 'C', "01"},
    {4, {"D00", "I06", "---"}, uint8_t(CoilMode::Set), 'Q', "02"},
    {5, {"d00", "I07", "---"}, uint8_t(CoilMode::Reset), 'Q', "02"},
    {6, {"T01", "C01", "G01"}, uint8_t(CoilMode::Toggle), 'Q', "03"},
    {7, {"I08", "---", "---"}, PANEL_COIL, 'G', "01"},
    {8, {"R01", "z01", "---"}, PANEL_COIL, 'Q', "04"},
    {9, {"I09", "---", "---"}, PANEL_COIL, 'R', "01"},
    {10, {"M02", "m01", "x02"}, PANEL_COIL, 'Y', "01"},
    {41, {"I0A", "---", "---"}, PANEL_COIL, 'M', "3F"},
};

// Text screens H01..H03 switched by I01..I03, with a timer, a counter and markers to show.
constexpr PanelProgramLine PANEL_SCREEN_LINES[] = {
    {0, {"I01", "---", "---"}, PANEL_COIL, 'H', "01"}, {1, {"I02", "---", "---"}, PANEL_COIL, 'H', "02"},
    {2, {"I03", "---", "---"}, PANEL_COIL, 'H', "03"}, {3, {"I04", "---", "---"}, PANEL_COIL, 'T', "01"},
    {4, {"I05", "---", "---"}, PANEL_COIL, 'C', "01"}, {5, {"I06", "---", "---"}, PANEL_COIL, 'M', "01"},
    {6, {"M01", "T01", "---"}, PANEL_COIL, 'Q', "01"},
};

// P and L blocks and every two-letter block, with an input-event rule that the outputs set off.
constexpr PanelProgramLine PANEL_BLOCK_LINES[] = {
    {0, {"I01", "i02", "---"}, PANEL_COIL, 'Q', "01"}, {1, {"I03", "---", "---"}, PANEL_COIL, 'T', "01"},
    {2, {"I04", "X01", "---"}, PANEL_COIL, 'C', "01"}, {3, {"I05", "---", "---"}, PANEL_COIL, 'P', "01"},
    {4, {"I06", "---", "---"}, PANEL_COIL, 'L', "01"}, {5, {"P01", "L01", "T01"}, PANEL_COIL, 'N', "01"},
    {6, {"I07", "---", "---"}, 'A', 'S', "01"},        {7, {"I08", "---", "---"}, 'M', 'D', "01"},
    {8, {"I09", "---", "---"}, 'P', 'I', "01"},        {9, {"I0A", "---", "---"}, 'D', 'R', "01"},
    {10, {"I0B", "---", "---"}, 'M', 'X', "01"},       {11, {"I0C", "---", "---"}, 'A', 'R', "01"},
    {12, {"N01", "---", "---"}, 'M', 'U', "01"},       {13, {"C01", "---", "---"}, PANEL_COIL, 'Y', "02"},
};

// A screen of four rows of sixteen bytes, each row filled out with blanks.
inline void PutPanelScreen(ProgramData& p, int n, const char* const (&rows)[4]) {
    std::memset(p.m_textScreens[n].m_text, ' ', sizeof p.m_textScreens[n].m_text);
    for (int r = 0; r < 4; ++r)
        std::memcpy(p.m_textScreens[n].m_text[r], rows[r], std::min<size_t>(std::strlen(rows[r]), 16));
}

// Set-value and live-value rows, inline fields of a timer, a counter, an analog input and markers the
// panel can select while running, glyph pairs and a phone row.
inline void PutPanelScreens(ProgramData& p) {
    PutPanelScreen(p, 1,
                   {"Pump \xF2T01#", "\xF0T01 1",
                    "\xF1"
                    "C01 1",
                    "\xF2M01 \xF2M02"});
    PutPanelScreen(p, 2,
                   {"\xF0"
                    "C01 1",
                    "\xF2"
                    "C01\xF2"
                    "A01#",
                    "\xFF\x03\xFE\x07ok", "\xF1T01 1"});
    PutPanelScreen(p, 3,
                   {"\xF3"
                    "0123456789",
                    "call", "\xF2I01", "\xF2M02"});
    for (int n = 1; n <= 3; ++n)
        p.m_blockTables.Record(BlockTable::H, n)[1] = 0x10;
    uint8_t* pTimer = p.m_blockTables.Record(BlockTable::T, 1);
    pTimer[1] = 0x11;  // mode 1, time base 1, a preset of 12.34
    pTimer[2] = 0x12;
    pTimer[3] = 0x34;
}

inline void PutPanelRule(ProgramData& p) {
    SimEventRule rule;
    rule.cond1Output = 0;  // Q01 on
    rule.delayMs = 500;
    rule.targetInput = 3;  // switches I04 on
    p.m_simEvents.push_back(rule);
}

// The program the head names, on its model with its settings; nothing for a program file.
inline void BuildPanelProgram(ProgramData& p, const PanelScriptHead& head) {
    p.m_bLimit200 = head.bLimit200 ? 1 : 0;
    p.m_nLcdLanguageExt = head.bTurkish ? 1 : 0;
    p.ResetProgram();
    p.m_byModelCode = uint8_t(head.nModelCode);
    p.InitBlockTables();
    std::memcpy(p.m_szHeader + 12, head.bNewSet ? "28" : "27", 2);  // the header's format version
    p.m_nLcdLanguage = head.nLanguage;
    p.m_nProgramPassword = head.nPassword;
    auto put = [&](const auto& lines) {
        for (const PanelProgramLine& line : lines)
            PutPanelProgramLine(p, line);
    };
    switch (head.program) {
        case PanelProgram::Ladder:
            put(PANEL_LADDER_LINES);
            // I03 is joined to I01 above it.
            p.m_lines[LadderLinkIndex(0, 0)] = LINK_DOWN;
            p.m_lines[LadderLinkIndex(1, 0)] = LINK_UP_END;
            p.m_links[LadderVLinkIndex(1, 0)] = LINK_MARKER;
            break;
        case PanelProgram::Screens:
            put(PANEL_SCREEN_LINES);
            PutPanelScreens(p);
            break;
        case PanelProgram::Blocks:
            put(PANEL_BLOCK_LINES);
            PutPanelRule(p);
            break;
        case PanelProgram::FromInput:
            return;
    }
    p.UpdateBlockUsage();
    p.UpdateOperandUsage();
}
