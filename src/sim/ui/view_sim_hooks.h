// Simulation: the view as the engine's host: its timers, clocks, link table and panels, and the
// timers of the input-event rules.
#pragma once

#include "sim/sim_engine.h"
#include "sim/sim_event_rules.h"

class CRH5LADDERView;

class CViewSimHooks : public CSimHooks {
public:
    explicit CViewSimHooks(CRH5LADDERView& view) : m_view(view) {}
    void StartClockTimer(SimClock clock) override;
    void StopClockTimer(SimClock clock) override;
    bool DeviceOnline() override;
    SimClockTime DeviceClock() override;
    int StationNo() override;
    CSimInputStates* LinkTable() override;
    void OnLinkInputsReceived() override;
    void OnLinkWordsChanged() override;

private:
    CRH5LADDERView& m_view;
};

// The input-event rules' timers are the view's timers 1000 + rule index.
class CViewRuleTimers : public ISimRuleTimers {
public:
    explicit CViewRuleTimers(CRH5LADDERView& view) : m_view(view) {}
    void SetRuleTimer(int nIndex, int nDelayMs) override;
    void KillRuleTimer(int nIndex) override;

private:
    CRH5LADDERView& m_view;
};
