// Element parameter dialog: what every page of the dialog shares. A page is a panel built from its
// own template the first time its kind is shown, hosted under the dialog's tab of that kind.
//
// How a page is written (see CBlockParamPageDlg for the pages with a table):
// - Derive from CBlockParamPageDlg (or from this class for a page without a table) and give the
//   constructor the page's kind and template id. Put the page's own controls into its template; the
//   number list 1013 (a read-only wxOwnerDrawnComboBox) is the base's.
// - OnInitDialog runs once after the window was built: fill lists, set the masks of the validating
//   edits. By default the number list is filled with the kind's numbers ("%.2X"); a page whose
//   template supplies its entries returns false from FillsNumberList.
// - LoadBlock(index) shows block index (0-based): call the base's first, which stores m_nIndex and
//   selects the number, then fill the page's controls from its record, and end with DisableWhileRunning
//   so the page only shows values while the view monitors or simulates.
// - Every edit of a control is written into the page's working copy at once; the dialog reads the
//   page (m_nIndex, the table, the coil pages' mode) when OK is pressed. Enter and Escape anywhere in a
//   page are the dialog's OK and Cancel; a page never closes itself.
// - Hex typing into the number list (two keys for a two-digit number) is the base's.
// - The kind's description (1211) and a mode's (1020) go through ShowKindText and ShowDescription,
//   which wrap them to the label and let the dialog grow when the text needs more room.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

#include <functional>
#include <initializer_list>

#include "params/number_list_typing.h"

class CRH5LADDERView;
class wxOwnerDrawnComboBox;
class wxStaticText;
class wxKeyEvent;
class wxTextCtrl;
struct HexFieldResult;

// Sent upwards by a page whose texts need more room than it has; the element dialog grows to fit.
wxDECLARE_EVENT(EVT_PAGE_GROWN, wxCommandEvent);

class CElementPageDlg : public wxPanel {
public:
    CElementPageDlg(int nKind, unsigned nTemplate) : m_nKind(nKind), m_nTemplate(nTemplate) {}

    int Kind() const { return m_nKind; }
    unsigned TemplateId() const { return m_nTemplate; }

    // Builds the window from the page's template as a child of pParent, binds the number list and
    // runs OnInitDialog. False when the resource library lacks the template.
    bool CreatePage(wxWindow* pParent);
    bool HasWindow() const { return GetHandle() != nullptr; }

    // Shows block nIndex: stores it and selects it in the number list.
    virtual void LoadBlock(int nIndex);
    // The id of the control that takes the focus when the page is shown.
    virtual int FocusControlId() const;
    // The number list's selection changed (by the user or by typed digits).
    virtual void OnSelChangeNumber();

    wxOwnerDrawnComboBox* NumberList() const;
    // The hex typing of the number list, for a key pressed while it has the focus; false when the key
    // goes on to the list.
    bool OnNumberListKey(int nKey) { return m_typing.OnKey(nKey); }

    // True while the view monitors or simulates: the page only shows values then.
    bool IsViewRunning() const;
    bool IsLimit200() const;

    CRH5LADDERView* m_pView = nullptr;  // set by the dialog before the page is built
    int m_nIndex = -1;                  // the block shown, 0-based; -1 before the first load
    int m_nFirstKey = 0;                // the key typed while the number list was closed; 0 none

protected:
    // After the window was built: the base fills the number list unless the template does.
    virtual void OnInitDialog();
    virtual bool FillsNumberList() const { return true; }
    // Enter is about to confirm the dialog while pFocus has the focus: a page that stores a field only
    // when the field loses the focus stores it now, as leaving the field would have.
    virtual void BeforeConfirm(wxWindow* /*pFocus*/) {}
    // Disables the number list and the given controls while the view is running.
    void DisableWhileRunning(std::initializer_list<int> controls);
    // Label 1211: the kind's description, in every edition but one whose brand code is "HUV".
    void ShowKindText(unsigned nStringId);
    // Puts strText into the description label nId (the kind's 1211, a mode's 1020), wrapped to the
    // label's width, and asks for more room when the wrapped text is taller or wider than the label.
    void ShowDescription(int nId, const wxString& strText);
    // The width a description label wraps at: its template width, or one that grows with the font.
    static int DescriptionWidth(const wxStaticText& label);
    // Draws the picture that nBitmapId names at each paint into frame 1218 (filling it), and redraws it.
    void BindModePicture(std::function<int()> nBitmapId);
    void RefreshModePicture();
    // Checks the changed text of a two-hex-digit number edit against 1..nMax (bClamp: a larger number
    // is taken as nMax), puts strPrevious back when the text is refused and keeps the accepted text in
    // it. The accepted number, or 0 when refused.
    static int CheckHexEdit(wxTextCtrl* pEdit, wxString& strPrevious, int nMax, bool bClamp = false);
    // The same for a text the caller checked by a rule of its own: the edit takes the rule's verdict.
    static int TakeHexResult(wxTextCtrl* pEdit, wxString& strPrevious, const HexFieldResult& result);

private:
    void BindNumberList();
    void OnCharHook(wxKeyEvent& event);

    int m_nKind;
    unsigned m_nTemplate;
    CNumberListTyping m_typing{m_nFirstKey};
};
