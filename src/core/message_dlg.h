// Application core: the program's one-button message window, which draws its text in a fixed-pitch
// font and sizes itself to it, and the geometry and font that it shares with the question window.
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <initializer_list>

class wxDC;

// The 9-point fixed-pitch face of the message windows: "Courier New" where the system has it, else
// the metric-compatible "Liberation Mono", else the system's own fixed-pitch face.
wxFont CreateMessageFont();

// The multi-line extent of strText in font; every line counts, an empty text is one line high.
wxSize MeasureMessageText(const wxString& strText, const wxFont& font);

// A message window's template fitted around its text, in client coordinates.
struct MessageFit {
    wxSize sizeClient;  // never narrower or lower than the template
    wxRect rcText;      // where the text is drawn
    int nWider = 0;     // how much the window grew to the right
    int nTaller = 0;    // how much it grew downwards
};

// Fits a template of client size sizeTemplate, whose button row starts at nButtonTop, to a text of
// sizeText drawn at (nTextLeft, 10): the window is at least nTextLeft wider than the text on either side,
// and grows downwards until the text ends 20 pixels above the button row.
MessageFit FitMessageToText(wxSize sizeTemplate, int nButtonTop, wxSize sizeText, int nTextLeft);

// Draws strText top-left aligned into rcText on colBack, the window's face colour: on this platform the
// system's button-face colour differs slightly from a dialog's face and would show as a band.
void PaintMessageText(wxDC& dc, const wxRect& rcText, const wxString& strText, const wxFont& font,
                      const wxColour& colBack);

// The window of both message windows: a template of the resource library with its text drawn in the
// message font. The derived window fits the template to the text.
class CMessageWindowBase : public wxDialog {
public:
    const wxRect& GetTextRect() const { return m_rcText; }
    const wxString& GetText() const { return m_strText; }
    // The window's painting: the text on the window's face, into any device context.
    void PaintText(wxDC& dc) const;

protected:
    // Loads template nTemplate, takes strText and lets each of the buttons close the window with its
    // id; Escape and the close box count as IDC_MSG_CANCEL. False when the template cannot be loaded.
    bool LoadTemplate(wxWindow* pParent, unsigned nTemplate, const wxString& strText,
                      std::initializer_list<int> buttons);

    wxString m_strText;
    wxFont m_font;
    wxRect m_rcText;

private:
    void OnPaint(wxPaintEvent& event);
    void OnButton(wxCommandEvent& event);
};

// The shared instance is built before the application object exists and destroyed after it is gone,
// so this class holds only strings: the window is built and destroyed inside each DoModal. A wxDialog
// instead would outlive the window system, and one that was ever created would be deleted by the
// application's clean-up of top-level windows while still a static object.
class CMessageDlg {
public:
    // The window itself, alive only while DoModal runs (tests create it directly).
    class CWindow : public CMessageWindowBase {
    public:
        CWindow() = default;
        // Loads template 158 and fits it to strText, as the window does on opening; a non-empty
        // strCaption replaces the template's caption. False when the template cannot be loaded.
        bool Create(wxWindow* pParent, const wxString& strText, const wxString& strCaption);

    private:
        void FitToText();
    };

    // Shows m_strText modally (with m_strCaption as the title when set). Returns the id of the
    // button that closed the window, or -1 when the window could not be created.
    int DoModal(wxWindow* pParent = nullptr);

    wxString m_strText;
    wxString m_strCaption;  // empty: the template's caption stays
};

// The shared message window of the device commands, the front-panel menu and the compare.
extern CMessageDlg g_dlgMessage;

// Asks the question of string nQuestionId with Yes and No under the application's name; true for Yes.
bool AskYesNo(wxWindow* pParent, unsigned nQuestionId);
