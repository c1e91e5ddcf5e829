// Test support: waiting, under the virtual X server, until the windows shown are on the screen and
// drawn, by the toolkit's own frame counters: a bounded wait for that state, never a count of yields.
#pragma once

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace toolkit_wait {

// A function of the toolkit that the program links already, looked up by name (the tests are built
// without the toolkit's headers).
template <typename Fn>
Fn Lookup(const char* pszName) {
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, pszName));
}

struct Calls {
    using Widget = void*;
    int (*pWidgetMapped)(Widget) = Lookup<int (*)(Widget)>("gtk_widget_get_mapped");
    void* (*pFrameClock)(Widget) = Lookup<void* (*)(Widget)>("gtk_widget_get_frame_clock");
    int64_t (*pFrameCounter)(void*) = Lookup<int64_t (*)(void*)>("gdk_frame_clock_get_frame_counter");
    void (*pRequestPhase)(void*, int) = Lookup<void (*)(void*, int)>("gdk_frame_clock_request_phase");
    int (*pEventsPending)() = Lookup<int (*)()>("gtk_events_pending");
    void* (*pDisplay)() = Lookup<void* (*)()>("gdk_display_get_default");
    void (*pSync)(void*) = Lookup<void (*)(void*)>("gdk_display_sync");

    static const Calls& Get() {
        static const Calls s_calls;
        return s_calls;
    }
    bool Loaded() const {
        return pWidgetMapped && pFrameClock && pFrameCounter && pRequestPhase && pEventsPending && pDisplay &&
               pSync;
    }
    // Every event the window system has made so far is read, and none waits to be handled.
    bool Idle() const {
        pSync(pDisplay());
        return !pEventsPending() && !wxTheApp->HasPendingEvents();
    }
};

constexpr int FRAME_CLOCK_PHASE_PAINT = 1 << 4;

// Handles the toolkit's events until done() holds, for at most a few seconds; false when it never held.
// Each round waits for the next event (or a short moment without one), so nothing is slept through.
// Outside a dialog's loop a test runs without one, so it makes its own.
inline bool WaitFor(const std::function<bool()>& done) {
    std::unique_ptr<wxGUIEventLoop> pOwnLoop;
    std::unique_ptr<wxEventLoopActivator> pActivator;
    if (!wxEventLoopBase::GetActive()) {
        pOwnLoop = std::make_unique<wxGUIEventLoop>();
        pActivator = std::make_unique<wxEventLoopActivator>(pOwnLoop.get());
    }
    wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > tEnd)
            return false;
        pLoop->DispatchTimeout(10);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    return true;
}

// Waits until every window shown is on the screen and has been drawn once more since the wait began
// (its layout runs with that drawing), and the toolkit has nothing left to handle.
inline bool WaitUntilDrawn() {
    const Calls& gtk = Calls::Get();
    if (!gtk.Loaded())
        return false;
    struct Mark {
        wxWeakRef<wxWindow> pWindow;
        int64_t nFrame;
    };
    std::vector<Mark> marks;
    for (wxWindow* pWindow : wxTopLevelWindows)
        if (pWindow->IsShown())
            marks.push_back({pWindow, -1});
    return WaitFor([&] {
        bool bDrawn = true;
        for (Mark& mark : marks) {
            if (!mark.pWindow || !mark.pWindow->IsShown())
                continue;
            void* pClock = gtk.pWidgetMapped(mark.pWindow->GetHandle())
                               ? gtk.pFrameClock(mark.pWindow->GetHandle())
                               : nullptr;
            if (!pClock) {
                bDrawn = false;
                continue;
            }
            if (mark.nFrame < 0 || gtk.pFrameCounter(pClock) <= mark.nFrame) {
                if (mark.nFrame < 0)
                    mark.nFrame = gtk.pFrameCounter(pClock);
                gtk.pRequestPhase(pClock, FRAME_CLOCK_PHASE_PAINT);
                bDrawn = false;
            }
        }
        return bDrawn && gtk.Idle();
    });
}

}  // namespace toolkit_wait
