// Test support: the user presses a button of a dialog, as the button hands its click to the dialog.
#pragma once

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/window.h>

inline void PressDialogButton(wxWindow& dlg, int nId) {
    wxWindow* pButton = dlg.FindWindow(nId);
    ASSERT_NE(pButton, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, nId);
    event.SetEventObject(pButton);
    pButton->ProcessWindowEvent(event);
}
