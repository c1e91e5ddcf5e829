// Front-panel display: a simulated relay's front panel with no window, driven one script line at a
// time: the panel runner's engine and the tests'. It holds the simulation machine, the panel state and
// the panel over them, and a set of view timers on a hand-driven millisecond counter.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "panel/lcd_panel.h"
#include "panel/panel_geometry.h"
#include "platform/mono_clock.h"
#include "sim/sim_machine.h"

class CPanelMachine : public CPanelHooks {
public:
    CPanelMachine();

    // The panel mode's entry: a blank LCD, the character table of the program, the blink running.
    void EnterPanelMode();

    // One script line (the panel runner's usage lists them). False with the reason for a line it
    // cannot read or do, or a "show" of a glyph the catalogue lacks.
    bool RunLine(const std::string& strLine, std::string& strOutput, std::string& strError);

    // The text of "show": the window's paint of both blink phases on the panel state, as the window
    // paints it, then the four rows of phase 1, the cursor and the menu state. False, with the reason,
    // when a shown glyph has no catalogue entry.
    bool ShowText(std::string& strText, std::string& strError);

    // A left press and release at (x, y) of the panel as a 1024-pixel screen lays it out for the
    // program's model and run state: a key under the point is pressed and released as the mouse does
    // it, and the switches and knobs take the click as the picture's do. A click holds no arrow down
    // across a scan, so an arrow's keypad input is on only while Ctrl holds it.
    void Click(int x, int y);

    // The hooks.
    bool Simulating() override { return m_bRunning; }
    bool Monitoring() override { return false; }
    void SetViewTimer(int nId, int nPeriodMs) override;
    void KillViewTimer(int nId) override { m_timers.erase(nId); }
    bool IsViewTimerSet(int nId) override { return IsTimerSet(nId); }
    void RequestRepaint(bool) override {}
    void SetModified() override { m_bModified = true; }
    void SaveUndoState() override { ++m_nUndoSteps; }
    void RefreshRunningBlock(int nKind, int nNumber) override {
        m_sim.m_engine.ResolveBlockOperands(nKind, nNumber - 1);
    }
    SimClockTime PcClock() override { return m_sim.m_pcClock; }
    // A relay connected before the script (the runner's --port): its firmware, the clock the link
    // read, the real exchange; messages the window would show go to the output of the line.
    bool Online() override { return m_bOnline; }
    std::string FirmwareText() override { return m_strFirmware; }
    SimClockTime DeviceClock() override;
    void SetDeviceClock(const SimClockTime& clock) override;
    int TransactForReply(std::span<const uint8_t> request, int nIndex, std::span<uint8_t> reply) override;
    void SetStationNo(int nStation) override { m_sim.m_nStationNo = nStation; }
    int StationNo() override { return m_sim.m_nStationNo; }
    bool Transact(std::span<const uint8_t> request, int nIndex) override;
    bool ReadDeviceClock() override;
    void WriteDeviceClock() override;
    void SetSummerTime(int nMode, const int (&rule)[5]) override;
    SummerTimeSettings SummerTime() override { return m_summerTime; }
    // The program write and read of the connected relay, as the editor's commands run them with
    // every question answered yes; with no relay the menu never asks for them.
    void WriteProgram() override;
    void ReadProgram() override;
    // The simulation's start and stop as the script's "run" and "stop"; a start while it runs, or a
    // stop while it is stopped, does nothing.
    void Run() override;
    void Stop() override;
    void ShowMessage(unsigned nStringId) override { m_messages.push_back(nStringId); }
    float AnalogIn(int nChannel) override;
    float AnalogOut(int nChannel) override;

    bool IsTimerSet(int nId) const { return m_timers.count(nId) != 0; }
    // The simulation's start (the reason when the program cannot run) and its stop; the LCD follows.
    std::optional<std::string> StartSimulation();
    void StopSimulation();

    CSimMachine m_sim;
    LcdPanelState m_state;
    CLcdPanel m_panel{m_state, *m_sim.m_pProgram, m_sim.m_elemState, *this};
    CManualClock m_clock;
    bool m_bRunning = false;
    bool m_bModified = false;
    int m_nUndoSteps = 0;
    int m_nKnobStep[PANEL_KNOBS] = {};  // the knobs' digit steps, as the view keeps them
    bool m_bOnline = false;
    std::string m_strFirmware;
    std::vector<unsigned> m_messages;   // shown, not yet printed
    std::vector<unsigned> m_questions;  // asked and answered yes, not yet printed
    int m_nModelCode = 8;               // the program's model code, which "save" writes
    SummerTimeSettings m_summerTime;    // the relay's summer-time rule as the machine keeps it

private:
    struct Timer {
        int nPeriodMs;
        int64_t nDueMs;
    };
    std::map<int, Timer> m_timers;
    CSimScript m_script{m_sim, &m_clock};

    void FireDueTimers();
    void ScanWithScreens();
    void FireTimer(int nId);
};
