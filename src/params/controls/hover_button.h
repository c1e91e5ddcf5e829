// Element parameter dialog: the push button that draws itself, with a raised or pressed border, its
// caption centred, a focus rectangle and, in the flat mode, a hover state that follows the pointer.
#pragma once

#include <wx/colour.h>
#include <wx/control.h>

class wxDC;
class wxTopLevelWindow;

// The button is a window of its own rather than a native button, so it looks the same on every
// platform and can be drawn into any device context. A click reaches the parent as the ordinary
// button event (wxEVT_BUTTON with the button's id); a double click counts as two clicks.
//
// A dialog template's button becomes one by Attach; a new button is made with Create. The simulation
// panels switch the flat mode off, so their buttons keep their full border and focus rectangle.
class CHoverButton : public wxControl {
public:
    CHoverButton();
    ~CHoverButton() override;
    CHoverButton(const CHoverButton&) = delete;
    CHoverButton& operator=(const CHoverButton&) = delete;

    bool Create(wxWindow* pParent, wxWindowID nId, const wxString& strLabel,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    // Takes the place of a template's control: its parent, id, caption, rectangle, place in the tab
    // order and in its sizer, and the default-button role when the dialog gave it that. A check box or
    // toggle button template keeps its caption still while pressed. The template is destroyed; false,
    // nothing changed, when this button already has a window or the template has no parent.
    bool Attach(wxControl* pTemplate);

    // The flat mode (on for a new button): the pointer is tracked and the hovered state shown. With
    // bRepaint the button is drawn again at once. Both setters return 0.
    int SetFlat(bool bFlat, bool bRepaint = true);
    // Back to the system's button face and text colours for all three states.
    int SetDefaultColors(bool bRepaint = true);
    bool IsFlat() const { return m_bFlat; }
    // The checked state, drawn sunken as if held down; panels use it as a lamp. Returns 0.
    int SetCheck(bool bChecked, bool bRepaint = true);
    bool GetCheck() const { return m_bChecked; }
    bool IsMouseOver() const { return m_bMouseOver; }
    // The default button of its dialog: Enter clicks it unless another button has the focus. The role
    // is the dialog's, so it follows when the dialog makes another control its default.
    bool IsDefault() const;
    void SetDefault();

    // Disabling the focused button hands the focus to the next control first, and ends the hover.
    bool Enable(bool bEnable = true) override;
    bool AcceptsFocus() const override { return IsEnabled(); }

    // Draws the button in its present state into dc over rc, the button's client rectangle: the
    // background, the border, the caption and, with the focus and the flat mode off, the focus
    // rectangle 3 pixels inside the edge.
    virtual void DrawItem(wxDC& dc, const wxRect& rc);

protected:
    wxSize DoGetBestClientSize() const override;
    // Fills rc with the background of the present state.
    virtual void DrawBackground(wxDC& dc, const wxRect& rc);

private:
    void CancelHover();
    void Click();
    void BindEvents();
    void OnPaint(wxPaintEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnDialogEnter(wxKeyEvent& event);

    bool m_bFlat = true;
    bool m_bMouseOver = false;
    bool m_bPressed = false;   // drawn pressed: the left button or Space is down on it
    bool m_bTracking = false;  // the left button went down on it and has not come up
    bool m_bFocused = false;
    bool m_bCheckBox = false;
    bool m_bChecked = false;
    // The background and text colours of the hovered or pressed state, the normal state and the
    // focused state.
    wxColour m_colHoverBack, m_colHoverText;
    wxColour m_colNormalBack, m_colNormalText;
    wxColour m_colFocusBack, m_colFocusText;
    wxTopLevelWindow* m_pTopLevel = nullptr;  // whose activation and Enter key the button follows
};
