// Element parameter dialog: the validating edit control. A single-line text control whose keystrokes,
// Delete, paste, cut and set texts go through the window-free edit model, which keeps the text in its
// shape; the control only shows what the model leaves. Refused keys are swallowed without a sound.
#pragma once

#include <wx/string.h>
#include <wx/textctrl.h>

#include <memory>

#include "model/valid_edit_model.h"

class CValidEdit : public wxTextCtrl {
public:
    // The edit's rules; the window is made by Create or by a dialog template naming the class.
    explicit CValidEdit(ValidEditKind kind, int nWholeDigits = 9, int nDecimalPlaces = 0);
    CValidEdit(wxWindow* pParent, wxWindowID nId, ValidEditKind kind, int nWholeDigits = 9,
               int nDecimalPlaces = 0);

    // Sets the text with the class's handling of a set text, then shows its valid form.
    void SetText(const wxString& strText);
    // Shows the valid form of the current text when it differs.
    void Redisplay();
    wxString GetValidText();
    // The mask: a digit mask for the mask edits, a number shape for the number edits, and for the
    // multi-mask edit the choice of free text, number or mask. The text is validated at once.
    void SetMask(const wxString& strMask);
    wxString GetMask() const;

    CValidEditModel& Model() { return *m_pModel; }

    // What the user does, as the control's events deliver it; tests call them directly.
    void TypeChar(wxUniChar c);
    void PressDelete();
    void PasteText(const wxString& strClip);
    // Cuts the selection to the clipboard; the Delete rule decides what goes from the text.
    void CutSelection();

protected:
    // Every setting of the text, the plain one included, passes the class's check.
    void DoSetValue(const wxString& strValue, int nFlags) override;

private:
    void BindEvents();
    // Takes the control's text and selection into the model, and shows the model's afterwards.
    void Sync();
    void ShowModelText(const EditString& strBefore);
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnPaste(wxClipboardTextEvent& event);
    void OnCut(wxClipboardTextEvent& event);

    std::unique_ptr<CValidEditModel> m_pModel;
    bool m_bWriting = false;  // the control's own writing of the model's text
};

// Text helpers of every dialog. The text of a window; its text set plainly (a validating edit still
// applies its own check of a set text); and the window text read as a whole number (0 for no number).
wxString GetWndText(const wxWindow* pWnd);
void SetWndText(wxWindow* pWnd, const wxString& strText);
long GetWndLong(const wxWindow* pWnd);

// Between the control's text and the model's.
EditString ToEditString(const wxString& str);
wxString FromEditString(const EditString& str);
