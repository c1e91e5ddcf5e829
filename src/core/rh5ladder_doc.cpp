// Application core: the document of the open program, the keeper of its model and station.
#include "core/rh5ladder_doc.h"

#include "core/rh5ladder_view.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRH5LADDERDoc, wxDocument);

CRH5LADDERView* CRH5LADDERDoc::GetProgramView() const {
    return wxDynamicCast(GetFirstView(), CRH5LADDERView);
}

// The full command, with the file dialog and the safe replacement of the old file, comes with the
// document's file commands; until then it saves through the framework.
void CRH5LADDERDoc::OnSaveProgram() {
    CRH5LADDERView* pView = GetProgramView();
    if (pView && !pView->CheckProgram())
        return;
    Save();
}
