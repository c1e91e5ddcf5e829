// Test of printing through the system's own print path: the toolkit's GTK printer prints a fixture
// program to a PDF file on the "Print to File" printer, as Print, Print to File, PDF does; the page's
// text is read back with pdftotext and its picture with pdftoppm.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "editor/ladder_printout.h"
#include "editor/print_geometry.h"
#include "ladder_fixture.h"

namespace {

bool HaveTool(const char* pszTool) {
    const std::string strCommand = std::string("command -v ") + pszTool + " >/dev/null 2>&1";
    return std::system(strCommand.c_str()) == 0;
}

std::string ReadFile(const wxString& strPath) {
    wxFFile file(strPath, "rb");
    wxString str;
    if (!file.IsOpened() || !file.ReadAll(&str, wxConvUTF8))
        return {};
    return std::string(str.utf8_str());
}

// The few GTK calls the test makes itself. The toolkit links GTK already; the calls are looked up
// there rather than linked a second time.
template <typename Fn>
Fn Gtk(const char* pszName) {
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, pszName));
}

struct GListNode {
    void* pData;
    GListNode* pNext;
    GListNode* pPrev;
};

// The print settings that name the output file, as the system's print dialog keeps them: the
// toolkit's print data carries only the printer's name.
void SetOutputFile(wxPrintData& data, const wxString& strPath) {
    data.ConvertToNative();
    auto* pNative = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    ASSERT_NE(pNative, nullptr) << "the toolkit prints through GTK";
    const auto set = Gtk<void (*)(GtkPrintSettings*, const char*, const char*)>("gtk_print_settings_set");
    ASSERT_NE(set, nullptr);
    set(pNative->GetPrintConfig(), "output-uri", ("file://" + strPath).utf8_str());
    set(pNative->GetPrintConfig(), "output-file-format", "pdf");
}

// The system's print dialog answered as a user answers it: once it shows the "Print to File" printer
// that the settings name, its Print button. (GTK finds no file printer without its dialog.)
class CPrintDialogAnswer : public wxTimer {
public:
    CPrintDialogAnswer() { Start(200); }
    bool m_bAnswered = false;

    void Notify() override {
        const auto toplevels = Gtk<GListNode* (*)()>("gtk_window_list_toplevels");
        const auto typeName = Gtk<const char* (*)(void*)>("g_type_name_from_instance");
        const auto selected = Gtk<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer");
        const auto printerName = Gtk<const char* (*)(void*)>("gtk_printer_get_name");
        const auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
        const auto freeList = Gtk<void (*)(GListNode*)>("g_list_free");
        if (!toplevels || !typeName || !selected || !printerName || !respond || !freeList)
            return;
        GListNode* pList = toplevels();
        for (GListNode* p = pList; p && !m_bAnswered; p = p->pNext) {
            if (std::strcmp(typeName(p->pData), "GtkPrintUnixDialog") != 0)
                continue;
            void* pPrinter = selected(p->pData);
            if (pPrinter && std::strcmp(printerName(pPrinter), "Print to File") == 0) {
                m_bAnswered = true;
                respond(p->pData, -5);  // GTK_RESPONSE_OK: the Print button
            }
        }
        freeList(pList);
    }
};

class PrintPdfTest : public LadderViewTest {
protected:
    // Eight program lines, each with its contacts, its coil and an element name on every cell.
    void BuildProgram() {
        for (int n = 0; n < PROG_MAX_LINES; ++n)
            BlankLine(n);
        Rows("");
        Contact(0, 0, "I01");
        Contact(0, 1, "i02");
        Contact(0, 2, "-");
        Coil(0, 7, "P01");
        Contact(1, 0, "X03");
        Contact(1, 1, "-");
        Contact(1, 2, "-");
        Coil(1, 7, "L01");
        for (int n = 2; n < 8; ++n) {
            Contact(n, 0, "M0" + std::to_string(n));
            Coil(n, 7, ("Q0" + std::to_string(n - 1)).c_str());
        }
        VLink(1, 0);
        // Counter C01 counts fast input I01 and is reset by I02.
        Coil(7, 7, "C01");
        uint8_t* pCounter = View().m_blockTables.Record(BlockTable::C, 1);
        const uint8_t counter[10] = {1, 0x71, 0x00, 0x01, ' ', ' ', 'I', 0x02, 0x00, 0};
        std::copy(std::begin(counter), std::end(counter), pCounter);
        View().UpdateOperandUsage();
        // Rows 1 to 8 without the title block and the text screens: one ladder page and the two
        // parameter pages.
        View().m_printOpt[0] = 0;
        View().m_printOpt[1] = 1;
        View().m_printOpt[2] = 1;
        View().m_printOpt[3] = 1;
        View().m_printOpt[4] = 0;
        View().m_printOpt[5] = 1;
        View().m_nPrintFromLine = 1;
        View().m_nPrintToLine = 8;
    }
    void Contact(int nLine, int k, const std::string& strCell) {
        LadderViewTest::Contact(nLine, k, strCell.c_str());
    }
};

TEST_F(PrintPdfTest, APrintToAPdfFileShowsTheLadderPageWithNamesAndWires) {
    if (!HaveTool("pdftotext") || !HaveTool("pdftoppm"))
        GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are needed to read the printed PDF";
    BuildProgram();

    const wxString strBase = wxFileName::CreateTempFileName("rh5pdf");
    const wxString strPdf = strBase + ".pdf";
    wxPrintData data;
    data.SetPaperId(wxPAPER_A4);
    data.SetPrinterName("Print to File");
    SetOutputFile(data, strPdf);
    if (HasFatalFailure())
        return;
    wxPrintDialogData dialogData(data);
    ASSERT_TRUE(View().OnPreparePrinting(dialogData));
    wxPrinter printer(&dialogData);
    CLadderPrintout printout(&View());
    CPrintDialogAnswer answer;
    ASSERT_TRUE(printer.Print(nullptr, &printout, true)) << "printing to " << strPdf;
    answer.Stop();
    ASSERT_TRUE(answer.m_bAnswered);
    ASSERT_EQ(printout.PageCount(), 3) << "one ladder page and the two parameter pages";

    // The file printer copies its spool file to the output as the event loop runs.
    const std::string strText = std::string(strBase.utf8_str()) + ".txt";
    const std::string strToText =
        "pdftotext -layout '" + std::string(strPdf.utf8_str()) + "' '" + strText + "'";
    wxStopWatch watch;
    while (std::system((strToText + " 2>/dev/null").c_str()) != 0 && watch.Time() < 10000) {
        wxYield();
        wxMilliSleep(50);
    }
    const std::string strAll = ReadFile(strText);
    ASSERT_FALSE(strAll.empty()) << "no readable PDF at " << strPdf;
    const std::string strPage1 = strAll.substr(0, strAll.find('\f'));
    for (const char* pszName : {"001", "008", "I01", "i02", "P01", "X03", "L01", "M07", "C01"})
        EXPECT_NE(strPage1.find(pszName), std::string::npos) << pszName << " on the ladder page:\n"
                                                             << strPage1;
    const std::string strPage2 = strAll.substr(strPage1.size());
    EXPECT_NE(strPage2.find("Reset:I02,Fast:I01"), std::string::npos)
        << "the counter's reset input on the parameter page:\n"
        << strPage2;

    // The picture at 10 pixels per millimetre, an A4 page of about 2100 x 2970 pixels.
    const std::string strPng = std::string(strBase.utf8_str()) + "-page";
    const std::string strToPng = "pdftoppm -png -r 254 -f 1 -l 1 -singlefile '" +
                                 std::string(strPdf.utf8_str()) + "' '" + strPng + "'";
    ASSERT_EQ(std::system(strToPng.c_str()), 0);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(strPng + ".png", wxBITMAP_TYPE_PNG));
    ASSERT_NEAR(image.GetWidth(), 2100, 2);

    // Where the page's geometry put each wire, from the printer's own page size in device units.
    int cxPage = 0, cyPage = 0, cxMM = 0, cyMM = 0;
    printout.GetPageSizePixels(&cxPage, &cyPage);
    printout.GetPageSizeMM(&cxMM, &cyMM);
    ASSERT_GT(cxPage, 0);
    const PrintGeometry g = MakePrintGeometry(double(cxPage) / cxMM, double(cyPage) / cyMM, cyPage, false);
    const double fToImage = double(image.GetWidth()) / cxPage;
    auto darkNear = [&](int xDevice, int yDevice) {
        const int x0 = int(xDevice * fToImage), y0 = int(yDevice * fToImage);
        for (int y = y0 - 3; y <= y0 + 3; ++y)
            for (int x = x0 - 1; x <= x0 + 1; ++x)
                if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
                    image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100)
                    return true;
        return false;
    };
    struct WirePoint {
        const char* pszWhat;
        int nRow;
        double xMM;
    };
    const WirePoint wires[] = {
        {"line 1 from the left rail to I01", 0, 31},
        {"line 1 between I01 and i02", 0, 51},
        {"line 1 from i02 on", 0, 85},
        {"line 1's wired third cell", 0, 110},
        {"line 1 into the coil P01", 0, 128},
        {"line 1 from P01 to the right rail", 0, 150},
        {"line 2 after its wired cells", 1, 110},
        {"line 2 from L01 to the right rail", 1, 150},
        {"line 8 into its coil C01", 7, 128},
        {"line 8 from C01 to the right rail", 7, 150},
    };
    for (const WirePoint& w : wires)
        EXPECT_TRUE(darkNear(g.X(w.xMM), g.Y(PrintRowY(w.nRow) + 3))) << "the wire of " << w.pszWhat;
    EXPECT_TRUE(darkNear(g.X(25), g.Y(PrintRowY(3)))) << "the left rail";
    EXPECT_TRUE(darkNear(g.X(60), g.Y(PrintRowY(1)))) << "the link from line 2 up to line 1";

    // The parameter pages: every rule across the table runs clear of the rows, with no text from
    // 0.5 to 1 mm above or below it (the vertical frame lines aside). Their base lies 3 mm above top.
    struct PageRules {
        int nPage;
        std::vector<double> rules;
    };
    const PageRules pages[] = {
        {2, {20, 26, 32, 108, 184, 260}},  // the T, C and R page
        {3, {20, 26, 102, 178, 260}},      // the G and H page
    };
    const double frameColumns[] = {15, 36, 50, 115, 185, 195};
    for (const PageRules& page : pages) {
        const std::string strPagePng = strPng + std::to_string(page.nPage);
        const std::string strToPagePng = "pdftoppm -png -r 254 -f " + std::to_string(page.nPage) + " -l " +
                                         std::to_string(page.nPage) + " -singlefile '" +
                                         std::string(strPdf.utf8_str()) + "' '" + strPagePng + "'";
        ASSERT_EQ(std::system(strToPagePng.c_str()), 0);
        wxImage pageImage;
        ASSERT_TRUE(pageImage.LoadFile(strPagePng + ".png", wxBITMAP_TYPE_PNG));
        auto onFrameColumn = [&](int x) {
            return std::any_of(std::begin(frameColumns), std::end(frameColumns), [&](double xMM) {
                return std::abs(x - g.X(xMM) * fToImage) <= 0.5 * g.pxX * fToImage;
            });
        };
        auto inkBetween = [&](int yDevice1, int yDevice2) {
            for (int y = int(yDevice1 * fToImage); y <= int(yDevice2 * fToImage); ++y)
                for (int x = int(g.X(15.5) * fToImage); x < int(g.X(194.5) * fToImage); ++x)
                    if (!onFrameColumn(x) && pageImage.GetRed(x, y) < 128 && pageImage.GetGreen(x, y) < 128 &&
                        pageImage.GetBlue(x, y) < 128)
                        return true;
            return false;
        };
        for (double yRule : page.rules) {
            EXPECT_TRUE(inkBetween(g.A(yRule) - 2, g.A(yRule) + 2))
                << "page " << page.nPage << " has its rule at " << yRule;
            EXPECT_FALSE(inkBetween(g.A(yRule - 1.0), g.A(yRule - 0.5)))
                << "page " << page.nPage << ": a row runs into the rule at " << yRule << " from above";
            EXPECT_FALSE(inkBetween(g.A(yRule + 0.5), g.A(yRule + 1.0)))
                << "page " << page.nPage << ": a row runs into the rule at " << yRule << " from below";
        }
        if (!std::getenv("RH5_PRINT_PDF_KEEP"))
            wxRemoveFile(strPagePng + ".png");
    }

    if (!std::getenv("RH5_PRINT_PDF_KEEP")) {
        wxRemoveFile(strPdf);
        wxRemoveFile(strText);
        wxRemoveFile(strPng + ".png");
        wxRemoveFile(strBase);
    }
}

}  // namespace
