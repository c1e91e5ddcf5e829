// Analog and arithmetic block pages: the base of the pages whose records hold OperandRef operands (AS,
// MD, MX, AR, PI and DR). Each operand has three controls: its kind list (item 0 the constant, item k
// OperandKind k + 1), a constant edit and a number edit of two hex digits. Many of these pages also
// have a mode list with its description, contact inputs (a list of letters and a number edit) and a
// marker output (none, M, N and a number edit). A page names its controls and their record offsets;
// the base fills and binds them, shows the inputs and the output, and handles every edit of them. The
// page shows its operands (their views come from its model) and ends its LoadBlock with
// DisableWhileRunning.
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
    // How an operand's constant edit is read.
    enum class ConstantEntry {
        Signed,    // a CIntegerEdit read as a whole number within the operand's range
        Positive,  // a digit mask read as five digits, 0 as 1 (StorePositiveConstant)
        Gain,      // a "##.##" mask of hundredths (EnterGain)
    };
    // The controls of one operand and where it lies in the record.
    struct OperandIds {
        int nKind;
        int nConstant;
        int nNumber;
        int nOffset;
        ConstantRange range = {};
        ConstantEntry entry = ConstantEntry::Signed;
    };
    // A contact input: its list, its number edit and the offset of its ContactRef.
    struct ContactIds {
        int nList;
        int nNumber;
        int nOffset;
    };
    // Everything the base handles on a page; ids of 0 name no control.
    struct PageControls {
        std::vector<OperandIds> operands;
        std::vector<ContactIds> contacts;
        int nModeList = 0;  // the low nibble of byte 1, described in nModeText
        int nModeText = 0;
        int nOutList = 0;  // the marker output, its kind byte at nOutOffset
        int nOutNumber = 0;
        int nOutOffset = -1;
        int nFreshConstant = 0;  // the constant an operand becomes when its kind list chooses item 0
    };

    COperandPageDlg(int nKind, unsigned nTemplate, BlockTable table, PageControls controls);

    // The user's edits, as the controls report them; tests call them directly. A kind list change
    // writes the fresh operand of that kind and loads the block again; a constant outside its range
    // puts the stored one back; a number is checked by CheckOperandNumber, a contact's or the
    // output's by CheckContactNumber.
    void OnSelChangeOperandKind(int j);
    void OnChangeOperandConstant(int j);
    void OnChangeOperandNumber(int j);
    void OnSelChangeMode();
    void OnSelChangeContact(int i);
    void OnChangeContactNumber(int i);
    void OnSelChangeOutput();
    void OnChangeOutputNumber();

    wxChoice* Choice(int nId) const;
    wxTextCtrl* Edit(int nId) const;

protected:
    void OnInitDialog() override;
    // The range of operand j's constants now; a page whose range follows a setting overrides it.
    virtual ConstantRange RangeOf(int j) const;
    // The three bytes of operand j of the block shown.
    std::span<uint8_t> Operand(int j);
    // The operand controls of the page, in operand order.
    const std::vector<OperandIds>& Operands() const { return m_controls.operands; }

    // Puts the operands' views into their controls. The control a form does not use is disabled, or,
    // with bHideUnused, hidden; an operand whose kind the list cannot show leaves both unusable.
    void ShowOperands(std::span<const OperandView> views, bool bHideUnused);
    // Shows the mode with its description, the contact inputs and the marker output of record.
    void ShowModeInputsAndOutput(std::span<const uint8_t> record);
    // Ids of the mode list, the contact inputs and the output, for DisableWhileRunning.
    std::vector<int> ControlIds() const;
    // Disables every control the base handles and nExtra while the view runs.
    void DisableAllWhileRunning(std::initializer_list<int> extra = {});
    // A list's item, or no item when nItem lies beyond it.
    static void SelectItem(wxChoice* pList, int nItem);
    // A text into an edit or a plain text field, without a change notice.
    void SetText(int nId, const wxString& strText);
    void EnableControl(int nId, bool bEnable);

    // Set while the page fills its own controls, whose change notices then write nothing.
    bool m_bLoading = false;

private:
    // A typed number into pEdit, checked by rule; the accepted number, 0 when refused.
    int CheckContactNumber(wxTextCtrl* pEdit, wxString& strPrevious, uint8_t byLetter);
    int CheckOperandNumber(int j);
    void FillContactList(wxChoice* pList) const;

    PageControls m_controls;
    std::vector<wxString> m_strNumbers;         // each operand number edit's last accepted text
    std::vector<wxString> m_strConstants;       // each positive constant edit's last accepted text
    std::vector<wxString> m_strContactNumbers;  // each contact number edit's last accepted text
    wxString m_strOutNumber;
};
