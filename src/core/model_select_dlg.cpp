// Application core: the model selection dialog, its lists and the questions before a model change
// while the program is monitored or simulated.
#include "core/model_select_dlg.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "core/message_dlg.h"
#include "core/model_catalogue.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

namespace {

// The highest index taken from the expansion list, both for the address range shown and for the
// value handed back.
constexpr int EXPANSION_MAX_MODULES = 3;
constexpr int EXPANSION_IO_PER_MODULE = 4;
constexpr const char* EXPANSION_RANGE_FORMAT = "X:%.2X-%.2X\r\nY:%.2X-%.2X";

// Selects n in a list, or nFallback when n names no entry; an out-of-range selection would be an
// assertion of the class library, and an index from a file may be anything.
template <class List>
void SelectIn(List* pList, int n, int nFallback) {
    // The test for n >= 0 comes before the unsigned comparison. A fallback of wxNOT_FOUND is
    // negative and so fails its own test, which leaves the list without a selection.
    if (n >= 0 && unsigned(n) < pList->GetCount())
        pList->SetSelection(n);
    else if (nFallback >= 0 && unsigned(nFallback) < pList->GetCount())
        pList->SetSelection(nFallback);
    else
        pList->SetSelection(wxNOT_FOUND);
}

}  // namespace

// The directory is read only when the dialog initialises, so a caller can still replace it before
// DoModal.
CModelSelectDlg::CModelSelectDlg() : m_strCatalogueDir(g_strAppDir) {}

bool CModelSelectDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_MODEL_SELECT)))
        return false;
    // The handlers use these three lists without a null check, so a template lacking one of them,
    // or holding another kind of control under its id, is refused here.
    if (!ModelList() || !ExpansionList() || !SeriesList())
        return false;
    // ShowModal raises this event, so the lists are filled after the caller has set the
    // in-members. The handler does not call Skip, which keeps wxDialog's default handling from
    // running as well.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
    Bind(
        wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChangeModel(); }, res::IDC_MODEL_LIST);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeExpansion(); }, res::IDC_MODEL_EXPANSION);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeSeries(); }, res::IDC_MODEL_SERIES);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    // An empty catalogue leaves nothing to choose, so OK stays grey until a model is selected.
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) { event.Enable(ModelList()->GetSelection() != wxNOT_FOUND); },
        wxID_OK);
    return true;
}

// A window that cannot be built gives the same result as a cancelled one, so callers need to test
// only for wxID_OK.
int CModelSelectDlg::DoModal(wxWindow* pParent) {
    if (!Create(pParent))
        return wxID_CANCEL;
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

wxListBox* CModelSelectDlg::ModelList() const {
    return dynamic_cast<wxListBox*>(FindWindow(res::IDC_MODEL_LIST));
}

wxChoice* CModelSelectDlg::ExpansionList() const {
    return dynamic_cast<wxChoice*>(FindWindow(res::IDC_MODEL_EXPANSION));
}

wxChoice* CModelSelectDlg::SeriesList() const {
    return dynamic_cast<wxChoice*>(FindWindow(res::IDC_MODEL_SERIES));
}

void CModelSelectDlg::OnInitDialog() {
    SelectIn(ExpansionList(), m_nExpansion, 0);
    SelectIn(SeriesList(), m_nSeries, MODEL_SERIES_300);
    ModelList()->Clear();
    m_strModelTexts.clear();

    CMessageDlg dlgMessage;
    ModelCatalogue catalogue;
    // Without a catalogue the model list stays empty, and that keeps OK grey.
    if (!ReadModelCatalogue(m_strCatalogueDir, m_nSeries, catalogue, dlgMessage))
        return;
    // Only the texts are moved out; the models are still needed for the names below. A row of the
    // list, its text and the catalogue index share one number.
    m_strModelTexts = std::move(catalogue.m_texts);
    for (const CModelInfo& model : catalogue.m_models)
        ModelList()->Append(model.m_strName);

    // There is no fallback row here: an index outside the catalogue leaves nothing selected
    // instead of quietly picking another model.
    SelectIn(ModelList(), m_nModel, wxNOT_FOUND);
    // Selecting a row from code sends no event, so the handler is called directly to fill in the
    // name and the text.
    OnSelChangeModel();
    auto* pPicture = dynamic_cast<wxStaticBitmap*>(FindWindow(res::IDC_MODEL_PICTURE));
    auto* pCopy = dynamic_cast<wxStaticBitmap*>(FindWindow(res::IDC_MODEL_PICTURE_COPY));
    if (pPicture && pCopy) {
        if (!pPicture->GetBitmap().IsOk())
            pPicture->SetBitmap(LoadResBitmap(res::IDR_MAINFRAME));
        pCopy->SetBitmap(pPicture->GetBitmap());
    }
    OnSelChangeExpansion();
    if (!m_bSeriesEnabled)
        SeriesList()->Disable();
    Layout();
    Fit();
    // The arrow keys go through the models at once.
    ModelList()->SetFocus();
}

// Name and text are cleared first, so nothing of an earlier model remains when no row is selected
// or the row has no text.
void CModelSelectDlg::OnSelChangeModel() {
    auto* pText = dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_MODEL_TEXT));
    const int nModel = ModelList()->GetSelection();
    m_strModelName.clear();
    if (pText)
        pText->Clear();
    if (nModel == wxNOT_FOUND)
        return;
    m_strModelName = ModelList()->GetString(unsigned(nModel));
    if (pText && size_t(nModel) < m_strModelTexts.size())
        pText->SetValue(m_strModelTexts[size_t(nModel)]);
}

void CModelSelectDlg::OnSelChangeExpansion() {
    // No selection is -1 and counts as 0 modules, shown as 00-00. With 3 modules the range runs
    // from 1 to 4 * 3 = 12, shown in hexadecimal as 01-0C.
    const int a = std::clamp(ExpansionList()->GetSelection(), 0, EXPANSION_MAX_MODULES);
    const int nFirst = a > 0 ? 1 : 0;
    const int nLast = EXPANSION_IO_PER_MODULE * a;
    if (auto* pRange = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_MODEL_EXPANSION_RANGE)))
        pRange->SetLabel(wxString::Format(EXPANSION_RANGE_FORMAT, nFirst, nLast, nFirst, nLast));
}

// The series goes into its member at once, whereas model and expansion wait for OnOK.
void CModelSelectDlg::OnSelChangeSeries() {
    const int nSeries = SeriesList()->GetSelection();
    if (nSeries != wxNOT_FOUND)
        m_nSeries = nSeries;
}

void CModelSelectDlg::OnOK() {
    const int nModel = ModelList()->GetSelection();
    // The model is tested first, so no question about a running mode appears when there is nothing
    // to accept.
    if (nModel == wxNOT_FOUND || !EndRunningModes())
        return;
    // The members are written only after the questions, so declining leaves the caller's values in
    // place.
    m_nModel = nModel;
    m_nExpansion = std::clamp(ExpansionList()->GetSelection(), 0, EXPANSION_MAX_MODULES);
    // EndDialog merely hides a window that is not modal, so the return code is set separately for
    // that case.
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

// A model change under a running monitor or simulation would leave them working on the old model,
// so either ends first; declining keeps the dialog open.
bool CModelSelectDlg::EndRunningModes() {
    CRH5LADDERView* pView = g_pActiveView;
    if (!pView || !pView->GetDocument())
        return true;
    // Monitoring is tested first and simulation only when it is off, so at most one question is
    // asked.
    if (pView->m_bMonitoring) {
        if (!AskYesNo(this, res::IDS_END_MONITORING))
            return false;
        pView->OnMonitor();
    } else if (pView->m_bSimulating) {
        if (!AskYesNo(this, res::IDS_END_SIMULATION))
            return false;
        pView->OnSimulation();
    }
    return true;
}
