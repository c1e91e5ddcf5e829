// Test support: sending a command to a frame as a menu or a tool bar does, and reading the state
// its update handlers give it.
#pragma once

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/window.h>

inline void SendCommand(wxWindow* pFrame, int nId) {
    wxCommandEvent event(wxEVT_MENU, nId);
    event.SetEventObject(pFrame);
    pFrame->ProcessWindowEvent(event);
}

// The check mark of a command as the frame's bars and menus see it; fails when it is disabled.
inline bool CommandChecked(wxWindow* pFrame, int nId) {
    wxUpdateUIEvent event(nId);
    event.SetEventObject(pFrame);
    pFrame->ProcessWindowEvent(event);
    EXPECT_TRUE(event.GetEnabled()) << "command " << nId;
    return event.GetChecked();
}
