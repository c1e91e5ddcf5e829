// Application core: the model catalogue as the editor reads it, and the document's own catalogue
// and current model.
#include "core/model_catalogue.h"

#include <algorithm>

#include "core/message_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "platform/ui/res_library.h"
#include "res/string_ids.h"

bool ReadModelCatalogue(const wxString& strDir, int nSeries, ModelCatalogue& catalogue,
                        CMessageDlg& dlgMessage) {
    if (ReadModelCatalogueFiles(strDir, nSeries, catalogue))
        return true;
    dlgMessage.m_strText = LoadResString(res::IDS_FILE_MISSING);
    dlgMessage.DoModal();
    return false;
}

// The program's model starts as an empty record and stays one until a model is chosen, so that
// every page can read it even when the catalogue is missing.
CRH5LADDERDoc::CRH5LADDERDoc() : m_pModelInfo(std::make_unique<CModelInfo>()) {
    LoadModelCatalogue(g_strAppDir);
}

void CRH5LADDERDoc::LoadModelCatalogue(const wxString& strDir) {
    ModelCatalogue catalogue;
    ReadModelCatalogue(strDir, MODEL_SERIES_300, catalogue, m_dlgMessage);
    m_nModels = int(catalogue.m_models.size());
    m_strModelTexts = std::move(catalogue.m_texts);
    m_pModels = std::make_unique<CModelInfo[]>(size_t(m_nModels));
    std::copy(catalogue.m_models.begin(), catalogue.m_models.end(), m_pModels.get());
}

const CModelInfo* CRH5LADDERDoc::CatalogueModel(int nIndex) const {
    return nIndex >= 0 && nIndex < m_nModels ? &m_pModels[size_t(nIndex)] : nullptr;
}

std::unique_ptr<CModelInfo> CRH5LADDERDoc::SetModelInfo(std::unique_ptr<CModelInfo> pInfo) {
    std::unique_ptr<CModelInfo> pPrevious = m_pModelInfo->Clone();
    m_pModelInfo = pInfo ? std::move(pInfo) : std::make_unique<CModelInfo>();
    return pPrevious;
}
