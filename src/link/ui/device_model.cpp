// Device link: the model of the connected device and of the program, as the document and the
// status bar see it, and whether a device can run the program's model.
#include <wx/app.h>

#include "core/main_frame.h"
#include "core/model_catalogue.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "link/device_model_map.h"
#include "platform/kind_of.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

// The catalogue name of a model, empty when the catalogue does not hold it.
wxString CatalogueName(const CRH5LADDERDoc& doc, int nIndex) {
    const CModelInfo* pModel = doc.CatalogueModel(nIndex);
    return pModel ? pModel->m_strName : wxString();
}

}  // namespace

CRH5LADDERDoc* CRH5LADDERView::GetProgramDoc() const {
    return AsKind<CRH5LADDERDoc>(GetDocument());
}

int CRH5LADDERView::HexCharToInt(char c) {
    if (c >= '1' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

int CRH5LADDERView::CheckDeviceModel(int nModelCode, int bKeepDocument) {
    CRH5LADDERDoc* pDoc = GetProgramDoc();
    const int nProgramCode = pDoc ? pDoc->m_nModelCode : m_byModelCode;
    m_nDeviceModelIndex =
        DeviceModelIndex(LoadResString(res::IDS_BRAND_CODE), nModelCode, m_nDeviceModelIndex);

    // The program follows the device whether or not the device can run what the program was for.
    // Only its model changes, which makes it a program to save again.
    if (!bKeepDocument && pDoc) {
        if (pDoc->m_nModelIndex != m_nDeviceModelIndex)
            pDoc->Modify(true);
        pDoc->m_nModelIndex = m_nDeviceModelIndex;
        pDoc->m_nModelCode = ModelCodeFromIndex(m_nDeviceModelIndex);
        if (const CModelInfo* pModel = pDoc->CatalogueModel(m_nDeviceModelIndex))
            pDoc->SetModelInfo(pModel->Clone());
        ShowStatusPane(PANE_MODEL, CatalogueName(*pDoc, m_nDeviceModelIndex));
        LayoutPanel(1, 0, 0);
        if (wxWindow* pFrame = GetFrame())
            pFrame->Refresh();
    }
    return DeviceRunsModel(nModelCode, nProgramCode) ? DEVICE_MODEL_FITS : DEVICE_MODEL_MISFIT;
}

void CRH5LADDERView::SetDeviceModel(int nModelIndex, int nStationNo) {
    CRH5LADDERDoc* pDoc = GetProgramDoc();
    if (!pDoc)
        return;
    pDoc->m_nModelIndex = nModelIndex;
    pDoc->m_nModelCode = ModelCodeFromIndex(nModelIndex);
    pDoc->m_nStationNo = nStationNo;
    ShowStatusPane(PANE_MODEL, CatalogueName(*pDoc, nModelIndex));
    // While online the requests go to the link's station; otherwise the program's is the one to show.
    ShowStatusPane(PANE_STATION, wxString::Format("%.2d", m_bOnline ? g_nStationNo : nStationNo));
}
