// Device link: the view's timers, one toolkit timer per id, each handing its tick to the view's
// timer handler with its id. Made when an id is first set and kept for the life of the view.
#pragma once

#include <wx/timer.h>

#include <map>
#include <memory>

class CRH5LADDERView;

class CViewTimer : public wxTimer {
public:
    CViewTimer(CRH5LADDERView& view, int nId) : m_view(view), m_nId(nId) {}
    void Notify() override;

    int m_nPeriodMs = 0;  // as last set
    bool m_bOneShot = false;

private:
    CRH5LADDERView& m_view;
    int m_nId;
};

class CViewTimers {
public:
    explicit CViewTimers(CRH5LADDERView& view) : m_view(view) {}
    CViewTimers(const CViewTimers&) = delete;
    CViewTimers& operator=(const CViewTimers&) = delete;

    // (Re)starts timer nId with a period of nMs (at least 1 ms).
    void Set(int nId, int nMs, bool bOneShot);
    void Kill(int nId);
    bool IsSet(int nId) const;
    // The timer of an id once it was set; nullptr before.
    CViewTimer* Find(int nId) const;
    void KillAll();

private:
    CRH5LADDERView& m_view;
    std::map<int, std::unique_ptr<CViewTimer>> m_timers;
};
