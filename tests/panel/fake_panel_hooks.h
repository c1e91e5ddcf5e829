// Test support of the panel tests: a panel host with no window behind it. The timers it is given are
// kept by id, repaints counted (an erasing one as 100), and the PC's clock and the simulation flag
// are fields a test sets; a test's own host derives from it for the rest.
#pragma once

#include <map>

#include "panel/panel_hooks.h"

struct FakePanelHooks : CPanelHooks {
    bool Simulating() override { return bSimulating; }
    bool Monitoring() override { return false; }
    void SetViewTimer(int nId, int nPeriodMs) override { timers[nId] = nPeriodMs; }
    void KillViewTimer(int nId) override { timers.erase(nId); }
    void RequestRepaint(bool bErase) override { nRepaints += bErase ? 100 : 1; }
    void SetModified() override {}
    void SaveUndoState() override {}
    SimClockTime PcClock() override { return pcClock; }

    bool bSimulating = false;
    SimClockTime pcClock{};
    std::map<int, int> timers;
    int nRepaints = 0;
};
