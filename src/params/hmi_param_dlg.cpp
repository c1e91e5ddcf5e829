// Element parameter dialog: the text display page.
#include "params/hmi_param_dlg.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include "model/hmi_page_model.h"
#include "platform/ui/res_library.h"
#include "res/bitmap_ids.h"
#include "res/string_ids.h"

// Shows the mode of one text display block in a list with its texts, and writes a choice from that
// list into the block's record before loading the block again.
void CHmiParamDlg::OnInitDialog() {
    CBlockParamPageDlg::OnInitDialog();
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeMode(); }, res::IDC_PAGE_MODE);
    BindModePicture([] { return res::IDB_TEXT_DISPLAY; });
}

void CHmiParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    const std::span<const uint8_t> record = Record(m_nIndex);
    if (record.empty())
        return;
    if (auto* pMode = dynamic_cast<wxChoice*>(FindWindow(res::IDC_PAGE_MODE)))
        pMode->SetSelection(HmiModeEntry(record));
    if (auto* pRange = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_PAGE_MODE_RANGE)))
        pRange->SetLabel("(1~2)");
    const unsigned nModeText = HmiModeTextId(HmiMode(record));
    // A text id of 0 means there is no text for this mode, and the description is then given an
    // empty string.
    ShowDescription(res::IDC_PAGE_MODE_TEXT, nModeText ? LoadResString(nModeText) : wxString());
    ShowKindText(res::IDS_HMI_KIND);
    DisableWhileRunning({res::IDC_PAGE_MODE});
    Layout();
}

void CHmiParamDlg::OnSelChangeMode() {
    auto* pMode = dynamic_cast<wxChoice*>(FindWindow(res::IDC_PAGE_MODE));
    const std::span<uint8_t> record = Record(m_nIndex);
    if (!pMode || pMode->GetSelection() == wxNOT_FOUND || record.empty())
        return;
    SetHmiModeEntry(record, pMode->GetSelection());
    // The load makes the description follow the new mode. It sets the list by SetSelection, which
    // sends no choice event, so this handler is not entered again.
    LoadBlock(m_nIndex);
    pMode->SetFocus();
}
