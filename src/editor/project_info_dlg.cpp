// Ladder editor: the title block dialog and the slot texts.
#include "editor/project_info_dlg.h"

#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstring>

#include "editor/ladder_paint_kit.h"
#include "res/dialog_ids.h"

wxString TitleSlotText(const TitleBlock& title, int nSlot) {
    return PaintTextFromBytes(title.Slot(nSlot), size_t(TitleBlock::SLOT_BYTES[size_t(nSlot)]));
}

void SetTitleSlotText(TitleBlock& title, int nSlot, const wxString& strText) {
    const size_t nSize = size_t(TitleBlock::SLOT_BYTES[size_t(nSlot)]);
    uint8_t* pSlot = title.Slot(nSlot);
    // Clearing the whole slot removes the old text and leaves the terminating zero, as at most
    // nSize - 1 bytes are copied below.
    std::memset(pSlot, 0, nSize);
    // A text of more bytes than the slot holds loses whole characters from its end, never half of one.
    wxString str = strText.Left(nSize - 1);
    wxScopedCharBuffer utf8 = str.utf8_str();
    // The limit is in bytes, so the text is encoded again after each character removed. In a slot
    // of 8 bytes, five two-byte characters (10 bytes) shrink to three (6 bytes), and the last two
    // bytes stay zero.
    while (!str.empty() && utf8.length() > nSize - 1) {
        str.RemoveLast();
        utf8 = str.utf8_str();
    }
    std::memcpy(pSlot, utf8.data(), std::min(utf8.length(), nSize - 1));
}

bool CProjectInfoDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_PROJECT_INFO)))
        return false;
    for (int k = 0; k < 8; ++k) {
        wxTextCtrl* pEdit = SlotControl(k);
        if (!pEdit)
            return false;
        // This limit counts characters, so a text with multi-byte characters can still be too long
        // for its slot; SetTitleSlotText cuts it by bytes.
        pEdit->SetMaxLength(unsigned(TitleBlock::SLOT_BYTES[size_t(k)] - 1));
    }
    if (!SheetControl())
        return false;
    SheetControl()->ChangeValue("  /");
    return true;
}

int CProjectInfoDlg::DoModal(wxWindow* pParent) {
    if (!Create(pParent))
        return wxID_CANCEL;
    // OK and Cancel are left to wxDialog: its OK handling calls TransferDataFromWindow before
    // closing, while Cancel closes without it, so m_title keeps its old texts.
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

wxTextCtrl* CProjectInfoDlg::SlotControl(int k) const {
    // The range test comes before the id table is indexed.
    return k >= 0 && k < 8 ? dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_TITLE_SLOTS[k])) : nullptr;
}

wxTextCtrl* CProjectInfoDlg::SheetControl() const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_TITLE_SHEET));
}

bool CProjectInfoDlg::TransferDataToWindow() {
    for (int k = 0; k < 8; ++k)
        SlotControl(k)->ChangeValue(TitleSlotText(m_title, k));
    return true;
}

bool CProjectInfoDlg::TransferDataFromWindow() {
    for (int k = 0; k < 8; ++k)
        SetTitleSlotText(m_title, k, SlotControl(k)->GetValue());
    return true;
}
