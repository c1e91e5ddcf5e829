// Test support: sending a command to a frame as a menu or a tool bar does, reading the state its
// update handlers give it, and clicking a drawn button.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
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

// A click of the left button in the middle of a button drawn by the program, as the window system
// hands it to the button. (The tests share one screen, so the pointer itself is left alone.)
inline void ClickButton(wxWindow* pButton) {
    ASSERT_NE(pButton, nullptr);
    const wxPoint ptMiddle(pButton->GetClientSize().x / 2, pButton->GetClientSize().y / 2);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(ptMiddle);
        event.SetEventObject(pButton);
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        pButton->GetEventHandler()->ProcessEvent(event);
    }
    wxYield();
}
