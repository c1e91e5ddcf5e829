// Front-panel display: what the window-free panel needs of the rest of the system, as one small
// interface. The view implements it over its timers, document and link; the panel runner over a clock
// it drives and the relay it may be connected to.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "link/link_host.h"
#include "model/ladder_edit.h"
#include "model/program_store.h"
#include "model/sim_clock.h"

class CPanelHooks {
public:
    virtual ~CPanelHooks() = default;
    virtual bool Simulating() = 0;
    virtual bool Monitoring() = 0;
    // The view's timers by id (link/view_timer_ids.h), one-shot or repeating.
    virtual void SetViewTimer(int nId, int nPeriodMs) = 0;
    virtual void KillViewTimer(int nId) = 0;
    virtual bool IsViewTimerSet(int /*nId*/) { return false; }
    virtual void RequestRepaint(bool bErase) = 0;
    virtual void SetModified() = 0;
    // An undo step of the program as it stands, after an edit on the panel.
    virtual void SaveUndoState() = 0;
    // The undo step of a command that replaced the whole program store (CLEAR PROG.): it also keeps
    // the block tables and the password as they stood before, which no normal step holds whole.
    virtual void SaveWholeStoreUndoState(const BlockParamTables& /*before*/, int /*nPasswordBefore*/) {
        SaveUndoState();
    }
    // The simulation's running copy of a block's parameters (ElementKind, number from 1) taken from
    // its record again, as the next scan takes it, so a value just stored shows at once.
    virtual void RefreshRunningBlock(int /*nKind*/, int /*nNumber*/) {}
    virtual SimClockTime PcClock() = 0;

    // The relay, each default standing for none connected. Its firmware version as the relay reports
    // it ("3.1"), its clock as the link last read it, and the quick clock's commit of a new one (the
    // relay then counts as having a clock); nothing is sent by that commit.
    virtual bool Online() { return false; }
    virtual std::string FirmwareText() { return {}; }
    virtual SimClockTime DeviceClock() { return {}; }
    virtual void SetDeviceClock(const SimClockTime&) {}
    // One exchange whose reply is read: TRANSACT_GOOD with a checked reply in reply, anything else
    // after the user was told.
    virtual int TransactForReply(std::span<const uint8_t> /*request*/, int /*nIndex*/,
                                 std::span<uint8_t> /*reply*/) {
        return 0;
    }
    // The program's station number, as the relay reported it, and as the document holds it (0..99).
    virtual void SetStationNo(int) {}
    virtual int StationNo() { return 1; }
    // One exchange whose reply is not read (CL): true when it went through; a failure was told.
    virtual bool Transact(std::span<const uint8_t> /*request*/, int /*nIndex*/) { return false; }
    // The relay's clock: read it into the clock the link keeps (false, and nothing read, on a
    // failure), and write that clock with the summer-time rule to the relay.
    virtual bool ReadDeviceClock() { return false; }
    virtual void WriteDeviceClock() {}
    // The summer-time mode and the user's rule as the relay's settings keep them.
    virtual void SetSummerTime(int /*nMode*/, const int (&/*rule*/)[5]) {}

    // The view's commands the menu runs: the program write and read with their own checks and
    // questions, and the run and stop of the simulation or of the relay's monitoring.
    virtual void WriteProgram() {}
    virtual void ReadProgram() {}
    virtual void Run() {}
    virtual void Stop() {}
    // CLEAR PROG. empties the editor's clipboard and cell marks with the program.
    virtual void ClearEditorMarks() {}
    // The ladder editor's marks of each display row, which move with the rows a line inserted or
    // deleted on the panel moves; none where no editor keeps them.
    virtual RowMarkArrays InfoMarkArrays() { return {}; }
    // An element forced in the monitored relay ("M1F" and its new state); the reply is not read.
    virtual void ForceElement(const std::string& /*strName*/, bool /*bOn*/) {}
    // A message of the string table in the program's modal message box.
    virtual void ShowMessage(unsigned /*nStringId*/) {}
    // The progress window's bar, stepped by the reads of a page.
    virtual void SetProgress(int /*nPosition*/) {}

    // The values the home pages show: A01..A08 in volts, the AT01..AT04 readings, and the relay's
    // summer-time rule as the view keeps it.
    virtual float AnalogIn(int /*nChannel*/) { return 0.0f; }
    virtual float AnalogOut(int /*nChannel*/) { return 0.0f; }
    virtual SummerTimeSettings SummerTime() { return {}; }
};
