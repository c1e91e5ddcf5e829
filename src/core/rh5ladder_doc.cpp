// Application core: the document of the open program: new, open, the save commands with the
// program check in front of every save, and the question before a modified program is dropped.
#include "core/rh5ladder_doc.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "core/main_frame.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_view.h"
#include "model/program_file.h"
#include "platform/archive.h"
#include "platform/file_mode.h"
#include "platform/kind_of.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/string_ids.h"

// The document template creates documents through this run-time class entry, which needs the
// default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(CRH5LADDERDoc, wxDocument);

namespace {

// Without a main frame the text is dropped, so document code may call this at any time.
void SetPane(int nPane, const wxString& strText) {
    if (CMainFrame* pFrame = wxGetApp().GetMainFrame())
        pFrame->SetStatusPane(nPane, strText);
}

void ShowFileError(unsigned nMessage, const wxString& strPath) {
    CMessageDlg dlg;
    dlg.m_strText = wxString::Format(LoadResString(nMessage), strPath);
    dlg.m_strCaption = LoadResString(res::IDS_FILE_CAPTION);
    dlg.DoModal();
}

}  // namespace

CRH5LADDERView* CRH5LADDERDoc::GetProgramView() const {
    return AsKind<CRH5LADDERView>(GetFirstView());
}

// The framework's save keeps the title a new program was given; the program is called by its file
// from now on, and the windows' titles follow.
void CRH5LADDERDoc::TakeFileName(const wxString& strPath) {
    // The title goes first: the framework prefers it to the file name, and SetFilename with true
    // tells the views at once, which would still read the old title.
    SetTitle(wxString());
    SetFilename(strPath, true);
}

wxString CRH5LADDERDoc::FileNameOf(const wxString& strPath) {
    return wxFileName(strPath).GetFullName();
}

// The framework's step gives a generated name, which is replaced here; then the last chosen model
// is applied to document and view, and the flags are set last.
bool CRH5LADDERDoc::OnNewDocument() {
    if (!wxDocument::OnNewDocument())
        return false;
    // A new program is named as the file pane names it, in the windows' titles too.
    SetTitle(LoadResString(res::IDS_NEW_PROGRAM));
    // This is a display text and no path; m_bUntitled stays 1, so ProgramFile() returns empty and
    // Save asks for a name.
    SetFilename(LoadResString(res::IDS_NEW_PROGRAM), true);
    CRH5LADDERView* pView = GetProgramView();
    if (pView)
        pView->m_bNewDocument = 1;
    CRH5LADDERApp& app = wxGetApp();
    m_nModelIndex = app.m_nLastModel;
    m_nModelCode = CRH5LADDERView::ModelCodeFromIndex(m_nModelIndex);
    // The catalogue keeps its own record, so the program gets a clone. An index without a record
    // leaves the current model in place, as m_pModelInfo must not become null.
    if (const CModelInfo* pModel = CatalogueModel(m_nModelIndex))
        SetModelInfo(pModel->Clone());
    SetPane(PANE_MODEL, app.m_strLastModelName);
    SetPane(PANE_FILE, LoadResString(res::IDS_NEW_PROGRAM));
    SetPane(PANE_STATION, wxString::Format("%.2d", m_nStationNo));
    if (pView) {
        pView->m_byModelCode = uint8_t(m_nModelCode);
        pView->InitBlockTables();  // the comparator defaults follow the chosen model
        // Taken after the block tables are filled, so the first undo snapshot already holds the
        // model's defaults.
        pView->SaveUndoState();
        pView->LayoutPanel(0, 0, 0);
    }
    Modify(false);
    app.m_bHasDocument = 1;
    return true;
}

// The framework's step calls DoOpenDocument; when that fails, the flags and the file pane stay
// untouched.
bool CRH5LADDERDoc::OnOpenDocument(const wxString& strPath) {
    if (!wxDocument::OnOpenDocument(strPath))
        return false;
    Modify(false);  // a program just read from its file has no changes
    m_bUntitled = 0;
    SetPane(PANE_FILE, FileNameOf(strPath));
    wxGetApp().m_bHasDocument = 1;
    return true;
}

void CRH5LADDERDoc::Serialize(CArchive& ar) {
    CRH5LADDERView* pView = GetProgramView();
    if (!pView)
        throw CArchiveException(CArchiveException::Cause::FileError, "the document has no view");
    Serialize(ar, *pView);
}

void CRH5LADDERDoc::Serialize(CArchive& ar, CRH5LADDERView& view) {
    if (ar.IsStoring()) {
        WriteProgramFile(ar, view, *this);
        return;
    }
    // The reader's result tells the view whether the line limit changed. When reading throws,
    // OnProgramLoaded is not run.
    view.OnProgramLoaded(ReadProgramFile(ar, view, *this));
}

bool CRH5LADDERDoc::DoOpenDocument(const wxString& strPath) {
    CRH5LADDERView* pView = GetProgramView();
    if (!pView)
        return false;
    try {
        CArchive ar = CArchive::FromFile(strPath.utf8_string());
        Serialize(ar, *pView);
        return true;
    } catch (const CArchiveException&) {
        // Only the path is noted here; TellUnreadFile shows the message later. There is one slot,
        // so a second failure before that replaces the first.
        s_strUnreadFile = strPath;
        return false;
    }
}

void CRH5LADDERDoc::TellUnreadFile() {
    if (s_strUnreadFile.empty())
        return;
    // Copied and cleared before the modal message, so a call made while it is open does not show
    // it again.
    const wxString strPath = s_strUnreadFile;
    s_strUnreadFile.clear();
    ShowFileError(res::IDS_FILE_OPEN_FAILED, strPath);
}

// Reached through OnSaveDocument, which clears the modified flag only after true is returned here.
bool CRH5LADDERDoc::DoSaveDocument(const wxString& strPath) {
    CRH5LADDERView* pView = GetProgramView();
    if (!pView)
        return false;
    const wxFileName target(strPath);
    // Created in the target's own folder, so the rename stays within one file system. For
    // /p/main.abc the name starts with /p/.main; an empty result means that no file could be made.
    const wxString strTemp = wxFileName::CreateTempFileName(target.GetPathWithSep() + "." + target.GetName());
    try {
        if (strTemp.empty())
            throw CArchiveException(CArchiveException::Cause::FileError, "no temporary file");
        CArchive ar = CArchive::ForStoring();
        Serialize(ar, *pView);
        ar.SaveToFile(strTemp.utf8_string());
        // The saved file keeps the mode of the one it replaces; a new one gets the user's usual mode.
        const int nMode = FilePermissions(strPath);
        // The mode is set before the rename, so the program file never appears with the temporary
        // file's mode. A negative nMode selects the mode for new files.
        wxFileName(strTemp).SetPermissions(nMode >= 0 ? nMode : NewFilePermissions());
        // Until this rename the old file is untouched, so an earlier failure costs only the
        // temporary file.
        if (!wxRenameFile(strTemp, strPath, true))
            throw CArchiveException(CArchiveException::Cause::FileError, "cannot replace the file");
        pView->m_panelHooks.TakeSavedForm();
        return true;
    } catch (const CArchiveException&) {
        if (!strTemp.empty())
            wxRemoveFile(strTemp);
        ShowFileError(res::IDS_FILE_SAVE_FAILED, strPath);
        return false;
    }
}

// The view checked is the active child's, else the document's own. With no view at all the check
// is skipped, but DoSaveDocument then refuses the save.
bool CRH5LADDERDoc::SaveChecked(const wxString& strPath) {
    CMainFrame* pFrame = wxGetApp().GetMainFrame();
    CRH5LADDERView* pView = pFrame && pFrame->GetActiveChild() ? pFrame->GetActiveProgramView() : nullptr;
    if (!pView)
        pView = GetProgramView();
    if (pView && !pView->CheckProgram())
        return false;
    return OnSaveDocument(strPath);
}

// With the extension abc, "pump.abc" stays as it is, while "pump" becomes "pump.abc" and
// "pump.ABC" becomes "pump.ABC.abc".
wxString CRH5LADDERDoc::AskSavePath(int nCommand) {
    const wxString strExtension = CRH5LADDERApp::ProgramExtension();
    wxString strPath = ChooseFile(wxGetApp().GetMainFrame(),
                                  {true, CRH5LADDERApp::ProgramFileFilter(), GetUserReadableName(),
                                   LoadResString(res::ResNumber(nCommand)), ProgramFile(), wxString()});
    if (strPath.empty())
        return wxString();
    // Exactly ".ext" in its own letter case ends the name; anything else gets it appended.
    if (!strPath.EndsWith("." + strExtension))
        strPath += "." + strExtension;
    return strPath;
}

void CRH5LADDERDoc::OnSaveProgram() {
    // A program with a file is saved under its name without a dialog; path, list and pane need no
    // change.
    if (!m_bUntitled) {
        SaveChecked(GetFilename());
        return;
    }
    const wxString strPath = AskSavePath(res::ID_FILE_SAVE);
    // A save that was cancelled, refused or failed leaves path, lists, flag and pane as they were.
    if (strPath.empty() || !SaveChecked(strPath))
        return;
    wxGetApp().AddToRecentFileList(strPath);
    SetPane(PANE_FILE, FileNameOf(strPath));
    TakeFileName(strPath);
    m_bUntitled = 0;
}

void CRH5LADDERDoc::OnSaveProgramAs() {
    CRH5LADDERView* pView = GetProgramView();
    // Checked before the dialog, so a refused program is not asked for a name; SaveChecked repeats
    // the check before writing.
    if (pView && !pView->CheckProgram())
        return;
    const wxString strPath = AskSavePath(res::ID_FILE_SAVE_AS);
    if (strPath.empty() || !SaveChecked(strPath))
        return;
    m_bUntitled = 0;
    wxGetApp().AddToRecentFileList(strPath);
    SetPane(PANE_FILE, FileNameOf(strPath));
    TakeFileName(strPath);
    if (pView)
        pView->m_bNewDocument = 0;
}

// True lets the caller drop the program: it is unmodified, the user answered No, or the save
// succeeded. Cancel, a refused check and a failed save give false.
bool CRH5LADDERDoc::OnSaveModified() {
    if (!IsModified())
        return true;
    // The file name is shown without folder or extension; the title serves only when there is no
    // file name.
    wxString strName = GetFilename().empty() ? GetTitle() : wxFileName(GetFilename()).GetName();
    if (strName.empty())
        strName = LoadResString(res::IDS_UNNAMED_PROGRAM);
    wxString strQuestion = LoadResString(res::IDS_SAVE_CHANGES_OF);
    strQuestion.Replace("%1", strName);
    wxMessageDialog ask(wxGetApp().GetMainFrame(), strQuestion, LoadResString(res::IDS_FILE_CAPTION),
                        wxYES_NO | wxCANCEL | wxICON_QUESTION);
    const int nAnswer = ask.ShowModal();
    if (nAnswer == wxID_CANCEL)
        return false;
    if (nAnswer == wxID_NO)
        return true;
    CRH5LADDERView* pView = GetProgramView();
    // A program that fails the check is kept, and the save dialog does not open.
    if (pView && !pView->CheckProgram())
        return false;
    OnSaveProgram();
    // OnSaveProgram returns nothing, so the modified flag tells the outcome: a cancelled dialog or
    // failed write leaves it set, and the program is kept.
    return !IsModified();
}
