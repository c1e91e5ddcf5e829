// Analog and arithmetic block pages: the base of the pages whose records hold OperandRef operands (AS,
// MD, MX, and the AR, PI and DR pages). Each operand has three controls: its kind list (item 0 the
// constant, item k OperandKind k + 1), a constant edit (CIntegerEdit, five digits and a minus) and a
// number edit of two hex digits. The base fills the kind lists, sets the masks, shows the operands and
// handles the three controls of each; a page gives its operands' ids and bytes, shows the rest of
// its record and ends its LoadBlock with DisableWhileRunning.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <span>
#include <vector>

#include "model/operand_page_model.h"
#include "params/block_param_page_dlg.h"

class wxChoice;
class wxTextCtrl;

class COperandPageDlg : public CBlockParamPageDlg {
public:
    // The controls of one operand.
    struct OperandIds {
        int nKind;
        int nConstant;
        int nNumber;
    };

    // nFreshConstant is the constant an operand becomes when its kind list chooses item 0.
    COperandPageDlg(int nKind, unsigned nTemplate, BlockTable table, std::vector<OperandIds> operands,
                    int nFreshConstant);

    // The user's edits of operand j's controls, as the controls report them; tests call them directly.
    // A kind list change writes the fresh operand of that kind and loads the block again; a constant
    // outside -32768..32767 puts the stored one back; a number is checked by CheckOperandNumber.
    void OnSelChangeOperandKind(int j);
    void OnChangeOperandConstant(int j);
    void OnChangeOperandNumber(int j);

    wxChoice* Choice(int nId) const;
    wxTextCtrl* Edit(int nId) const;

protected:
    void OnInitDialog() override;
    // The three bytes of operand j of the block shown.
    virtual std::span<uint8_t> Operand(int j) = 0;

    // Puts the operands' views into their controls. The control a form does not use is disabled, or,
    // with bHideUnused, hidden.
    void ShowOperands(std::span<const OperandView> views, bool bHideUnused);
    // A typed element number of operand j, against the kind its list shows (DR past F0 is F0).
    int CheckOperandNumber(int j);
    // A typed contact number (an output, a select input), against the numbers of byLetter; 0 (a
    // refused text) when byLetter names no contact.
    int CheckContactNumber(wxTextCtrl* pEdit, wxString& strPrevious, uint8_t byLetter);
    // Fills a contact list after its first entry (no input) with the letters of the program's series.
    void FillContactList(wxChoice* pList) const;
    // A list's item, or no item when nItem lies beyond it.
    static void SelectItem(wxChoice* pList, int nItem);
    // A text into an edit or a plain text field, without a change notice.
    void SetText(int nId, const wxString& strText);
    void EnableControl(int nId, bool bEnable);

    // Set while the page fills its own controls, whose change notices then write nothing.
    bool m_bLoading = false;

private:
    std::vector<OperandIds> m_operands;
    std::vector<wxString> m_strNumbers;  // each number edit's last accepted text
    int m_nFreshConstant;
};
