// Test support: the window system places, sizes and draws windows in its own time (the server's
// answer to a move or a resize, the layout that follows on a later turn of the event loop, a scroll
// bar that comes or goes), so a test that checks a size, a place or pixels first waits until what it
// checks holds still. Every wait is bounded, and one that runs out fails the test by name.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <string>
#include <utility>
#include <vector>

// Ample for a loaded machine whose one core the test shares with the server and a busy loop.
constexpr long SETTLE_TIMEOUT_MS = 10000;
// How long and for how many turns of the event loop a value must hold still to count as settled:
// longer than a few of the toolkit's frame ticks, on which it lays out what the server's answers
// changed, and turns enough for that chain to run when a loaded machine makes each turn slow.
constexpr long SETTLE_QUIET_MS = 50;
constexpr int SETTLE_QUIET_TURNS = 5;

// One turn of the event loop, with a pause that lets the server and the toolkit's timers run.
inline void YieldTurn() {
    wxYield();
    wxMilliSleep(10);
    wxYield();
}

// Turns the event loop until done() holds; fails naming strWhat when the bound runs out first.
template <class Done>
::testing::AssertionResult YieldUntil(Done done, const std::string& strWhat,
                                      long nTimeoutMs = SETTLE_TIMEOUT_MS) {
    const wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > nTimeoutMs)
            return ::testing::AssertionFailure() << strWhat << ": not so after " << nTimeoutMs << " ms";
        YieldTurn();
    }
    return ::testing::AssertionSuccess();
}

// Turns the event loop until read() gives one value on every read, a turn apart, for SETTLE_QUIET_MS
// and SETTLE_QUIET_TURNS; fails naming strWhat when it still changed at the bound.
template <class Read>
::testing::AssertionResult YieldUntilSettled(Read read, const std::string& strWhat,
                                             long nTimeoutMs = SETTLE_TIMEOUT_MS) {
    const wxStopWatch watch;
    auto last = read();
    long nSince = watch.Time();
    int nStillTurns = 0;
    for (;;) {
        YieldTurn();
        auto now = read();
        if (!(now == last)) {
            last = std::move(now);
            nSince = watch.Time();
            nStillTurns = 0;
        } else if (++nStillTurns >= SETTLE_QUIET_TURNS && watch.Time() - nSince >= SETTLE_QUIET_MS) {
            return ::testing::AssertionSuccess();
        }
        if (watch.Time() > nTimeoutMs)
            return ::testing::AssertionFailure()
                   << strWhat << ": still changing after " << nTimeoutMs << " ms";
    }
}

// What settles once a window is laid out: its place on the screen, its client size, and the place and
// size of every window inside it. Only the outer window's place asks the server; asking it answers
// every request sent before, so the events those caused are already queued when the loop next turns.
inline std::vector<wxRect> LayoutOf(const wxWindow& wnd) {
    std::vector<wxRect> rects{wnd.GetScreenRect(), wxRect(wnd.GetClientSize())};
    std::vector<const wxWindow*> open(wnd.GetChildren().begin(), wnd.GetChildren().end());
    while (!open.empty()) {
        const wxWindow* pWnd = open.back();
        open.pop_back();
        rects.push_back(pWnd->IsShown() ? pWnd->GetRect() : wxRect());
        rects.push_back(wxRect(pWnd->GetClientSize()));
        open.insert(open.end(), pWnd->GetChildren().begin(), pWnd->GetChildren().end());
    }
    return rects;
}

// Waits until a window is on the screen and it and everything inside it stand still.
inline ::testing::AssertionResult WaitForSettledLayout(const wxWindow& wnd, const std::string& strWhat) {
    if (auto shown = YieldUntil([&] { return wnd.IsShownOnScreen(); }, strWhat + " shown on the screen");
        !shown)
        return shown;
    return YieldUntilSettled([&] { return LayoutOf(wnd); }, strWhat + " laid out");
}
