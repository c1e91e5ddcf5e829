// Device link: the model of the connected device and of the program, as the document and the
// status bar see it, and whether a device can run the program's model.
#include <wx/app.h>

#include <algorithm>

#include "core/main_frame.h"
#include "core/model_catalogue.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "platform/kind_of.h"

namespace {

// Capability bits of a model code. The display bit 0x02 is not compared: a device without display
// and keys runs the program all the same.
constexpr int mfPwm = 0x04;
constexpr int mfNoAnalog = 0x08;
constexpr int mfLargePanel = 0x10;
constexpr int mfLink = 0x20;
constexpr int mfReduced = 0x01;  // like mfNoAnalog, a bit that takes something away

// A device cannot run a program when it lacks a feature the program's model has, or has a bit that
// takes away what the program's model keeps.
struct FitRule {
    int nBit;
    bool bDeviceTakesAway;  // the device must not have the bit unless the program's model has it
};
constexpr FitRule FIT_RULES[] = {
    {mfReduced, true}, {mfPwm, false}, {mfNoAnalog, true}, {mfLargePanel, false}, {mfLink, false},
};

bool DeviceFits(int nDeviceCode, int nProgramCode) {
    return std::none_of(std::begin(FIT_RULES), std::end(FIT_RULES), [&](const FitRule& rule) {
        const bool bDevice = nDeviceCode & rule.nBit, bProgram = nProgramCode & rule.nBit;
        return rule.bDeviceTakesAway ? bDevice && !bProgram : bProgram && !bDevice;
    });
}

// The catalogue name of a model, empty when the catalogue does not hold it.
wxString CatalogueName(const CRH5LADDERDoc& doc, int nIndex) {
    const CModelInfo* pModel = doc.CatalogueModel(nIndex);
    return pModel ? pModel->m_strName : wxString();
}

void ShowModelPane(const wxString& strName) {
    if (CMainFrame* pFrame = wxGetApp().GetMainFrame())
        pFrame->SetStatusPane(PANE_MODEL, strName);
}

}  // namespace

CRH5LADDERDoc* CRH5LADDERView::GetProgramDoc() const {
    return AsKind<CRH5LADDERDoc>(GetDocument());
}

int CRH5LADDERView::CheckDeviceModel(int nModelCode, int bKeepDocument) {
    CRH5LADDERDoc* pDoc = GetProgramDoc();
    const int nProgramCode = pDoc ? pDoc->m_nModelCode : m_byModelCode;

    if (const EditionModels* pEdition = CurrentEditionModels()) {
        const auto it = std::find(pEdition->codes.begin(), pEdition->codes.end(), nModelCode);
        if (it != pEdition->codes.end())
            m_nDeviceModelIndex = int(it - pEdition->codes.begin());
        else if (!pEdition->bKeepIndexForUnknownCode)
            m_nDeviceModelIndex = 0;
    }

    // The program follows the device whether or not the device can run what the program was for.
    if (!bKeepDocument && pDoc) {
        pDoc->m_nModelIndex = m_nDeviceModelIndex;
        pDoc->m_nModelCode = ModelCodeFromIndex(m_nDeviceModelIndex);
        if (const CModelInfo* pModel = pDoc->CatalogueModel(m_nDeviceModelIndex))
            pDoc->SetModelInfo(pModel->Clone());
        ShowModelPane(CatalogueName(*pDoc, m_nDeviceModelIndex));
        LayoutPanel(1, 0, 0);
        if (wxWindow* pFrame = GetFrame())
            pFrame->Refresh();
    }
    return DeviceFits(nModelCode, nProgramCode) ? DEVICE_MODEL_FITS : DEVICE_MODEL_MISFIT;
}

void CRH5LADDERView::SetDeviceModel(int nModelIndex, int nStationNo) {
    CRH5LADDERDoc* pDoc = GetProgramDoc();
    if (!pDoc)
        return;
    pDoc->m_nModelIndex = nModelIndex;
    pDoc->m_nModelCode = ModelCodeFromIndex(nModelIndex);
    pDoc->m_nStationNo = nStationNo;
    ShowModelPane(CatalogueName(*pDoc, nModelIndex));
}
