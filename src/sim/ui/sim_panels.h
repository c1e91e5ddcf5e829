// Simulation: the rules every floating panel of the simulation follows. A panel's object lives as
// long as the view; its window exists only while the panel is open, and closing it remembers where
// it stood.
#pragma once

#include <wx/event.h>
#include <wx/toplevel.h>

#include "panel/ui/panel_layout.h"
#include "sim/analog_panel_values.h"

class CRH5LADDERView;

// The slots of CRH5LADDERView::m_panelPlace.
constexpr int PANEL_SLOT_INPUT_SWITCH = 0;
constexpr int PANEL_SLOT_IO = 2;
constexpr int PANEL_SLOT_TWO_VALUE = 3;
constexpr int PANEL_SLOT_ANALOG_IN = 4;
constexpr int PANEL_SLOT_ANALOG_IN_EXT = 5;
constexpr int PANEL_SLOT_AT_VALUE = 6;

// Where a panel opens the first time: its own size, at this point of the screen.
constexpr int PANEL_FIRST_X = 2;
constexpr int PANEL_FIRST_Y = 200;

// The panels a start or monitoring opens while this lives are laid out together as it ends, so that
// none covers another's controls or the main window's bars wherever the display has room for such a
// layout. A panel whose place was remembered before (where the user left it) keeps that place where
// it covers nothing.
class CPanelsOpenedTogether {
public:
    explicit CPanelsOpenedTogether(CRH5LADDERView& view);
    ~CPanelsOpenedTogether();
    CPanelsOpenedTogether(const CPanelsOpenedTogether&) = delete;
    CPanelsOpenedTogether& operator=(const CPanelsOpenedTogether&) = delete;

private:
    CRH5LADDERView& m_view;
    bool m_bRemembered[7] = {};
};

inline bool PanelHasWindow(const wxWindow* pPanel) {
    return pPanel && pPanel->GetHandle();
}

// Stores the panel's place in its slot and destroys the window, when it has one. The
// toolkit deletes a top-level window with its object, so a fresh object, without a window, takes
// its place.
// What a panel keeps from its closed window to the next (nothing, unless a panel says otherwise).
template <typename T>
void CarryPanelState(const T& /*closed*/, T& /*fresh*/) {}

template <typename T>
void ClosePanelWindow(T*& pPanel, PanelPlace& place) {
    if (!PanelHasWindow(pPanel))
        return;
    // The frame's corner and the client area's size: the window manager's frame is not yet known
    // when the panel opens again and would be added to the size each time.
    place.m_rect = wxRect(pPanel->GetPosition(), pPanel->GetClientSize());
    place.m_bValid = true;
    T* pFresh = new T;
    CarryPanelState(*pPanel, *pFresh);
    pPanel->Destroy();
    pPanel = pFresh;
}

// Gives a panel's client area the size of rc and puts the window's corner at rc's. The toolkit keeps
// a top-level window from shrinking when its whole size is set, but follows a new client size.
inline void SetPanelWindowRect(wxTopLevelWindow& panel, const wxRect& rc) {
    panel.Move(rc.GetPosition());
    panel.SetClientSize(rc.GetSize());
}

// The scroll code of a slider's or spin button's event; a spin button's change arrives as the thumb
// position.
inline PanelScroll PanelScrollOf(wxEventType type) {
    if (type == wxEVT_SCROLL_PAGEUP)
        return PanelScroll::PageLeft;
    if (type == wxEVT_SCROLL_PAGEDOWN)
        return PanelScroll::PageRight;
    if (type == wxEVT_SCROLL_THUMBTRACK)
        return PanelScroll::ThumbTrack;
    return PanelScroll::Other;
}

// Binds every scroll event of the four channel controls nFirst..nFirst + 3 of a panel to
// handler(channel, code, position).
template <typename F>
void BindChannelScrolls(wxEvtHandler& panel, int nFirst, F handler) {
    for (const wxEventTypeTag<wxScrollEvent>& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
          wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE,
          wxEVT_SCROLL_CHANGED})
        panel.Bind(
            type,
            // A slider sends scroll events and a spin button spin events of the same types; both
            // carry the position as their int.
            [nFirst, handler](wxCommandEvent& event) {
                handler(event.GetId() - nFirst, PanelScrollOf(event.GetEventType()), event.GetInt());
            },
            nFirst, nFirst + 3);
}

// Closing a panel by its close box or Esc hides it; its command destroys it.
inline void HideOnClose(wxTopLevelWindow& panel) {
    panel.Bind(wxEVT_CLOSE_WINDOW, [&panel](wxCloseEvent& event) {
        if (event.CanVeto())
            panel.Hide();
        else
            event.Skip();
    });
}

// Enter and Esc would close or press something in a dialog; a panel stays as it is.
inline void KeepOpenOnEnterAndEsc(wxTopLevelWindow& panel) {
    panel.Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        const int nKey = event.GetKeyCode();
        if (nKey != WXK_RETURN && nKey != WXK_NUMPAD_ENTER && nKey != WXK_ESCAPE)
            event.Skip();
    });
}
