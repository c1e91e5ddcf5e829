// Front-panel display: the windowless panel machine and its script.
#include "panel/panel_script.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "link/comm_protocol.h"
#include "link/device_clock.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/monitor_run.h"
#include "link/program_write.h"
#include "link/upload_decoders.h"
#include "link/upload_run.h"
#include "link/view_timer_ids.h"
#include "model/program_check.h"
#include "model/program_file.h"
#include "model/shared_codes.h"
#include "panel/lcd_builtin_glyphs.h"
#include "panel/lcd_glyph_catalogue.h"
#include "panel/panel_input.h"
#include "platform/archive.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

constexpr int LCD_BLINK_MS = 400;
constexpr int SIM_SCAN_MS = 400;
constexpr const char* USER_GLYPH_TEXT = "■";
// The panel area the view keeps on a screen 1024 pixels wide; clicks are at its coordinates.
constexpr int CLICK_SCREEN_WIDTH = 1024, CLICK_PANEL_CX = 1020, CLICK_PANEL_CY = 612;

struct KeyName {
    const char* pszName;
    PanelKey key;
};
constexpr KeyName KEY_NAMES[] = {
    {"ESC", PanelKey::Esc},   {"OK", PanelKey::Ok},       {"UP", PanelKey::Up},   {"DOWN", PanelKey::Down},
    {"LEFT", PanelKey::Left}, {"RIGHT", PanelKey::Right}, {"SEL", PanelKey::Sel}, {"DEL", PanelKey::Del},
};

// The n-th UTF-8 character of a text.
std::string Utf8At(std::string_view s, int n) {
    size_t i = 0;
    for (; n > 0 && i < s.size(); --n)
        i += Utf8CharLength(static_cast<unsigned char>(s[i]));
    return std::string(s.substr(i, i < s.size() ? Utf8CharLength(static_cast<unsigned char>(s[i])) : 0));
}

// The home pages show an element that is on as its digit or letter 55 glyphs lower; the text names
// that on form apart, circled, so a script sees which elements are on.
constexpr LcdGlyph ON_DIGIT_FIRST = 240, ON_DIGIT_LAST = 249, ON_LETTER_FIRST = 257, ON_LETTER_LAST = 262;
constexpr const char* ON_DIGITS = "⓪①②③④⑤⑥⑦⑧⑨";
constexpr const char* ON_LETTERS = "ⒶⒷⒸⒹⒺⒻ";

std::string OnFormText(LcdGlyph g) {
    if (g >= ON_DIGIT_FIRST && g <= ON_DIGIT_LAST)
        return Utf8At(ON_DIGITS, g - ON_DIGIT_FIRST);
    if (g >= ON_LETTER_FIRST && g <= ON_LETTER_LAST)
        return Utf8At(ON_LETTERS, g - ON_LETTER_FIRST);
    return {};
}

// The row of a window cell, rows above the window negative.
int WindowRow(int nCell) {
    return nCell >= 0 ? nCell / LCD_LINE_CELLS : (nCell - (LCD_LINE_CELLS - 1)) / LCD_LINE_CELLS;
}

// What the panel showed or asked during a line, one line each with the string's text, then forgotten.
std::string ShownText(std::vector<unsigned>& ids, const char* pszWhat) {
    std::string str;
    for (const unsigned nId : ids) {
        const std::string strText = LoadResString(nId).utf8_string();
        str +=
            std::string(pszWhat) + " " + std::to_string(nId) + (strText.empty() ? "" : " " + strText) + "\n";
    }
    ids.clear();
    return str;
}

// The block tables by the names the script gives them, in the order of BlockTable.
constexpr const char* BLOCK_TABLE_NAMES[] = {"T",  "C",  "G",  "R",  "H",     "L",  "A",  "P", "AS",
                                             "MD", "MX", "AR", "PI", "SHIFT", "DR", "AQ", "MU"};
static_assert(std::size(BLOCK_TABLE_NAMES) == size_t(BlockTable::Count));

std::string HexByte(unsigned nByte) {
    char sz[4];
    std::snprintf(sz, sizeof sz, "%02X", nByte & 0xFF);
    return sz;
}

// A record's name: its table's name, then the number as two hex digits, as the LCD shows it (A01,
// DRF0). Nothing for a name of no table or a number that is not two hex digits.
std::optional<std::pair<BlockTable, int>> ParseRecordName(const std::string& strName) {
    if (strName.size() < 3)
        return std::nullopt;
    const std::string strTable = strName.substr(0, strName.size() - 2);
    const auto* pName = std::ranges::find(BLOCK_TABLE_NAMES, strTable);
    const int nNumber = HexNumberValue(strName[strName.size() - 2], strName.back());
    if (pName == std::end(BLOCK_TABLE_NAMES) || nNumber < 0)
        return std::nullopt;
    return std::pair{BlockTable(pName - std::begin(BLOCK_TABLE_NAMES)), nNumber};
}

// "record NAME": the record's bytes, and a counter's extra byte after " + ".
bool RecordStep(CPanelMachine& m, std::istream& in, std::string& strOutput, std::string& strError) {
    std::string strName, strRest;
    if (!(in >> strName) || (in >> strRest)) {
        strError = "record needs one NAME";
        return false;
    }
    const auto name = ParseRecordName(strName);
    BlockParamTables& tables = m.m_sim.m_pProgram->m_blockTables;
    const uint8_t* pRecord = name ? tables.Record(name->first, name->second) : nullptr;
    if (!pRecord) {
        strError = "no record " + strName;
        return false;
    }
    std::string str = strName;
    for (int i = 0; i < BlockTableOf(name->first).nRecordBytes; ++i)
        str += " " + HexByte(pRecord[i]);
    if (name->first == BlockTable::C)
        str += " + " + HexByte(*tables.CounterExtra(name->second));
    strOutput += str + "\n";
    return true;
}

bool NoWords(std::istream& in, const char* pszStep, std::string& strError) {
    std::string strRest;
    if (!(in >> strRest))
        return true;
    strError = std::string(pszStep) + " takes no words";
    return false;
}

// "settings": the station and the settings the SET, LANGUAGE and PASSWORD pages store.
bool SettingsStep(CPanelMachine& m, std::istream& in, std::string& strOutput, std::string& strError) {
    if (!NoWords(in, "settings", strError))
        return false;
    const ProgramData& p = *m.m_sim.m_pProgram;
    const int* s = p.m_sysSet;
    const int* d = p.m_nDeviceSet;
    char sz[160];
    std::snprintf(
        sz, sizeof sz,
        "station=%02d sys=%d %d %d %d %d %d %d dev=%d %d %d %d %d %d lang=%d ext=%d password=%04X\n",
        m.m_sim.m_nStationNo, s[0], s[1], s[2], s[3], s[4], s[5], s[6], d[0], d[1], d[2], d[3], d[4], d[5],
        p.m_nLcdLanguage, p.m_nLcdLanguageExt, unsigned(std::max(p.m_nProgramPassword, 0)));
    strOutput += sz;
    return true;
}

bool ModifiedStep(CPanelMachine& m, std::istream& in, std::string& strOutput, std::string& strError) {
    if (!NoWords(in, "modified", strError))
        return false;
    strOutput += m.m_bModified ? "modified 1\n" : "modified 0\n";
    return true;
}

// "save OUT": the program file as the editor's Save writes it; the program then counts as saved.
bool SaveStep(CPanelMachine& m, std::istream& in, std::string&, std::string& strError) {
    std::string strPath, strRest;
    if (!(in >> strPath) || (in >> strRest)) {
        strError = "save needs one file";
        return false;
    }
    try {
        CArchive ar = CArchive::ForStoring();
        WriteProgramFile(ar, *m.m_sim.m_pProgram, ProgramIdentity{m.m_sim.m_nStationNo, m.m_nModelCode});
        ar.SaveToFile(strPath);
    } catch (const CArchiveException& e) {
        strError = strPath + ": " + e.what();
        return false;
    }
    m.m_bModified = false;
    return true;
}

// "line N": program line N's 16 bytes, " |", then its 16 link bytes, two hex digits each.
bool LineStep(CPanelMachine& m, std::istream& in, std::string& strOutput, std::string& strError) {
    int nLine = -1;
    std::string strRest;
    if (!(in >> nLine) || (in >> strRest) || nLine < 0 || nLine >= PROG_MAX_LINES) {
        strError = "line needs one N of 0.." + std::to_string(PROG_MAX_LINES - 1);
        return false;
    }
    const ProgramData& p = *m.m_sim.m_pProgram;
    const int nFirst = LCD_LINE_CELLS * nLine;
    std::string str = "line " + std::to_string(nLine) + ":";
    for (int i = 0; i < LCD_LINE_CELLS; ++i)
        str += " " + HexByte(p.m_lines[nFirst + i]);
    str += " |";
    for (int i = 0; i < LCD_LINE_CELLS; ++i)
        str += " " + HexByte(p.m_links[nFirst + i]);
    strOutput += str + "\n";
    return true;
}

struct ScriptStep {
    const char* pszName;
    bool (*run)(CPanelMachine&, std::istream&, std::string& strOutput, std::string& strError);
};
constexpr ScriptStep SCRIPT_STEPS[] = {
    {"record", RecordStep}, {"settings", SettingsStep}, {"modified", ModifiedStep},
    {"line", LineStep},     {"save", SaveStep},
};

const ScriptStep* FindScriptStep(const std::string& strName) {
    const auto* p =
        std::ranges::find_if(SCRIPT_STEPS, [&](const ScriptStep& s) { return strName == s.pszName; });
    return p == std::end(SCRIPT_STEPS) ? nullptr : p;
}

// The program write of the connected relay without a window, as the editor runs it: the checks of
// the program, every question answered yes (and printed after the line), the messages shown after it.
class CPanelWrite : public CUnattendedWriteHost {
public:
    explicit CPanelWrite(CPanelMachine& m) : m_m(m), m_fText(std::atof(m.m_strFirmware.c_str())) {}

    ProgramData& Program() override { return *m_m.m_sim.m_pProgram; }
    int ModelCode() const override { return m_m.m_nModelCode; }
    double FirmwareText() const override { return m_fText; }
    bool CheckProgram() override {
        const std::optional<ProgramFault> fault = FindProgramFault(Program(), m_m.m_nModelCode);
        if (fault)
            CCommProtocol::LinkUser().ShowError(ProgramFaultMessage(*fault));
        return !fault;
    }
    bool CheckBlocksForFirmware() override {
        const std::optional<BlockRef> block = BlockRefusedByFirmware(Program(), true, m_fText);
        if (block)
            CCommProtocol::LinkUser().ShowError(wxString::Format(LoadResString(res::IDS_BLOCK_MODE_FIRMWARE),
                                                                 block->cLetter, block->nNumber));
        return !block;
    }
    void SetDeviceIdentity(float, const std::string&) override {}
    void ShowMessage(unsigned nStringId) override { m_m.ShowMessage(nStringId); }
    bool Confirm(unsigned nStringId) override {
        m_m.m_questions.push_back(nStringId);
        return true;
    }
    void ShowLengthRefusal() override { m_m.ShowMessage(res::IDS_NO_ROOM_FOR_ROWS); }
    void ShowWritten() override { m_m.ShowMessage(res::IDS_WRITE_DONE); }

private:
    CPanelMachine& m_m;
    double m_fText;
};

using Reply = std::array<uint8_t, REPLY_BUFFER_BYTES>;

template <typename Build>
bool ReadReply(Reply& reply, int nIndex, Build build) {
    std::array<uint8_t, 24> request{};
    const int nLen = build(std::span<uint8_t>(request));
    return nLen > 0 && CCommProtocol::TransactForReply(std::span(request).first(size_t(nLen)), nIndex,
                                                       reply) == TRANSACT_GOOD;
}

// The checks of the editor's Read: the relay ready to give its program, its mode, and a password of
// its own presented as none. Nothing when one failed or refused (the user was told).
std::optional<ModeReplyFields> ReadDeviceChecks(CPanelMachine& m) {
    Reply reply{};
    if (!ReadReply(reply, CMD_SR, CCommProtocol::BuildReadSystem))
        return std::nullopt;
    if (reply[SYSTEM_STATUS_AT] != '0') {
        m.ShowMessage(res::IDS_UPLOAD_NOT_READY);
        return std::nullopt;
    }
    if (!ReadReply(reply, CMD_MR, CCommProtocol::BuildReadMode))
        return std::nullopt;
    const std::optional<ModeReplyFields> fields = ReadModeReply(reply);
    if (!fields || !fields->bPasswordSet)
        return fields;
    if (!ReadReply(reply, CMD_PA, [](std::span<uint8_t> f) { return CCommProtocol::BuildPassword(f, 0); }))
        return std::nullopt;
    if (ReadPasswordReply(reply) != true) {
        m.ShowMessage(res::IDS_PASSWORD_REFUSED);
        return std::nullopt;
    }
    return fields;
}

}  // namespace

CPanelMachine::CPanelMachine() = default;

void CPanelMachine::EnterPanelMode() {
    const ProgramData& program = *m_sim.m_pProgram;
    BuildCharsetTable(m_state.m_charToGlyph, UsesNewGlyphSet(false, 0.0f, program.m_szHeader),
                      program.m_nLcdLanguageExt);
    std::fill(std::begin(m_state.m_lcd), std::end(m_state.m_lcd), LCD_GLYPH_BLANK);
    m_state.m_nLcdCursorGlyph = LCD_GLYPH_BLANK;
    m_panel.DrawLcdHomeScreen();
    SetViewTimer(TIMER_LCD_BLINK, LCD_BLINK_MS);
}

SimClockTime CPanelMachine::DeviceClock() {
    return LinkClockTime();
}

void CPanelMachine::SetDeviceClock(const SimClockTime& clock) {
    g_bClockAbsent = 0;
    StoreLinkClockTime(clock);
}

int CPanelMachine::TransactForReply(std::span<const uint8_t> request, int nIndex, std::span<uint8_t> reply) {
    return m_bOnline ? CCommProtocol::TransactForReply(request, nIndex, reply) : 0;
}

float CPanelMachine::AnalogIn(int nChannel) {
    return nChannel >= 0 && nChannel < 8 ? m_sim.m_fAnalogIn[nChannel] : 0.0f;
}

float CPanelMachine::AnalogOut(int nChannel) {
    return nChannel >= 0 && nChannel < 4 ? m_sim.m_fAnalogOut[nChannel] : 0.0f;
}

void CPanelMachine::SetViewTimer(int nId, int nPeriodMs) {
    m_timers[nId] = Timer{std::max(nPeriodMs, 1), m_clock.Now() + std::max(nPeriodMs, 1)};
}

void CPanelMachine::FireTimer(int nId) {
    if (const ViewTimerInfo* pInfo = FindViewTimer(nId); pInfo && pInfo->bOneShot)
        m_timers.erase(nId);
    if (m_panel.OnLcdTimer(nId))
        return;
    if (nId == TIMER_SIM_SCAN && m_bRunning)
        ScanWithScreens();
    else if (nId == TIMER_SIM_TIMERS && m_bRunning)
        m_sim.TickTimers();
    else if (nId == TIMER_SIM_COUNTER_CLOCK && m_bRunning)
        m_sim.TickClock(SimClock::Counter);
    else if (nId == TIMER_SIM_PWM_CLOCK && m_bRunning)
        m_sim.TickClock(SimClock::Pwm);
}

// As the view's scan tick: the LCD follows the text screens the H coils switched on, then the scan.
void CPanelMachine::ScanWithScreens() {
    m_panel.FollowTextScreens();
    m_sim.Scan();
}

// The timers fire in the order they fall due; one due at the same moment as another fires by id.
void CPanelMachine::FireDueTimers() {
    for (;;) {
        auto due = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.nDueMs <= m_clock.Now() &&
                (due == m_timers.end() || it->second.nDueMs < due->second.nDueMs))
                due = it;
        if (due == m_timers.end())
            return;
        const int nId = due->first;
        due->second.nDueMs += due->second.nPeriodMs;
        FireTimer(nId);
    }
}

bool CPanelMachine::RunLine(const std::string& strLine, std::string& strOutput, std::string& strError) {
    std::istringstream in(strLine);
    std::string strCommand, strRest;
    if (!(in >> strCommand) || strCommand[0] == '#')
        return true;
    auto refuse = [&](const std::string& strWhy) {
        strError = strWhy + ": " + strLine;
        return false;
    };
    if (strCommand == "key" || strCommand == "press" || strCommand == "release") {
        std::string strKey;
        in >> strKey;
        const auto* p =
            std::ranges::find_if(KEY_NAMES, [&](const KeyName& k) { return strKey == k.pszName; });
        if (p == std::end(KEY_NAMES) || (in >> strRest))
            return refuse(strCommand + " needs one of ESC OK UP DOWN LEFT RIGHT SEL DEL");
        // A key is pressed and released as a click on its picture, so its keypad input and SEL's
        // press at home act as they do in the window; press and release apart let the timers a
        // press starts fire in between.
        if (strCommand != "release")
            m_panel.OnKeyPress(int(p->key), true);
        if (strCommand != "press")
            m_panel.OnMouseRelease(int(p->key));
    } else if (strCommand == "hold") {
        // The long-press mode, toggled as the right button toggles it.
        if (in >> strRest)
            return refuse("hold takes no words");
        m_panel.OnHold();
    } else if (strCommand == "run" || strCommand == "stop") {
        if (in >> strRest)
            return refuse(strCommand + " takes no words");
        const bool bRun = strCommand == "run";
        if (bRun == m_bRunning)
            return refuse(bRun ? "the simulation runs already" : "the simulation is stopped already");
        if (!bRun)
            StopSimulation();
        else if (const std::optional<std::string> strWhy = StartSimulation())
            return refuse(*strWhy);
    } else if (strCommand == "click") {
        int x = 0, y = 0;
        if (!(in >> x >> y) || (in >> strRest))
            return refuse("click needs X Y");
        Click(x, y);
    } else if (strCommand == "state") {
        if (in >> strRest)
            return refuse("state takes no words");
        strOutput += m_sim.StateLine() + "\n";
    } else if (strCommand == "show") {
        if (in >> strRest)
            return refuse("show takes no words");
        std::string strText;
        if (!ShowText(strText, strError))
            return false;
        strOutput += strText;
    } else if (strCommand == "scan") {
        if (in >> strRest)
            return refuse("scan takes no words");
        if (!m_bRunning)
            return refuse("the simulation is stopped");
        ScanWithScreens();
    } else if (strCommand == "set" || strCommand == "clock" || strCommand == "ms") {
        std::string strIgnored;
        if (!m_script.RunLine(strLine, strIgnored, strError))
            return false;
        if (strCommand == "ms")
            FireDueTimers();
    } else if (const ScriptStep* pStep = FindScriptStep(strCommand)) {
        if (!pStep->run(*this, in, strOutput, strError))
            return refuse(strError);
    } else {
        return refuse("no such step");
    }
    strOutput += ShownText(m_questions, "question");
    strOutput += ShownText(m_messages, "message");
    return true;
}

std::optional<std::string> CPanelMachine::StartSimulation() {
    if (const std::optional<SimRefFault> fault = m_sim.Start())
        return "the references of " + fault->strName + " nest too deep";
    SetViewTimer(TIMER_SIM_SCAN, SIM_SCAN_MS);
    SetViewTimer(TIMER_SIM_TIMERS, SIM_SCAN_MS);
    m_bRunning = true;
    m_panel.OnRunStateChanged(true, true);
    return std::nullopt;
}

void CPanelMachine::StopSimulation() {
    m_sim.Stop();
    for (int nId : {TIMER_SIM_SCAN, TIMER_SIM_TIMERS, TIMER_SIM_COUNTER_CLOCK, TIMER_SIM_PWM_CLOCK})
        KillViewTimer(nId);
    m_bRunning = false;
    m_panel.OnRunStateChanged(false, true);
}

void CPanelMachine::Run() {
    if (!m_bRunning)
        StartSimulation();
}

void CPanelMachine::Stop() {
    if (m_bRunning)
        StopSimulation();
}

bool CPanelMachine::Transact(std::span<const uint8_t> request, int nIndex) {
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    return m_bOnline && CCommProtocol::Transact(request, nIndex, reply) != TRANSACT_FAILED;
}

bool CPanelMachine::ReadDeviceClock() {
    return m_bOnline && CCommProtocol::ReadClock();
}

void CPanelMachine::WriteDeviceClock() {
    if (m_bOnline)
        CCommProtocol::WriteClock();
}

void CPanelMachine::SetSummerTime(int nMode, const int (&rule)[5]) {
    m_summerTime.nMode = nMode;
    std::copy(std::begin(rule), std::end(rule), m_summerTime.rule);
}

void CPanelMachine::WriteProgram() {
    if (!m_bOnline)
        return;
    CPanelWrite host(*this);
    if (RunWriteCommand(host) == WriteOutcome::Armed)
        RunDownload(host);
}

// The relay's program replaces the machine's only when every section was read, as the editor's Read
// does it. A running relay would have the editor start monitoring instead; here nothing is read.
void CPanelMachine::ReadProgram() {
    if (!m_bOnline)
        return;
    const std::optional<ModeReplyFields> fields = ReadDeviceChecks(*this);
    if (!fields || fields->bRunning)
        return;
    ProgramData& program = *m_sim.m_pProgram;
    auto pImage = std::make_unique<UploadImage>();
    TakeUploadImage(program, *pImage);
    const bool bOldFrames = !HasNewFrameSet(fields->FirmwareVersion());
    CUnseenUploadHost host(m_nModelCode, m_strFirmware);
    if (!(bOldFrames ? RunUploadOld(host, *pImage) : RunUpload(host, *pImage)))
        return;
    if (bOldFrames)
        ConvertOldUploadImage(*pImage, m_nModelCode);
    ApplyUploadImage(*pImage, program);
    program.UpdateOperandUsage();
    m_bModified = true;
}

void CPanelMachine::Click(int x, int y) {
    ProgramData& program = *m_sim.m_pProgram;
    const int nModel = program.m_byModelCode;  // the picture is the one of the file's model
    const PanelGeometry g =
        LayoutPanel(nModel, m_bRunning, CLICK_SCREEN_WIDTH, CLICK_PANEL_CX, CLICK_PANEL_CY);
    const int nKey = HitTestPanelKey(g, x, y);
    m_panel.OnKeyPress(nKey, true);
    if (!m_panel.OnMouseRelease(nKey))
        return;
    const PanelControls controls{m_sim.m_elemState, m_sim.m_fAnalogIn, m_nKnobStep, program.m_runState};
    if (ReleasePanelControls(g, x, y, nModel, program.m_sysSet[SYSSET_IO_NUMBER], controls))
        m_bModified = true;
}

// The window's paint runs on the panel state itself, and what it refreshes there (the running
// register values, the live block pages, the cursor marks) stays; so does the show's. Both blink
// phases are painted, the cursor's last, and the phase the timer set is kept.
bool CPanelMachine::ShowText(std::string& strText, std::string& strError) {
    const int nBlink = m_state.m_bLcdBlink;
    LcdPaintPlan plan;
    for (const int nPhase : {0, 1}) {
        m_state.m_bLcdBlink = nPhase;
        plan = m_panel.PrepareLcdPaint();
    }
    m_state.m_bLcdBlink = nBlink;
    const LcdGlyph* pWindow = m_state.m_lcd + plan.nWindow;
    std::string strOut = "+----------------+\n";
    bool bOk = true;
    for (int r = 0; r < 4 && bOk; ++r) {
        strOut += '|';
        for (int c = 0; c < LCD_LINE_CELLS; ++c) {
            const int i = LCD_LINE_CELLS * r + c;
            const LcdGlyph g = pWindow[i];
            const bool bMarked = plan.nUnderlineCell == i ||
                                 (plan.nWindow + i == m_state.m_nLcdCursor && g == LCD_GLYPH_CURSOR);
            if (bMarked) {
                strOut += '_';
            } else if (g == LCD_GLYPH_PAIR_BUILTIN || g == LCD_GLYPH_PAIR_USER) {
                const int n = pWindow[i + 1];
                if (g == LCD_GLYPH_PAIR_USER && n >= 0 && n < LCD_USER_GLYPHS)
                    strOut += USER_GLYPH_TEXT;
                else if (g == LCD_GLYPH_PAIR_BUILTIN && n >= 0 && n < LCD_BUILTIN_GLYPHS)
                    strOut += Utf8At(LCD_GLYPH_SET_TEXTS[n / LCD_BUILTIN_SLOTS], n % LCD_BUILTIN_SLOTS);
                else
                    strOut += ' ';  // a pair outside its set draws nothing
                if (c + 1 < LCD_LINE_CELLS)
                    strOut += ' ';
                ++c;
            } else if (const std::string strOn = OnFormText(g); !strOn.empty()) {
                strOut += strOn;
            } else if (const LcdGlyphEntry* pEntry = FindLcdGlyph(g)) {
                strOut += pEntry->strText;
            } else {
                strError = "glyph " + std::to_string(g) + " has no picture";
                bOk = false;
                break;
            }
        }
        strOut += "|\n";
    }
    strOut += "+----------------+\n";
    const int nCell = m_state.m_nLcdCursor - plan.nWindow;
    strOut += "cursor " + std::to_string(WindowRow(nCell)) + " " +
              std::to_string(m_state.m_nLcdCursor % LCD_LINE_CELLS) + "\n";
    strOut += "menu " + std::to_string(m_state.m_nLcdLevel) + " " + std::to_string(m_state.m_nLcdItem) + " " +
              std::to_string(m_state.m_nLcdPage) + "\n";
    if (bOk)
        strText += strOut;
    return bOk;
}
