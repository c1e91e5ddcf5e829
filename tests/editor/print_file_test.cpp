// Test of a whole print: a fixture program printed to a PostScript file through the toolkit's own
// PostScript printer (the system's print dialog would wait for a user), one page per printed page.
#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/generic/printps.h>
#include <wx/print.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/ladder_printout.h"
#include "editor/project_info_dlg.h"
#include "ladder_fixture.h"

namespace {

// Builds a small ladder program in the view, prints it through wxPostScriptPrinter and reads the
// file back. The cell helpers fill the view, OnPreparePrinting derives the page range from it, and
// CLadderPrintout draws it. The dialog data, the printout and the page marks in the file must all
// give the same page count.
class PrintFileTest : public LadderViewTest {};

TEST_F(PrintFileTest, AProgramPrintsToAPostScriptFileWithAllItsPages) {
    for (int n = 0; n < PROG_MAX_LINES; ++n)
        BlankLine(n);
    Rows("PPCPP");
    Contact(0, 0, "I01");
    Contact(0, 1, "i02");
    Coil(0, 7, "Q01");
    Contact(1, 0, "X01");
    Coil(1, 0xE2, "M01");
    RowComment(2, 0, "Pump control");
    Contact(2, 0, "M01");
    Coil(2, 'P', "I01");
    VLink(2, 0);
    Contact(3, 0, "D");
    Coil(3, 7, "T01");
    SetTitleSlotText(View().m_titleBlock, 0, "Fixture program");
    View().UpdateOperandUsage();
    // Exactly 16 bytes are copied, which leaves out the literal's terminating zero; a changed text
    // has to be padded to 16.
    std::memcpy(View().m_textScreens[1].m_text[0], "PUMP 1  RUNNING ", 16);
    std::memcpy(View().m_textScreens[1].m_text[3], "T-01: 12.5 s   \xfe", 16);
    std::memcpy(View().m_textScreens[2].m_text[1], "\xfe\x05LEVEL:HIGH    ", 16);
    View().m_userGlyphs[0][0] = 0xFF;
    View().m_userGlyphs[0][31] = 0xFF;

    const wxString strPath = wxFileName::CreateTempFileName("rh5print") + ".ps";
    // Kept for a look at the pages when asked for.
    const char* pszKeep = std::getenv("RH5_PRINT_PS");
    const wxString strOut = pszKeep ? wxString(pszKeep) : strPath;
    wxPrintData data;
    data.SetPaperId(wxPAPER_A4);
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(strOut);
    wxPrintDialogData dialogData(data);
    // This sets the page range in dialogData, so it has to run before the printer takes its copy
    // of that data.
    ASSERT_TRUE(View().OnPreparePrinting(dialogData));
    EXPECT_EQ(dialogData.GetToPage(), 5) << "one ladder page and the four appendix pages";
    wxPostScriptPrinter printer(&dialogData);
    CLadderPrintout printout(&View());
    ASSERT_TRUE(printer.Print(nullptr, &printout, false)) << "printing to " << strOut;
    EXPECT_EQ(printout.PageCount(), 5) << "one ladder page and the four appendix pages";

    wxFFile file(strOut, "rb");
    ASSERT_TRUE(file.IsOpened());
    wxString strPs;
    ASSERT_TRUE(file.ReadAll(&strPs, wxConvISO8859_1));
    EXPECT_TRUE(strPs.StartsWith("%!PS"));
    int nPages = 0;
    // The colon right after "Page" keeps the header's "%%Pages:" line out of the count.
    for (size_t n = strPs.find("%%Page: "); n != wxString::npos; n = strPs.find("%%Page: ", n + 1))
        ++nPages;
    EXPECT_EQ(nPages, 5);
    EXPECT_NE(strPs.Find("Fixture program"), wxNOT_FOUND) << "the title block's text";
    file.Close();
    if (!pszKeep)
        wxRemoveFile(strOut);
    // CreateTempFileName already created an empty file under the name without ".ps"; it is removed
    // even when the output is kept.
    wxRemoveFile(wxFileName(strPath).GetPath() + "/" + wxFileName(strPath).GetName());
}

}  // namespace
