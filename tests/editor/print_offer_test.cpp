// Test of the print dialog's print to a file: the file it offers is named after the program and lies
// in the folder where the file dialogs start, never in the program's own folder.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>

#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/print_file.h"
#include "platform/ui/res_library.h"
#include "res/string_ids.h"
#include "support/frame_fixture.h"
#include "support/test_env.h"

namespace {

// Reads what the print dialog offers for a print to a file, and cancels it.
class CRecordPrintOffer : public wxModalDialogHook {
public:
    CRecordPrintOffer() { Register(); }
    ~CRecordPrintOffer() override { Unregister(); }
    CRecordPrintOffer(const CRecordPrintOffer&) = delete;
    CRecordPrintOffer& operator=(const CRecordPrintOffer&) = delete;

    int m_nPrintDialogs = 0;
    wxString m_strOffered;

protected:
    int Enter(wxDialog* pDialog) override {
        if (auto* pPrint = dynamic_cast<wxPrintDialogBase*>(pDialog)) {
            ++m_nPrintDialogs;
            m_strOffered = PrintFileOf(pPrint->GetPrintDialogData().GetPrintData());
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class PrintOfferTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
    }
    CScratchDir m_dir;
};

TEST_F(PrintOfferTest, APrintToAFileIsOfferedTheProgramsNameInItsFolder) {
    // A new program: the file goes where the file dialogs start without an open file.
    {
        CRecordPrintOffer offer;
        m_pView->PrintProgram(true);
        ASSERT_EQ(offer.m_nPrintDialogs, 1);
        const wxFileName offered(offer.m_strOffered);
        EXPECT_EQ(offered.GetPath(), StartFolder(wxString(), LastChosenFolder(), DocumentsFolder()));
        EXPECT_NE(offered.GetPath(), g_strAppDir);
        EXPECT_EQ(offered.GetExt(), "pdf");
    }
    // A saved program: beside its file, under its name.
    const wxString strProgram = m_dir.File("pump.prg");
    SetFileChooser([strProgram](const FileChoice&) { return strProgram; });
    m_pDoc->OnSaveProgramAs();
    SetFileChooser({});
    ASSERT_EQ(m_pDoc->ProgramFile(), strProgram);
    CRecordPrintOffer offer;
    m_pView->PrintProgram(true);
    EXPECT_EQ(offer.m_strOffered, m_dir.File("pump.pdf"));
}

// The print preview is titled as the main window is.
TEST_F(PrintOfferTest, ThePreviewIsTitledAsTheMainWindow) {
    CRecordPrintOffer offer;
    m_pView->PreviewProgram();
    wxPreviewFrame* pPreview = nullptr;
    for (wxWindow* pWindow : wxTopLevelWindows)
        if (auto* pFrame = dynamic_cast<wxPreviewFrame*>(pWindow); pFrame && !pFrame->IsBeingDeleted())
            pPreview = pFrame;
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetTitle(), LoadResString(res::IDS_FRAME_TITLE));
    pPreview->Close(true);
    wxTheApp->ProcessIdle();
}

}  // namespace
