// Application core: the shared message boxes, shown for now through the class library's box.
// Their own sized, fixed-pitch windows replace the bodies when the message windows are built.
#include <wx/app.h>
#include <wx/msgdlg.h>

#include "core/message_dlg.h"
#include "core/text_msg_dlg.h"

CMessageDlg g_dlgMessage;
CTextMsgDlg g_dlgTextMsg;

int CMessageDlg::DoModal(const wxString& strText, const wxString& strCaption, wxWindow* pParent) {
    const wxString strTitle = strCaption.empty() ? wxTheApp->GetAppDisplayName() : strCaption;
    wxMessageDialog dlg(pParent, strText, strTitle, wxOK);
    dlg.ShowModal();
    return wxID_OK;
}

int CTextMsgDlg::DoModal(const wxString& strText, const wxString& strCaption, wxWindow* pParent) {
    const wxString strTitle = strCaption.empty() ? wxTheApp->GetAppDisplayName() : strCaption;
    wxMessageDialog dlg(pParent, strText, strTitle, wxOK | wxCANCEL);
    return dlg.ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}
