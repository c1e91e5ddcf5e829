// Tests of the file dialogs' start: the folder each starts in, the dialog as it is shown, the folder a
// choice leaves for the next dialog, and the file a print to a file is offered.
#include "platform/ui/file_chooser.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>

#include <vector>

#include "platform/ui/print_file.h"

namespace {

TEST(FileChooser, StartsInTheOpenFilesFolderElseTheLastUsedElseTheDocuments) {
    struct Case {
        const char* pszOpenFile;
        const char* pszLastFolder;
        const char* pszStart;
    };
    const Case cases[] = {
        {"/home/ann/plant/pump.prg", "/home/ann/other", "/home/ann/plant"},
        {"/home/ann/plant/pump.prg", "", "/home/ann/plant"},
        {"", "/home/ann/other", "/home/ann/other"},
        {"", "", "/home/ann/Documents"},
        // A name without a folder (a new program's) is no file on disk.
        {"Untitled", "", "/home/ann/Documents"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartFolder(c.pszOpenFile, c.pszLastFolder, "/home/ann/Documents"), c.pszStart)
            << "open file '" << c.pszOpenFile << "', last folder '" << c.pszLastFolder << "'";
}

TEST(FileChooser, TheDialogShowsTheTitleFolderAndNameOfTheChoice) {
    const FileChoice choice{true,        "Ladder programs (*.prg)|*.prg", "pump.prg", "Save the program", "",
                            "/tmp/plant"};
    const std::unique_ptr<wxFileDialog> pDialog = MakeFileDialog(nullptr, choice);
    EXPECT_EQ(pDialog->GetMessage(), "Save the program");
    EXPECT_EQ(pDialog->GetDirectory(), "/tmp/plant");
    EXPECT_EQ(pDialog->GetFilename(), "pump.prg");
    EXPECT_TRUE(pDialog->HasFlag(wxFD_OVERWRITE_PROMPT));
}

// The documents folder is the desktop's, never the working folder (the program's own folder when
// the editor is started from the desktop).
TEST(FileChooser, TheDocumentsFolderIsTheDesktopsNotTheWorkingFolder) {
    EXPECT_EQ(DocumentsFolder(), wxStandardPaths::Get().GetDocumentsDir());
    EXPECT_FALSE(DocumentsFolder().empty());
    EXPECT_NE(DocumentsFolder(), wxGetCwd());
}

// What a dialog hands back is the folder that the next dialog without an open file starts in.
TEST(FileChooser, AChoiceIsTheFolderTheNextDialogStartsIn) {
    wxString strStart;
    SetFileChooser([&](const FileChoice& choice) {
        strStart = choice.strFolder;
        return wxString("/tmp/plant-a/pump.prg");
    });
    ChooseFile(nullptr, {false, "*.prg", "", "Open a program", "", ""});
    EXPECT_EQ(LastChosenFolder(), "/tmp/plant-a");
    ChooseFile(nullptr, {true, "*.prg", "new.prg", "Save the program", "", ""});
    EXPECT_EQ(strStart, "/tmp/plant-a");
    // An open file's folder comes first; a cancelled dialog leaves the last folder as it was.
    SetFileChooser([&](const FileChoice& choice) {
        strStart = choice.strFolder;
        return wxString();
    });
    ChooseFile(nullptr, {true, "*.prg", "pump.prg", "Save the program", "/tmp/plant-b/pump.prg", ""});
    EXPECT_EQ(strStart, "/tmp/plant-b");
    EXPECT_EQ(LastChosenFolder(), "/tmp/plant-a");
    SetFileChooser({});
}

// Each dialog, as the desktop's toolkit lays it out, lies inside the screen, so its name field and
// buttons can be reached (run on a 1024 x 768 screen too).
TEST(FileChooser, EachDialogLiesInsideTheScreenOnTheScreen) {
    for (const bool bSave : {false, true}) {
        SCOPED_TRACE(bSave ? "save" : "open");
        const FileChoice choice{bSave,
                                "Ladder programs (*.prg)|*.prg",
                                bSave ? "pump.prg" : "",
                                bSave ? "Save the program" : "Open a program",
                                "",
                                DocumentsFolder()};
        const std::unique_ptr<wxFileDialog> pDialog = MakeFileDialog(nullptr, choice);
        // Measured once the toolkit has placed and sized it, as the user sees it: when two reads a
        // tick apart agree, or at the bound; then cancelled.
        wxRect shown, last;
        bool bSettled = false;
        int nTicks = 0;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!pDialog->IsShown())
                return;
            const wxRect now = pDialog->GetScreenRect();
            bSettled = !now.IsEmpty() && now == last;
            last = now;
            if (bSettled || ++nTicks == 100) {
                shown = now;
                pDialog->EndModal(wxID_CANCEL);
            }
        });
        timer.Start(100);
        pDialog->ShowModal();
        timer.Stop();
        const wxRect screen = wxDisplay(0u).GetGeometry();
        ASSERT_TRUE(bSettled) << "the dialog still moved after " << nTicks << " ticks";
        ASSERT_FALSE(shown.IsEmpty());
        EXPECT_TRUE(screen.Contains(shown))
            << "dialog " << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height
            << " on a screen of " << screen.width << "x" << screen.height;
    }
}

// The print dialog's print to a file offers the file that the print settings were given.
TEST(PrintFile, ThePrintSettingsOfferTheGivenFile) {
    wxPrintData data;
    ASSERT_TRUE(OfferPrintFile(data, "/tmp/plant a/pump.pdf"));
    EXPECT_EQ(PrintFileOf(data), "/tmp/plant a/pump.pdf");
    // A copy of the settings (the print dialog works on one) offers the same file.
    const wxPrintData copy(data);
    EXPECT_EQ(PrintFileOf(copy), "/tmp/plant a/pump.pdf");
}

}  // namespace
