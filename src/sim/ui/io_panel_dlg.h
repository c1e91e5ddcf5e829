// Simulation: the I/O status and force panel. It shows the inputs I, X and Z and a page of 16 M and
// N markers each as buttons with their state's picture, and flips a state when its button is
// clicked: the simulated state while simulating, the relay's (forced) while monitoring.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <utility>

#include "params/controls/hover_button.h"

class CRH5LADDERView;
class wxChoice;

// A button of the panel: the state picture centred, the element's name beneath it.
class CIOStateButton : public CHoverButton {
public:
    void SetState(const wxBitmap& bmp, bool bOn);
    bool IsOn() const { return m_bOn; }
    void DrawItem(wxDC& dc, const wxRect& rc) override;

private:
    wxBitmap m_bmp;
    bool m_bOn = false;
};

class CIOPanelDlg : public wxDialog {
public:
    static constexpr int BUTTONS_I = 12, BUTTONS_X = 12, BUTTONS_Z = 4, BUTTONS_PAGE = 16;

    CIOPanelDlg() = default;
    // Makes the window from template 555 with the view as parent and initialises it; the window stays
    // hidden. False when the template is missing.
    bool Create(wxWindow* pParent);
    // Every button, the states of its element; nothing while the window does not exist.
    void UpdateFromView(CRH5LADDERView* pView);
    // The click on the button of control id nId: flips its element's state as the mode allows and
    // brings the ladder view's cells up to date. An id of no button does nothing.
    void OnButton(int nId);
    // The page lists' changes: the row's first button is hidden on page 0 (M00 and N00 do not exist).
    void OnMPageChange();
    void OnNPageChange();

    // The input buttons that can be clicked on a model (ModelCode), I01 first.
    static int EnabledInputs(int nModelCode, bool (&enabled)[BUTTONS_I]);

    CRH5LADDERView* m_pView = nullptr;  // set before the window is made
    int m_nMPage = 0;
    int m_nNPage = 0;
    CIOStateButton* m_btnI[BUTTONS_I] = {};
    CIOStateButton* m_btnX[BUTTONS_X] = {};
    CIOStateButton* m_btnZ[BUTTONS_Z] = {};
    CIOStateButton* m_btnM[BUTTONS_PAGE] = {};
    CIOStateButton* m_btnN[BUTTONS_PAGE] = {};
    wxChoice* m_cmbMPage = nullptr;
    wxChoice* m_cmbNPage = nullptr;

private:
    bool OnInitDialog();
    int* StateOf(int nId);
    void Flip(int nId, int* pState);
    std::pair<char, int> ElementOf(int nId, const int* pState) const;
    void ForceOnRelay(int nId, int* pState);
    wxBitmap m_bmpOn, m_bmpOff;
};
