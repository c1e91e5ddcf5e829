// Tests of start-up: the program directory's resource library and glyph font decide whether the
// editor starts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <wx/cmdline.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/main_frame.h"
#include "core/message_dlg.h"
#include "core/rh5ladder_app.h"
#include "platform/ui/res_library.h"
#include "res/string_ids.h"
#include "support/cancel_dialogs.h"
#include "support/expect_window.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {

// The message window must say that a required file is missing.
CExpectWindow<CMessageDlg::CWindow> ExpectFileMissing() {
    return CExpectWindow<CMessageDlg::CWindow>(wxID_CANCEL, [](CMessageDlg::CWindow& dlg) {
        EXPECT_EQ(dlg.GetText(), LoadResString(res::IDS_FILE_MISSING));
    });
}

class StartUpTest : public ::testing::Test {
protected:
    // The command line of the next start-up: the program's name and strPath, or nothing after it.
    static void GiveCommandLine(const std::string& strPath) {
        wxCmdLineParser parser;
        wxGetApp().OnInitCmdLine(parser);
        std::string strProgram = "rh5ladder";
        std::string strArgument = strPath;
        char* argv[] = {strProgram.data(), strArgument.data(), nullptr};
        parser.SetCmdLine(strPath.empty() ? 1 : 2, argv);
        ASSERT_EQ(parser.Parse(false), 0);
        wxGetApp().OnCmdLineParsed(parser);
    }
    // A file left on the command line would make every later start-up in this process open it.
    void TearDown() override {
        GiveCommandLine("");
        g_strAppDir = TestProgramDir();
        CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME);
    }
    CScratchDir m_dir;
};

}  // namespace

TEST_F(StartUpTest, WithoutTheResourceLibraryTheProgramEndsSilentlyWithFailure) {
    const fs::path exe = m_dir.Path() / "rh5ladder";
    fs::copy_file(TestExecutable(), exe);
    const std::string strCommand = "timeout 30 " + exe.string() + " >/dev/null 2>&1";
    const int nStatus = std::system(strCommand.c_str());
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_NE(WEXITSTATUS(nStatus), 0);
    EXPECT_NE(WEXITSTATUS(nStatus), 124) << "the program did not end by itself";
}

TEST_F(StartUpTest, WithoutTheGlyphFontTheMessageIsShownAndStartUpFails) {
    fs::copy_file(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME,
                  m_dir.Path() / CResLibrary::RES_ARCHIVE_NAME);
    g_strAppDir = m_dir.Path().string();
    bool bStarted = true;
    wxTEST_DIALOG(bStarted = wxGetApp().StartUp(), ExpectFileMissing());
    EXPECT_FALSE(bStarted);
    EXPECT_EQ(g_pGlyphFontFile, nullptr);
    EXPECT_EQ(wxGetApp().GetMainFrame(), nullptr);
}

TEST_F(StartUpTest, GlyphFontOpensAndGlyphsAreBoundsChecked) {
    ASSERT_TRUE(wxGetApp().OpenGlyphFont());
    uint8_t glyph[GLYPH_FONT_GLYPH_BYTES];
    EXPECT_TRUE(ReadFontGlyph(0xD6, 0xD0, glyph));
    EXPECT_NE(std::count(glyph, glyph + sizeof glyph, 0), int(sizeof glyph)) << "glyph of 0xD6D0 is blank";
    for (const auto& [hi, lo] : {std::pair{0xA0, 0xA1}, {0xA1, 0xFF}, {0xFF, 0xA1}, {0x00, 0x00}}) {
        std::fill(glyph, glyph + sizeof glyph, 0x55);
        EXPECT_FALSE(ReadFontGlyph(uint8_t(hi), uint8_t(lo), glyph));
        EXPECT_EQ(std::count(glyph, glyph + sizeof glyph, 0), int(sizeof glyph));
    }
}

TEST_F(StartUpTest, AProgramOnTheCommandLineThatCannotBeOpenedLeavesTheEditorWithoutOne) {
    std::ofstream(m_dir.File("damaged.prg"), std::ios::binary) << "RH5-LADDER V27\x80";
    for (const std::string& strPath : {m_dir.File("damaged.prg"), m_dir.File("missing.prg")}) {
        SCOPED_TRACE(strPath);
        GiveCommandLine(strPath);
        bool bStarted = false;
        wxTEST_DIALOG(bStarted = wxGetApp().StartUp(),
                      CExpectWindow<CMessageDlg::CWindow>(wxID_CANCEL, [](CMessageDlg::CWindow&) {}));
        EXPECT_TRUE(bStarted);
        CMainFrame* pFrame = wxGetApp().GetMainFrame();
        ASSERT_NE(pFrame, nullptr);
        EXPECT_TRUE(pFrame->IsShown());
        EXPECT_TRUE(wxGetApp().GetDocManager()->GetDocumentsVector().empty());
        pFrame->Destroy();
        wxTheApp->ProcessIdle();
    }
}

TEST_F(StartUpTest, AnEmptyCommandLineForgetsTheFileAnEarlierOneNamed) {
    GiveCommandLine(m_dir.File("missing.prg"));
    GiveCommandLine("");
    // A file still named would show its error box; it is answered here so the test fails, not hangs.
    class CCountDialogs : public CCancelDialogs {
    public:
        int m_nShown = 0;

    protected:
        int Enter(wxDialog*) override { return ++m_nShown, wxID_CANCEL; }
    } dialogs;
    EXPECT_TRUE(wxGetApp().StartUp());
    EXPECT_EQ(dialogs.m_nShown, 0);
    CMainFrame* pFrame = wxGetApp().GetMainFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(wxGetApp().GetDocManager()->GetDocumentsVector().empty());
    pFrame->Destroy();
    wxTheApp->ProcessIdle();
}

TEST_F(StartUpTest, TheEditorStartsWithAProgramNamedOnTheCommandLine) {
    // A program made by the editor's own file code, opened by the real executable.
    const std::string strProgram = m_dir.File("line.prg");
    const std::string strTool =
        std::getenv("RH5_PROGRAM_FILE_TOOL") ? std::getenv("RH5_PROGRAM_FILE_TOOL") : "";
    if (strTool.empty())
        GTEST_SKIP() << "the program_file utility is not known";
    ASSERT_EQ(std::system((strTool + " new " + strProgram + " >/dev/null 2>&1").c_str()), 0);
    // The editor keeps running with the program open; it is stopped after three seconds.
    const std::string strCommand = "HOME=" + m_dir.File("home") + " timeout -s TERM 3 " + TestExecutable() +
                                   " " + strProgram + " >/dev/null 2>&1";
    const int nStatus = std::system(strCommand.c_str());
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 124) << "the editor ended by itself instead of showing the program";
}
