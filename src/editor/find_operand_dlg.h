// Ladder editor: the replace-operand window. It finds an operand (a contact or coil element such as T01,
// q05 or AS01) in the program lines and puts another in its place, one occurrence at a time after a
// question each, or all of them after one question. A replacement is an edit like any other: the program
// is marked modified, the usage strip and the text-screen fields follow, and an undo step is stored.
// Modeless: the view holds it from its construction and only hides it once its window exists.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <string>

#include "model/operand_replace.h"

class CRH5LADDERView;
class CRH5LADDERDoc;
class wxTextCtrl;

class CFindOperandDlg : public wxDialog {
public:
    CFindOperandDlg() = default;

    // Builds the window from template 218; false when the resource library lacks it.
    bool Create(wxWindow* pParent);
    // The view whose program is edited; set each time the window is shown.
    void SetView(CRH5LADDERView* pView);
    // Takes the document of the view, whose model decides which kinds are available.
    bool OnInitDialog();

    // Normalises an operand text in place for the program's model and series: 0 valid, 1 a kind the model
    // lacks, 2 not valid (see the model's NormalizeOperand).
    int NormalizeOperand(std::string& strText) const;
    static bool IsHexDigit(char c);
    // Finds the next occurrence of a normalised operand from the cursor in the chosen direction; on
    // success the cell becomes the cursor, scrolls into view and is remembered as the found position.
    bool FindNext(const std::string& strOperand);

    // Replace: the next occurrence, after a question. Replace All: every occurrence the direction
    // reaches, after one question.
    void OnOK();
    void OnReplaceAll();
    void OnCancel();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    wxTextCtrl* SearchEdit() const;
    wxTextCtrl* ReplacementEdit() const;

    CRH5LADDERView* m_pView = nullptr;
    CRH5LADDERDoc* m_pDoc = nullptr;
    wxString m_strSearch;       // edit 1170, at most 4 characters
    wxString m_strReplacement;  // edit 1171, at most 4 characters
    int m_nDirection = 1;       // 0 up, 1 down, 2 down and on from the top
    int m_nFoundPos = -1;       // byte index in m_lines of the letter of the cell found last; -1 none

private:
    // Normalises both texts, the search text first; false, after telling why, when one is refused.
    bool PrepareTexts(std::string& strSearch, std::string& strReplacement);
    bool CheckOperand(const wxString& strTyped, std::string& strOperand);
    void ShowNotFound();
    // Tells why the found cell kept its operand.
    int ShowRefusal(ReplaceOutcome outcome, const std::string& strSearch, const std::string& strReplacement);
};
