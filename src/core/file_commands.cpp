// Application core: the commands that replace the open program (File New, File Open, the recent
// files, opening by path) and the help and About commands. Only one program is open at a time.
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include "core/child_frame.h"
#include "core/doc_manager.h"
#include "core/main_frame.h"
#include "core/model_select_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "editor/find_dlg.h"
#include "editor/find_operand_dlg.h"
#include "platform/kind_of.h"
#include "platform/ui/desktop_registration.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

namespace {

CRH5LADDERView* ActiveView() {
    return g_pActiveView;
}

CRH5LADDERDoc* ActiveDoc() {
    return g_pActiveView ? g_pActiveView->GetProgramDoc() : nullptr;
}

void HideSearchWindows(CRH5LADDERView& view) {
    if (view.m_pReplaceDlg && view.m_pReplaceDlg->IsShown())
        view.m_pReplaceDlg->Hide();
    if (view.m_pFindDlg && view.m_pFindDlg->IsShown())
        view.m_pFindDlg->Hide();
}

// Opens strPath as a new program. The framework hands back the open program instead when it is that
// very file, so the open program gives up its name while the file is read: the file then comes from
// the disk, as the user asked (the save question came first). A failed open gives the name back.
wxDocument* OpenFromDisk(wxDocManager& manager, const wxString& strPath, wxDocument* pPrevious) {
    const wxString strOldName = pPrevious ? pPrevious->GetFilename() : wxString();
    const bool bSameFile =
        pPrevious && !strOldName.empty() && wxFileName(strOldName).SameAs(wxFileName(strPath));
    if (bSameFile)
        pPrevious->SetFilename(wxString(), false);
    wxDocument* pDoc = manager.CreateDocument(strPath, wxDOC_SILENT);
    if (!pDoc && bSameFile)
        pPrevious->SetFilename(strOldName, false);
    return pDoc;
}

}  // namespace

wxString CRH5LADDERApp::ProgramExtension() {
    return wxString::FromUTF8(ExtensionFromFilter(LoadResString(res::IDS_FILE_FILTER).utf8_string()));
}

wxString CRH5LADDERApp::ProgramFileFilter() {
    wxString strFilter = LoadResString(res::IDS_FILE_FILTER);
    // The class library's filters end in "||"; the file dialogs here take the pairs alone.
    while (strFilter.EndsWith("|"))
        strFilter.RemoveLast();
    return strFilter;
}

wxFrame* CRH5LADDERApp::CreateChildFrame(wxDocument* pDoc, wxView* pView) {
    if (!m_pMainFrame)
        return nullptr;
    auto* pFrame = new CChildFrame(pDoc, pView, m_pMainFrame);
    return pFrame;
}

void CRH5LADDERApp::AddToRecentFileList(const wxString& strPath) {
    if (m_bNoRecentAdd || strPath.empty())
        return;
    m_recentFiles.Add(strPath);
    if (auto* pManager = dynamic_cast<CDocManager*>(m_pDocManager.get()))
        pManager->AddToFrameworkHistory(strPath);
    UpdateRecentMenu();
}

void CRH5LADDERApp::UpdateRecentMenu() {
    if (!m_pMainFrame || !m_pMainFrame->GetMenuBar())
        return;
    wxMenuBar* pBar = m_pMainFrame->GetMenuBar();
    for (size_t i = 0; i < pBar->GetMenuCount(); ++i)
        m_recentFiles.UpdateMenu(*pBar->GetMenu(i), LoadResString(unsigned(wxID_FILE1)));
}

void CRH5LADDERApp::ShowLinkState() {
    const CRH5LADDERView* pView = ActiveView();
    if (m_pMainFrame)
        m_pMainFrame->SetStatusPane(
            PANE_LINK,
            LoadResString(pView && pView->m_bOnline ? res::IDS_LINK_ONLINE : res::IDS_LINK_OFFLINE));
}

bool CRH5LADDERApp::AskSaveChanges() {
    CRH5LADDERDoc* pDoc = ActiveDoc();
    if (!pDoc || !pDoc->IsModified())
        return true;
    wxMessageDialog ask(m_pMainFrame, LoadResString(res::IDS_SAVE_CHANGES),
                        LoadResString(res::IDS_FILE_CAPTION), wxYES_NO | wxCANCEL | wxICON_QUESTION);
    const int nAnswer = ask.ShowModal();
    if (nAnswer == wxID_CANCEL)
        return false;
    if (nAnswer == wxID_NO)
        return true;
    pDoc->OnSaveProgram();
    return !pDoc->IsModified();  // only a save that went through lets the command go on
}

bool CRH5LADDERApp::AskBeforeReplacing(bool bAskModes, int& nDisplayMode) {
    CRH5LADDERView* pView = ActiveView();
    nDisplayMode = pView ? pView->m_nDisplayMode : 0;
    if (!m_bHasDocument || !pView)
        return true;
    HideSearchWindows(*pView);
    if (bAskModes && !pView->EndRunModes(m_pMainFrame))
        return false;
    return AskSaveChanges();
}

// A program that comes back in the panel display is what the way back to the ladder compares with,
// as if the panel display had been opened on it: unchanged, it is not marked modified there.
void CRH5LADDERApp::RestoreDisplayMode(int nDisplayMode) {
    CRH5LADDERView* pView = ActiveView();
    if (!pView)
        return;
    pView->ReturnToDisplayMode(nDisplayMode);
    if (nDisplayMode == 1)
        pView->m_panelHooks.TakeOpeningForm();
}

// The keys work on the ladder at once: the program's window, not its frame, takes the keyboard.
void CRH5LADDERApp::FocusProgram() {
    CRH5LADDERView* pView = ActiveView();
    if (pView && pView->m_pCanvas)
        pView->m_pCanvas->SetFocus();
}

void CRH5LADDERApp::CloseFrameOf(wxDocument* pDoc) {
    if (!pDoc || pDoc == m_pCurrentDoc)
        return;
    // The questions were asked before the new program was opened.
    pDoc->Modify(false);
    pDoc->DeleteAllViews();  // the last view takes its document and its child frame with it
}

void CRH5LADDERApp::OnFileNew() {
    const wxString strBase = LoadResString(res::IDS_CATALOGUE_TYPES);
    if (!wxFileName::IsFileReadable(wxFileName(g_strAppDir, strBase + ".spe").GetFullPath()) ||
        !wxFileName::IsFileReadable(wxFileName(g_strAppDir, strBase + ".typ").GetFullPath())) {
        m_dlgMessage.m_strText = LoadResString(res::IDS_FILE_MISSING);
        m_dlgMessage.DoModal();
        return;
    }
    CModelSelectDlg dlg;
    dlg.m_strCatalogueDir = g_strAppDir;
    CRH5LADDERView* pView = ActiveView();
    CRH5LADDERDoc* pDoc = ActiveDoc();
    if (m_bHasDocument && pView && pDoc) {
        m_nLastModel = pDoc->m_nModelIndex;
        const bool bWasOnline = pView->m_bOnline != 0;
        int nDisplayMode = 0;
        if (!AskBeforeReplacing(true, nDisplayMode))
            return;
        dlg.m_nModel = m_nLastModel;
        dlg.m_nSeries = pView->m_bLimit200;
        if (dlg.DoModal(m_pMainFrame) != wxID_OK)
            return;

        pView->StartNewProgram({dlg.m_nModel, dlg.m_nSeries, dlg.m_nExpansion, nDisplayMode});
        m_bNoRecentAdd = 1;
        pDoc->SetTitle(LoadResString(res::IDS_NEW_PROGRAM));
        pDoc->SetFilename(LoadResString(res::IDS_NEW_PROGRAM), true);  // the windows' titles follow
        m_bNoRecentAdd = 0;
        m_pMainFrame->SetStatusPane(PANE_FILE, LoadResString(res::IDS_NEW_PROGRAM));
        m_nLastModel = dlg.m_nModel;
        m_strLastModelName = dlg.m_strModelName;
        m_nLastExpansion = dlg.m_nExpansion;
        if (bWasOnline) {
            wxMessageBox(LoadResString(res::IDS_LINK_CLOSED), GetAppDisplayName(), wxOK, m_pMainFrame);
            pView->CloseDeviceLink();
        }
        FocusProgram();
        pDoc->Modify(false);  // before the panel display takes the new program as its opening form
        RestoreDisplayMode(nDisplayMode);
        ShowLinkState();
        m_pMainFrame->GetDockManager().Update();
        pDoc->m_bUntitled = 1;
        pView->LayoutPanel(0, 0, 0);
        return;
    }
    if (dlg.DoModal(m_pMainFrame) != wxID_OK)
        return;
    m_nLastModel = dlg.m_nModel;
    m_strLastModelName = dlg.m_strModelName;
    m_nLastExpansion = dlg.m_nExpansion;
    m_pCurrentDoc = m_pDocManager->CreateDocument(wxString(), wxDOC_NEW);
    CRH5LADDERView* pNew = m_pCurrentDoc ? AsKind<CRH5LADDERView>(m_pCurrentDoc->GetFirstView()) : nullptr;
    if (!pNew)
        return;
    pNew->ChooseNewProgram(dlg.m_nSeries, m_nLastExpansion);
    if (wxWindow* pFrame = pNew->GetFrame())
        pFrame->Refresh();
    FocusProgram();
}

void CRH5LADDERApp::OnFileOpen() {
    wxDocument* pPrevious = ActiveDoc();
    int nDisplayMode = 0;
    if (!AskBeforeReplacing(true, nDisplayMode))
        return;
    const CRH5LADDERDoc* pOpen = ActiveDoc();
    const wxString strPath =
        ChooseFile(m_pMainFrame,
                   {false, ProgramFileFilter(), wxString(), LoadResString(res::ResNumber(res::ID_FILE_OPEN)),
                    pOpen ? pOpen->ProgramFile() : wxString(), wxString()});
    if (strPath.empty())
        return;
    if (wxFileName(strPath).GetExt().CmpNoCase(ProgramExtension()) != 0) {
        CMessageDlg message;
        message.m_strText = LoadResString(res::IDS_WRONG_FILE_TYPE);
        message.m_strCaption = LoadResString(res::IDS_FILE_CAPTION);
        message.DoModal();
        return;
    }
    wxDocument* pDoc = OpenFromDisk(*m_pDocManager, strPath, pPrevious);
    if (!pDoc)
        return;  // the failure was reported; the old program stays
    m_pCurrentDoc = pDoc;
    // The file pane shows the name as it stands, without the blank of the other panes' texts.
    m_pMainFrame->SetStatusText(wxFileName(strPath).GetFullName(), PANE_FILE);
    CloseFrameOf(pPrevious);
    RestoreDisplayMode(nDisplayMode);
    ShowLinkState();
    m_pMainFrame->GetDockManager().Update();
    FocusProgram();
}

bool CRH5LADDERApp::OpenByPath(const wxString& strPath) {
    wxDocument* pPrevious = ActiveDoc();
    if (m_bHasDocument && ActiveView()) {
        HideSearchWindows(*ActiveView());
        if (!AskSaveChanges())
            return true;
    }
    if (strPath.length() < 4 || strPath[strPath.length() - 4] != '.')
        return false;
    if (strPath.Right(3).CmpNoCase(ProgramExtension()) != 0) {
        CMessageDlg message;
        message.m_strText = LoadResString(res::IDS_WRONG_FILE_TYPE);
        message.m_strCaption = LoadResString(res::IDS_FILE_CAPTION);
        message.DoModal();
        return false;
    }
    wxDocument* pDoc = OpenFromDisk(*m_pDocManager, strPath, pPrevious);
    if (!pDoc)
        return false;
    m_pCurrentDoc = pDoc;
    if (m_pMainFrame)
        m_pMainFrame->SetStatusText(strPath, PANE_FILE);
    CloseFrameOf(pPrevious);
    FocusProgram();
    return true;
}

wxDocument* CRH5LADDERApp::OpenDocumentFile(const wxString& strPath) {
    if (strPath.empty())
        return nullptr;
    OpenByPath(strPath);
    return m_pCurrentDoc;
}

void CRH5LADDERApp::OnRecentFile(int nEntry) {
    if (nEntry < 0 || nEntry >= m_recentFiles.GetCount())
        return;
    CRH5LADDERView* pView = ActiveView();
    int nDisplayMode = pView ? pView->m_nDisplayMode : 0;
    if (m_bHasDocument && pView) {
        HideSearchWindows(*pView);
        if (!pView->EndRunModes(m_pMainFrame))
            return;
    }
    if (!OpenByPath(m_recentFiles.Get(nEntry))) {
        m_recentFiles.Remove(nEntry);
        UpdateRecentMenu();
        return;
    }
    RestoreDisplayMode(nDisplayMode);
    ShowLinkState();
    m_pMainFrame->GetDockManager().Update();
}

void CRH5LADDERApp::OnNewConnect() {
    // The empty program replaces the open one, with File New's questions first.
    wxDocument* pPrevious = ActiveDoc();
    int nDisplayMode = 0;
    if (!AskBeforeReplacing(true, nDisplayMode))
        return;
    m_pCurrentDoc = m_pDocManager->CreateDocument(wxString(), wxDOC_NEW);
    auto* pDoc = AsKind<CRH5LADDERDoc>(m_pCurrentDoc);
    CRH5LADDERView* pView = pDoc ? pDoc->GetProgramView() : nullptr;
    if (!pView)
        return;
    CloseFrameOf(pPrevious);
    m_pMainFrame->SetStatusPane(PANE_MODEL, m_strLastModelName);
    m_nLastModel = 0;
    if (const CModelInfo* pModel = pDoc->CatalogueModel(0))
        m_strLastModelName = pModel->m_strName;
    pView->m_sysSet[SYSSET_IO_NUMBER] = 0;
    FocusProgram();
    pView->OnConnect();
}

void CRH5LADDERApp::OnHelpFile() {
    if (m_pMainFrame)
        m_pMainFrame->OpenHelp();
}

void CRH5LADDERApp::OnAppAbout() {
    wxDialog dlg;
    if (wxXmlResource::Get()->LoadDialog(&dlg, m_pMainFrame, wxString::Format("%u", res::IDD_ABOUTBOX)))
        dlg.ShowModal();
}
