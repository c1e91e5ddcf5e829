// Device link: the model of the connected device and of the program, as the document and the
// status bar see it.
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"

CRH5LADDERDoc* CRH5LADDERView::GetProgramDoc() const {
    return wxDynamicCast(GetDocument(), CRH5LADDERDoc);
}

// The edition's model list joins with the model catalogue; until then every code is accepted as it is.
int CRH5LADDERView::CheckDeviceModel(int, int) {
    m_nDeviceModelIndex = 0;
    return 255;
}

void CRH5LADDERView::SetDeviceModel(int nModelIndex, int nStationNo) {
    m_nDeviceModelIndex = nModelIndex;
    if (CRH5LADDERDoc* pDoc = GetProgramDoc()) {
        pDoc->m_nModelIndex = nModelIndex;
        pDoc->m_nStationNo = nStationNo;
    }
}
