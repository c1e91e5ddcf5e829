// Tests of the file commands through the running application: File New, Save and Save As, the
// save question before a program is replaced, File Open, open by path, recent files and the
// hand-over file, each with scripted answers to every question.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/main_frame.h"
#include "core/message_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "link/ui/comm_port_dlg.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/string_ids.h"
#include "support/dialog_answers.h"
#include "support/expect_window.h"
#include "support/test_env.h"

namespace {

CExpectWindow<CMessageDlg::CWindow> ExpectMessage(unsigned nText) {
    return CExpectWindow<CMessageDlg::CWindow>(
        wxID_CANCEL, [nText](CMessageDlg::CWindow& dlg) { EXPECT_EQ(dlg.GetText(), LoadResString(nText)); });
}

// Any message of the program's own message window.
CExpectWindow<CMessageDlg::CWindow> ExpectWindow(int nId) {
    return CExpectWindow<CMessageDlg::CWindow>(nId, [](CMessageDlg::CWindow&) {});
}

// The save-changes question of the commands that replace the program.
wxExpectModal<wxMessageDialog> AnswerSave(int nAnswer) {
    return wxExpectModal<wxMessageDialog>(nAnswer);
}

// The running editor: start-up with the real program directory, and one program made with File New.
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_strAppDir = TestProgramDir();
        g_nLineLimit = 300;
        ASSERT_TRUE(App().StartUp());
        wxTEST_DIALOG(App().OnFileNew(), CExpectModelChoice(0, 0, 0));
        ASSERT_NE(Doc(), nullptr);
    }
    void TearDown() override {
        for (wxDocument* pDoc : App().GetDocManager()->GetDocumentsVector())
            pDoc->Modify(false);
        App().GetDocManager()->CloseDocuments(true);
        if (CMainFrame* pFrame = App().GetMainFrame())
            pFrame->Destroy();
        wxTheApp->ProcessIdle();
        App().m_bHasDocument = 0;
        g_nLineLimit = 300;
        SetFileChooser({});
    }

    static CRH5LADDERApp& App() { return wxGetApp(); }
    static CRH5LADDERView* View() { return g_pActiveView; }
    static CRH5LADDERDoc* Doc() { return View() ? View()->GetProgramDoc() : nullptr; }
    static wxString Pane0() { return App().GetMainFrame()->GetStatusPane(PANE_FILE); }
    static void MakeDoubleCoil() {
        std::memcpy(View()->m_lines + 12, " T01", 4);
        std::memcpy(View()->m_lines + 16 + 12, " T01", 4);
    }
    // Saves the program under a name through Save As and returns the path.
    wxString SaveAs(const wxString& strName) {
        const wxString strPath = m_dir.File(strName.utf8_string());
        Choose(strPath);
        Doc()->OnSaveProgramAs();
        return strPath;
    }
    // The next file dialog answers strPath (empty: Cancel).
    static void Choose(const wxString& strPath) {
        SetFileChooser([strPath](const FileChoice&) {
            const wxString strAnswer = strPath;  // the reset below destroys this function
            SetFileChooser({});
            return strAnswer;
        });
    }

    CScratchDir m_dir;
};

}  // namespace

TEST_F(FileCommandsTest, SaveAsAddsTheExtensionAndNamesTheProgram) {
    struct Case {
        const char* pszTyped;
        const char* pszSaved;
    };
    for (const Case& c : {Case{"pump", "pump.prg"}, Case{"pump.txt", "pump.txt.prg"},
                          Case{"tank.prg", "tank.prg"}, Case{"tank.PRG", "tank.PRG.prg"}}) {
        SaveAs(c.pszTyped);
        EXPECT_TRUE(wxFileName::FileExists(m_dir.File(c.pszSaved))) << c.pszTyped;
        EXPECT_EQ(Doc()->GetFilename(), m_dir.File(c.pszSaved)) << c.pszTyped;
        EXPECT_EQ(Pane0(), wxString(" ") + c.pszSaved);
        EXPECT_EQ(Doc()->m_bUntitled, 0);
        EXPECT_EQ(App().GetRecentFiles().Get(0), m_dir.File(c.pszSaved));
    }
}

// Each file command's dialog has the command's own words as its title and starts in the open
// program's folder, else in the folder used last in this session, else in the documents folder;
// never in the program's own folder.
TEST_F(FileCommandsTest, EachFileDialogHasItsTitleAndStartsInTheProgramsFolder) {
    const wxString strPlant = m_dir.File("plant");
    ASSERT_TRUE(wxFileName::Mkdir(strPlant));
    std::vector<FileChoice> shown;
    const auto answer = [&shown](const wxString& strPath) {
        SetFileChooser([&shown, strPath](const FileChoice& choice) {
            shown.push_back(choice);
            return strPath;
        });
    };
    // A new program has no folder of its own.
    const wxString strBefore = LastChosenFolder().empty() ? DocumentsFolder() : LastChosenFolder();
    answer(strPlant + "/pump.prg");
    Doc()->OnSaveProgram();
    answer(wxString());
    Doc()->OnSaveProgramAs();
    App().OnFileOpen();
    // A new program's Save starts where the last file went.
    wxTEST_DIALOG(App().OnFileNew(), CExpectModelChoice(0, 0, 0));
    answer(wxString());
    Doc()->OnSaveProgram();
    SetFileChooser({});

    struct Seen {
        wxString strTitle, strFolder;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (const FileChoice& choice : shown) {
        seen.push_back({choice.strTitle, choice.strFolder});
        EXPECT_NE(choice.strFolder, g_strAppDir) << choice.strTitle;
        EXPECT_NE(choice.strFolder, wxGetCwd()) << choice.strTitle;
    }
    const std::vector<Seen> expected = {
        {"Save the program", strBefore},
        {"Save the program under a new name", strPlant},
        {"Open a program", strPlant},
        {"Save the program", strPlant},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(FileCommandsTest, ASavedFileKeepsTheModeOfTheOneItReplacesOrGetsTheUsualMode) {
    namespace fs = std::filesystem;
    const mode_t oldMask = umask(022);
    struct Case {
        const char* pszWhat;
        mode_t mask;
        int nBefore;  // the mode of the file that is replaced, -1 for a new file
        fs::perms expected;
    };
    const Case cases[] = {
        {"a new file, usual mask", 022, -1, fs::perms(0644)},
        {"a new file, stricter mask", 027, -1, fs::perms(0640)},
        {"a file readable by others", 077, 0604, fs::perms(0604)},
        {"a file of its owner alone", 022, 0600, fs::perms(0600)},
    };
    int nFile = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const std::string strName = "mode" + std::to_string(nFile++) + ".prg";
        if (c.nBefore >= 0) {
            SaveAs(strName);
            fs::permissions(m_dir.File(strName), fs::perms(c.nBefore));
        }
        umask(c.mask);
        SaveAs(strName);
        EXPECT_EQ(fs::status(m_dir.File(strName)).permissions(), c.expected);
    }
    umask(oldMask);
}

TEST_F(FileCommandsTest, ARefusedSaveChangesNothing) {
    const wxString strPane = Pane0();
    MakeDoubleCoil();
    // Save on an untitled program asks for a name, then the check refuses: no file, no name.
    Choose(m_dir.File("a.prg"));
    wxTEST_DIALOG(Doc()->OnSaveProgram(),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the check's message"));
    EXPECT_FALSE(wxFileName::FileExists(m_dir.File("a.prg")));
    EXPECT_EQ(Doc()->m_bUntitled, 1);
    EXPECT_EQ(Pane0(), strPane);
    EXPECT_EQ(App().GetRecentFiles().GetCount(), 0);
    // Save As refuses before any dialog.
    wxTEST_DIALOG(Doc()->OnSaveProgramAs(),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the check's message"));
    EXPECT_EQ(Doc()->m_bUntitled, 1);
}

TEST_F(FileCommandsTest, TheSaveQuestionGuardsEveryReplacingCommand) {
    const wxString strOther = SaveAs("other.prg");
    SaveAs("first.prg");  // the open program is another file than the one File Open picks
    Doc()->Modify(true);
    CRH5LADDERDoc* pFirst = Doc();

    // File Open: Cancel keeps the program, No opens the other file without saving.
    wxTEST_DIALOG(App().OnFileOpen(), AnswerSave(wxID_CANCEL));
    EXPECT_EQ(Doc(), pFirst);
    EXPECT_TRUE(Doc()->IsModified());
    Choose(strOther);
    wxTEST_DIALOG(App().OnFileOpen(), AnswerSave(wxID_NO));
    EXPECT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetFilename(), strOther);
    EXPECT_EQ(Pane0(), "other.prg") << "the file's name, as it stands";
    EXPECT_EQ(Doc()->GetFirstView(), View());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(App().GetDocManager()->GetDocumentsVector().size(), 1u) << "the old program was closed";

    // File New: Yes with a program the check refuses keeps it, and the model dialog never shows.
    MakeDoubleCoil();
    Doc()->Modify(true);
    wxTEST_DIALOG(App().OnFileNew(), AnswerSave(wxID_YES),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the check's message"));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Doc()->GetFilename(), strOther);

    // Open by path: Cancel ends the command but counts as handled.
    EXPECT_TRUE([&] {
        bool bResult = false;
        wxTEST_DIALOG(bResult = App().OpenByPath(strOther), AnswerSave(wxID_CANCEL));
        return bResult;
    }());
}

// The program in the window may no longer be its file (after a read from the relay, say): opening
// that same file again asks to save, and then takes the file from the disk.
TEST_F(FileCommandsTest, OpeningTheOpenFileAgainTakesItFromTheDisk) {
    const wxString strPath = SaveAs("same.prg");
    const std::string strOnDisk(reinterpret_cast<const char*>(View()->m_lines), 16);
    auto change = [] {
        std::memcpy(View()->m_lines, "I01-   -   -\x07Q01", 16);
        Doc()->Modify(true);
    };
    auto firstLine = [] { return std::string(reinterpret_cast<const char*>(View()->m_lines), 16); };

    change();
    wxTEST_DIALOG(App().OnFileOpen(), AnswerSave(wxID_CANCEL));
    EXPECT_EQ(firstLine().substr(0, 3), "I01") << "Cancel keeps the program in the window";
    Choose(strPath);
    wxTEST_DIALOG(App().OnFileOpen(), AnswerSave(wxID_NO));
    EXPECT_EQ(firstLine(), strOnDisk) << "File Open";
    EXPECT_EQ(Doc()->GetFilename(), strPath);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(App().GetDocManager()->GetDocumentsVector().size(), 1u) << "the old program was closed";

    change();
    wxTEST_DIALOG(EXPECT_TRUE(App().OpenByPath(strPath)), AnswerSave(wxID_NO));
    EXPECT_EQ(firstLine(), strOnDisk) << "open by path";
    EXPECT_EQ(Doc()->GetFilename(), strPath);
    EXPECT_EQ(App().GetDocManager()->GetDocumentsVector().size(), 1u);
}

// A program opened or started while the panel display is shown opens in it; back in the ladder it
// is as unchanged as its file, whichever command brought it.
TEST_F(FileCommandsTest, AProgramOpenedInThePanelDisplayIsUnchangedBackInTheLadder) {
    const wxString strPath = SaveAs("panel.prg");
    struct Way {
        const char* pszName;
        void (*open)(const wxString& strPath);
    };
    const Way ways[] = {
        {"File Open",
         [](const wxString& strFile) {
             Choose(strFile);
             App().OnFileOpen();
         }},
        {"the recent list", [](const wxString&) { App().OnRecentFile(0); }},
        {"File New", [](const wxString&) { wxTEST_DIALOG(App().OnFileNew(), CExpectModelChoice(0, 0, 0)); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.pszName);
        Doc()->Modify(false);  // no save question for the program before
        View()->OnPanelMode();
        ASSERT_EQ(View()->m_nDisplayMode, 1);
        way.open(strPath);
        ASSERT_EQ(View()->m_nDisplayMode, 1) << "the program opens in the panel display";
        ASSERT_FALSE(Doc()->IsModified());
        View()->OnLadderMode();
        EXPECT_FALSE(Doc()->IsModified());
    }
}

TEST_F(FileCommandsTest, NewAndConnectReplacesTheOpenProgramThenOffersThePort) {
    SaveAs("first.prg");
    Doc()->Modify(true);
    CRH5LADDERDoc* pFirst = Doc();
    wxTEST_DIALOG(App().OnNewConnect(), AnswerSave(wxID_CANCEL));
    EXPECT_EQ(Doc(), pFirst);
    wxTEST_DIALOG(App().OnNewConnect(), AnswerSave(wxID_NO),
                  CExpectWindow<CCommPortDlg>(wxID_CANCEL, [](CCommPortDlg&) {}));
    EXPECT_NE(Doc(), pFirst);
    EXPECT_EQ(App().GetDocManager()->GetDocumentsVector().size(), 1u) << "one program at a time";

    CMainFrame* pFrame = App().GetMainFrame();
    pFrame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(pFrame->GetMenuBar()->IsEnabled(res::ID_NEW_CONNECT));
}

TEST_F(FileCommandsTest, FileNewStartsTheOperandStripAfresh) {
    std::memcpy(View()->m_lines, "D  -d  -I01- Q01", 16);  // a rising and a falling edge contact
    View()->UpdateOperandUsage();
    ASSERT_EQ(View()->m_nEdgeContacts, 2);
    ASSERT_EQ(View()->m_nCells, 1200 - 4);
    wxTEST_DIALOG(App().OnFileNew(), CExpectModelChoice(0, 0, 0));
    EXPECT_EQ(View()->m_nEdgeContacts, 0) << "the strip's D: count";
    EXPECT_EQ(View()->m_nCells, 1200);
    EXPECT_EQ(View()->m_strUsage[0], std::string(14, ' '));
}

TEST_F(FileCommandsTest, TheNewOrOpenedProgramTakesTheKeyboard) {
    EXPECT_EQ(wxWindow::FindFocus(), View()->m_pCanvas) << "after the first File New";
    const wxString strPath = SaveAs("keys.prg");
    wxTEST_DIALOG(App().OnFileNew(), CExpectModelChoice(0, 0, 0));
    EXPECT_EQ(wxWindow::FindFocus(), View()->m_pCanvas) << "after File New on an open program";
    Choose(strPath);
    App().OnFileOpen();
    ASSERT_EQ(Doc()->GetFilename(), strPath);
    EXPECT_EQ(wxWindow::FindFocus(), View()->m_pCanvas) << "after File Open";
}

TEST_F(FileCommandsTest, TheStationPaneShowsTheStationOfTheProgramShown) {
    const auto pane = [] { return App().GetMainFrame()->GetStatusPane(PANE_STATION); };
    const wxString strLabel = LoadResString(res::IDS_PANE_STATION).BeforeLast(':') + ": ";
    EXPECT_EQ(pane(), strLabel + wxString::Format("%.2d", Doc()->m_nStationNo)) << "the first File New";
    Doc()->m_nStationNo = 1;
    const wxString strPath = SaveAs("station1.prg");
    Doc()->m_nStationNo = 7;
    wxTEST_DIALOG(App().OnFileNew(), CExpectModelChoice(0, 0, 0));
    EXPECT_EQ(pane(), strLabel + "07") << "File New keeps the program's station";
    Choose(strPath);
    App().OnFileOpen();
    ASSERT_EQ(Doc()->GetFilename(), strPath);
    EXPECT_EQ(Doc()->m_nStationNo, 1);
    EXPECT_EQ(pane(), strLabel + "01") << "the station the file holds";
}

TEST_F(FileCommandsTest, TheWindowsAreTitledWithTheProgramsName) {
    const wxString strEditor = LoadResString(res::IDS_FRAME_TITLE);
    const wxString strNew = LoadResString(res::IDS_NEW_PROGRAM);
    // The program's window (its tab) and the main window.
    const auto titles = [] {
        return std::make_pair(View()->GetFrame()->GetLabel(), App().GetMainFrame()->GetTitle());
    };
    EXPECT_EQ(titles(), std::make_pair(strNew, strNew + " - " + strEditor));
    const wxString strPath = SaveAs("pump.prg");
    EXPECT_EQ(titles(), std::make_pair(wxString("pump.prg"), "pump.prg - " + strEditor));
    // The next save dialog offers the program's name.
    wxString strOffered;
    SetFileChooser([&](const FileChoice& choice) {
        strOffered = choice.strDefaultName;
        return wxString();
    });
    Doc()->OnSaveProgramAs();
    SetFileChooser({});
    EXPECT_EQ(strOffered, "pump.prg");
    wxTEST_DIALOG(App().OnFileNew(), CExpectModelChoice(0, 0, 0));
    EXPECT_EQ(titles(), std::make_pair(strNew, strNew + " - " + strEditor));
    Choose(strPath);
    App().OnFileOpen();
    EXPECT_EQ(titles(), std::make_pair(wxString("pump.prg"), "pump.prg - " + strEditor));
    // A changed program given up with No closes after the file opened; its window's last label does
    // not take the title back.
    wxTEST_DIALOG(App().OnFileNew(), CExpectModelChoice(0, 0, 0));
    Doc()->Modify(true);
    Choose(strPath);
    wxTEST_DIALOG(App().OnFileOpen(), AnswerSave(wxID_NO));
    EXPECT_EQ(titles(), std::make_pair(wxString("pump.prg"), "pump.prg - " + strEditor)) << "after No";
}

TEST_F(FileCommandsTest, OpenByPathChecksTheExtension) {
    const wxString strPath = SaveAs("a.prg");
    EXPECT_FALSE(App().OpenByPath(m_dir.File("noextension"))) << "refused without a message";
    bool bResult = true;
    wxTEST_DIALOG(bResult = App().OpenByPath(m_dir.File("a.txt")), ExpectMessage(res::IDS_WRONG_FILE_TYPE));
    EXPECT_FALSE(bResult);
    EXPECT_TRUE(App().OpenByPath(strPath));
    EXPECT_EQ(Doc()->GetFilename(), strPath);
    EXPECT_EQ(Pane0(), strPath) << "the whole path, as it stands";
}

TEST_F(FileCommandsTest, AFailedOpenLeavesTheOpenProgramUsable) {
    const wxString strGood = SaveAs("a.prg");
    std::ofstream(m_dir.File("bad.prg"), std::ios::binary) << "RH5-LADDER V27\x80";
    CRH5LADDERView* pBefore = View();
    bool bResult = true;
    wxTEST_DIALOG(bResult = App().OpenByPath(m_dir.File("bad.prg")),
                  ExpectWindow(wxID_CANCEL));  // the file could not be opened
    EXPECT_FALSE(bResult);
    EXPECT_EQ(View(), pBefore);
    EXPECT_EQ(g_pPollView, pBefore);
    EXPECT_EQ(Doc()->GetFilename(), strGood);
    EXPECT_EQ(App().GetDocManager()->GetDocumentsVector().size(), 1u);
}

// A damaged file shows nothing of itself: while the message tells of it the old program is still the
// one in the window.
TEST_F(FileCommandsTest, NothingOfADamagedFileIsDrawn) {
    const wxString strGood = SaveAs("a.prg");
    std::ofstream(m_dir.File("bad.prg"), std::ios::binary) << "RH5-LADDER V27\x80";
    CRH5LADDERView* pBefore = View();
    const auto expectOldProgram = [&](CMessageDlg::CWindow&) {
        EXPECT_EQ(View(), pBefore) << "the damaged file's window is the active one";
        EXPECT_EQ(App().GetMainFrame()->GetClientWindow()->GetChildren().size(), 1u)
            << "a second program window stands behind the message";
    };
    Choose(m_dir.File("bad.prg"));
    wxTEST_DIALOG(App().OnFileOpen(), CExpectWindow<CMessageDlg::CWindow>(wxID_OK, expectOldProgram));
    EXPECT_EQ(Doc()->GetFilename(), strGood);
}

TEST_F(FileCommandsTest, ARecentEntryWhoseFileIsGoneIsRemoved) {
    const wxString strPath = SaveAs("gone.prg");
    SaveAs("kept.prg");
    ASSERT_EQ(App().GetRecentFiles().Get(1), strPath);
    wxRemoveFile(strPath);
    wxTEST_DIALOG(App().OnRecentFile(1), ExpectWindow(wxID_CANCEL));  // the file could not be opened
    EXPECT_EQ(App().GetRecentFiles().GetCount(), 1);
    EXPECT_EQ(App().GetRecentFiles().Get(0), m_dir.File("kept.prg"));
}

TEST_F(FileCommandsTest, TheHandOverFileOpensItsProgramAndIsDeleted) {
    const wxString strPath = SaveAs("handed.prg");
    SaveAs("current.prg");  // the handed program is not the open one
    const wxString strHandOver = wxFileName(wxFileName::GetTempDir(), "curfile.ini").GetFullPath();
    struct Case {
        const char* pszFirstLine;
        bool bOpens;
    };
    for (const Case& c : {Case{"0", false}, Case{"1", true}}) {
        std::ofstream(strHandOver.utf8_string()) << c.pszFirstLine << "\n" << strPath.utf8_string() << "\n";
        const size_t nDocs = App().GetDocManager()->GetDocumentsVector().size();
        App().TakeHandOverFile();
        EXPECT_FALSE(wxFileName::FileExists(strHandOver)) << c.pszFirstLine;
        EXPECT_EQ(App().GetDocManager()->GetDocumentsVector().size(), nDocs + (c.bOpens ? 1 : 0))
            << c.pszFirstLine;
    }
}
