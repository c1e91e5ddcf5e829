// Ladder editor: the print commands of the view: the options dialog before a print, the print with
// the stored options, the preview and the title block dialog.
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <cstring>

#include "core/main_frame.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "editor/ladder_printout.h"
#include "editor/print_option_dlg.h"
#include "editor/project_info_dlg.h"
#include "platform/res_archive.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/print_file.h"
#include "res/command_ids.h"
#include "res/string_ids.h"

namespace {

// The printer and paper chosen last (Print Set-up among them) are the document manager's.
wxPrintData* ManagerPrintData() {
    wxDocManager* pManager = wxDocManager::GetDocumentManager();
    return pManager ? &pManager->GetPageSetupDialogData().GetPrintData() : nullptr;
}

// A print dialog's print to a file is offered a file named after the program, in the folder where
// the file dialogs start; the offer is returned, to tell afterwards whether the user chose another
// file. A print without the dialog goes where the last one went.
wxString OfferPrintFileOf(wxPrintData& data, const CRH5LADDERView& view, bool bDialog) {
    if (!bDialog)
        return wxString();
    const CRH5LADDERDoc* pDoc = view.GetProgramDoc();
    const wxString strProgramFile = pDoc ? pDoc->ProgramFile() : wxString();
    wxFileName file(StartFolder(strProgramFile, LastChosenFolder(), DocumentsFolder()),
                    pDoc ? pDoc->GetUserReadableName() : LoadResString(res::IDS_NEW_PROGRAM));
    file.SetExt("pdf");
    return OfferPrintFile(data, file.GetFullPath()) ? file.GetFullPath() : wxString();
}

// A file the user chose in the print dialog is the folder last used, as a file dialog's choice is.
void RememberPrintFile(const wxPrintData& data, const wxString& strOffered) {
    const wxString strChosen = PrintFileOf(data);
    if (!strOffered.empty() && !strChosen.empty() && strChosen != strOffered)
        RememberChosenFolder(strChosen);
}

}  // namespace

wxPrintout* CRH5LADDERView::OnCreatePrintout() {
    return new CLadderPrintout(this);
}

void CRH5LADDERView::BindPrintCommands() {
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnPrintWithOptions(); }, res::ID_FILE_PRINT);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { PrintProgram(false); }, res::ID_FILE_PRINT_DIRECT);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { PreviewProgram(); }, res::ID_FILE_PRINT_PREVIEW);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnPrintTitle(); }, res::ID_PRINT_TITLE);
    for (int nCommand : {res::ID_FILE_PRINT, res::ID_FILE_PRINT_PREVIEW, res::ID_PRINT_TITLE})
        Bind(wxEVT_UPDATE_UI, &CRH5LADDERView::OnUpdatePrintCommand, this, nCommand);
    Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, res::ID_FILE_PRINT_DIRECT);
}

void CRH5LADDERView::OnUpdatePrintCommand(wxUpdateUIEvent& event) {
    event.Enable(PrintAllowed());
}

void CRH5LADDERView::OnPrintWithOptions() {
    CPrintOptionDlg dlg(this);
    // Result 3 has queued the preview command already.
    if (dlg.DoModal(GetFrame()) == CPrintOptionDlg::RESULT_PRINT)
        PrintProgram(true);
}

void CRH5LADDERView::OnPrintTitle() {
    CProjectInfoDlg dlg;
    dlg.m_title = m_titleBlock;
    if (dlg.DoModal(GetFrame()) != wxID_OK)
        return;
    // The title block is saved with the program, so a changed one is a change to save.
    if (std::memcmp(&dlg.m_title, &m_titleBlock, sizeof m_titleBlock) != 0) {
        m_titleBlock = dlg.m_title;
        MarkModified();
    }
}

void CRH5LADDERView::PrintProgram(bool bPrompt) {
    wxPrintDialogData data;
    if (const wxPrintData* pData = ManagerPrintData())
        data.SetPrintData(*pData);
    OnPreparePrinting(data);
    const wxString strOffered = OfferPrintFileOf(data.GetPrintData(), *this, bPrompt);
    wxPrinter printer(&data);
    CLadderPrintout printout(this);
    if (printer.Print(GetFrame(), &printout, bPrompt))
        if (wxPrintData* pData = ManagerPrintData()) {
            *pData = printer.GetPrintDialogData().GetPrintData();
            RememberPrintFile(*pData, strOffered);
        }
}

void CRH5LADDERView::PreviewProgram() {
    wxPrintDialogData data;
    if (const wxPrintData* pData = ManagerPrintData())
        data.SetPrintData(*pData);
    OnPreparePrinting(data);
    OfferPrintFileOf(data.GetPrintData(), *this, true);
    auto* pPreview = new wxPrintPreview(new CLadderPrintout(this), new CLadderPrintout(this), &data);
    if (!pPreview->IsOk()) {
        delete pPreview;
        return;
    }
    wxWindow* pParent = FindMainFrame();
    if (!pParent)
        pParent = GetFrame();
    auto* pFrame = new wxPreviewFrame(pPreview, pParent, LoadResString(res::IDS_FRAME_TITLE),
                                      wxDefaultPosition, pParent ? pParent->GetSize() : wxSize(900, 1000));
    pFrame->Centre();
    pFrame->Initialize();
    pFrame->Show();
}
