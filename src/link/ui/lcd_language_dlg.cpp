// Device link: the LCD language dialog.
#include "link/ui/lcd_language_dlg.h"

#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/xrc/xmlres.h>

#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "link/device_settings_rules.h"
#include "link/device_settings_send.h"
#include "res/dialog_ids.h"

// Lets the user pick the relay's display language through a radio group and an extension list.
// Create turns the view's stored language into two control indexes, and Apply turns them back,
// stores them in the view and sends them when online. The view pointer must be valid throughout,
// as it is used unchecked.
bool CLcdLanguageDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_LCD_LANGUAGE)))
        return false;
    // The Transfer methods use both controls without a null test, so a template lacking either is
    // refused here.
    if (!ChoiceBox() || !ExtList())
        return false;
    m_nChoice = LcdChoiceOfLanguage(m_pView->m_nLcdLanguage);
    m_nExtChoice = LcdExtChoiceOfLanguage(m_pView->m_nLcdLanguage, m_pView->m_nLcdLanguageExt);
    TransferDataToWindow();
    // With the event not skipped, the standard OK handling cannot close the dialog, and a failed
    // Apply leaves it open.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (Apply())
                EndModal(wxID_OK);
        },
        wxID_OK);
    return true;
}

int CLcdLanguageDlg::DoModal(wxWindow* pParent) {
    if (!Create(pParent))
        return wxID_CANCEL;
    return ShowModal();
}

wxRadioBox* CLcdLanguageDlg::ChoiceBox() const {
    return dynamic_cast<wxRadioBox*>(FindWindow(res::IDC_LCD_LANGUAGE_CHOICE));
}

wxChoice* CLcdLanguageDlg::ExtList() const {
    return dynamic_cast<wxChoice*>(FindWindow(res::IDC_LCD_LANGUAGE_EXT));
}

bool CLcdLanguageDlg::TransferDataToWindow() {
    ChoiceBox()->SetSelection(m_nChoice >= 0 && m_nChoice < int(ChoiceBox()->GetCount()) ? m_nChoice : 0);
    // A stored index the list does not hold selects nothing.
    ExtList()->SetSelection(m_nExtChoice >= 0 && m_nExtChoice < int(ExtList()->GetCount()) ? m_nExtChoice
                                                                                           : wxNOT_FOUND);
    return true;
}

bool CLcdLanguageDlg::TransferDataFromWindow() {
    m_nChoice = ChoiceBox()->GetSelection();
    // No selection leaves m_nExtChoice as it was. With five entries and an index of 9, the list
    // shows nothing and OK keeps the 9.
    const int nExt = ExtList()->GetSelection();
    if (nExt != wxNOT_FOUND)
        m_nExtChoice = nExt;
    return true;
}

bool CLcdLanguageDlg::Apply() {
    TransferDataFromWindow();
    CRH5LADDERView& view = *m_pView;
    const int nLanguage = LcdLanguageOfChoice(m_nChoice, m_nExtChoice);
    // Compared before the view is overwritten, or no change would ever be seen.
    const bool bChanged = nLanguage != view.m_nLcdLanguage || m_nExtChoice != view.m_nLcdLanguageExt;
    view.m_nLcdLanguage = nLanguage;
    view.m_nLcdLanguageExt = m_nExtChoice;
    view.BuildCharsetTable();
    if (bChanged && view.GetProgramDoc())
        view.GetProgramDoc()->Modify(true);
    // Offline, storing is all there is to do, so OK succeeds.
    if (!view.m_bOnline)
        return true;
    const SettingsTarget target{view.m_fFirmwareVersion, std::atof(view.m_strFirmware.c_str()),
                                view.m_strDeviceBrand == "YOR"};
    // Sent even when bChanged is false: after a failed exchange the view already holds the new
    // language, and another OK must still reach the relay.
    return SendLcdLanguage(m_nChoice, m_nExtChoice, target);
}
