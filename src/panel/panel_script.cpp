// Front-panel display: the windowless panel machine and its script.
#include "panel/panel_script.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "link/comm_protocol.h"
#include "link/device_clock.h"
#include "link/view_timer_ids.h"
#include "panel/lcd_builtin_glyphs.h"
#include "panel/lcd_glyph_catalogue.h"
#include "panel/panel_input.h"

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
    if (strCommand == "key") {
        std::string strKey;
        in >> strKey;
        const auto* p =
            std::ranges::find_if(KEY_NAMES, [&](const KeyName& k) { return strKey == k.pszName; });
        if (p == std::end(KEY_NAMES) || (in >> strRest))
            return refuse("key needs one of ESC OK UP DOWN LEFT RIGHT SEL DEL");
        // A key is pressed and released as a click on its picture, so its keypad input and SEL's
        // press at home act as they do in the window.
        m_panel.OnKeyPress(int(p->key), true);
        m_panel.OnMouseRelease(int(p->key));
        for (const unsigned nId : m_messages)
            strOutput += "message " + std::to_string(nId) + "\n";
        m_messages.clear();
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
        if (bRun) {
            if (const std::optional<SimRefFault> fault = m_sim.Start())
                return refuse("the references of " + fault->strName + " nest too deep");
            SetViewTimer(TIMER_SIM_SCAN, SIM_SCAN_MS);
            SetViewTimer(TIMER_SIM_TIMERS, SIM_SCAN_MS);
        } else {
            m_sim.Stop();
            for (int nId : {TIMER_SIM_SCAN, TIMER_SIM_TIMERS, TIMER_SIM_COUNTER_CLOCK, TIMER_SIM_PWM_CLOCK})
                KillViewTimer(nId);
        }
        m_bRunning = bRun;
        m_panel.OnRunStateChanged(bRun, true);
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
    } else {
        return refuse("no such step");
    }
    return true;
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

bool CPanelMachine::ShowText(std::string& strText, std::string& strError) {
    const LcdPanelState saved = m_state;
    m_state.m_bLcdBlink = 1;
    const LcdPaintPlan plan = m_panel.PrepareLcdPaint();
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
    m_state = saved;
    if (bOk)
        strText += strOut;
    return bOk;
}
