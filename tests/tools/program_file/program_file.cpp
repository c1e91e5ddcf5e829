// Test utility: makes, copies and checks program files through the editor's own file code.
//   program_file new OUT [--model CODE] [--limit200]   the file of a new program
//   program_file copy IN OUT                           load IN and save it again as OUT
//   program_file check IN                              load IN and print the program check's result
// Each command exits non-zero with a one-line message when a load or a save fails.
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/message_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "platform/archive.h"
#include "platform/res_library.h"

namespace {

class CToolApp : public CRH5LADDERApp {
public:
    bool OnInit() override { return true; }
    int OnExit() override { return 0; }
};

// The program check speaks through message boxes; here their texts go to standard output instead.
class CPrintMessages : public wxModalDialogHook {
public:
    std::string m_strLast;

protected:
    int Enter(wxDialog* pDialog) override {
        if (auto* pBox = dynamic_cast<wxMessageDialog*>(pDialog))
            m_strLast = pBox->GetMessage().utf8_string();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// Every message of the run goes to standard output, so the utility never waits for an answer.
CPrintMessages* g_pMessages = nullptr;

struct Program {
    Program() : pView(new CRH5LADDERView), doc(*new CRH5LADDERDoc) { pView->SetDocument(&doc); }
    ~Program() {
        doc.Modify(false);
        delete pView;  // takes the document with it
    }
    CRH5LADDERView* pView;
    CRH5LADDERDoc& doc;
};

int Fail(const std::string& strWhat) {
    std::fprintf(stderr, "program_file: %s\n", strWhat.c_str());
    return 1;
}

bool Load(Program& p, const char* pszPath, std::string& strError) {
    try {
        CArchive ar = CArchive::FromFile(pszPath);
        p.doc.Serialize(ar);
        return true;
    } catch (const CArchiveException& e) {
        strError = std::string(pszPath) + ": " + e.what();
        return false;
    }
}

bool Save(Program& p, const char* pszPath, std::string& strError) {
    try {
        CArchive ar = CArchive::ForStoring();
        p.doc.Serialize(ar);
        ar.SaveToFile(pszPath);
        return true;
    } catch (const CArchiveException& e) {
        strError = std::string(pszPath) + ": " + e.what();
        return false;
    }
}

int RunNew(int argc, char** argv) {
    if (argc < 3)
        return Fail("usage: program_file new OUT [--model CODE] [--limit200]");
    int nModelCode = 0;
    bool bLimit200 = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--model") == 0 && i + 1 < argc)
            nModelCode = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--limit200") == 0)
            bLimit200 = true;
        else
            return Fail(std::string("unknown option ") + argv[i]);
    }
    g_nLineLimit = bLimit200 ? 200 : 300;
    Program p;
    p.doc.m_nModelCode = nModelCode;
    p.pView->m_byModelCode = uint8_t(nModelCode);
    p.pView->m_bLimit200 = bLimit200;
    p.pView->InitBlockTables();  // the comparator defaults follow the model
    std::string strError;
    return Save(p, argv[2], strError) ? 0 : Fail(strError);
}

int RunCopy(int argc, char** argv) {
    if (argc != 4)
        return Fail("usage: program_file copy IN OUT");
    Program p;
    std::string strError;
    if (!Load(p, argv[2], strError) || !Save(p, argv[3], strError))
        return Fail(strError);
    return 0;
}

int RunCheck(int argc, char** argv) {
    if (argc != 3)
        return Fail("usage: program_file check IN");
    Program p;
    std::string strError;
    if (!Load(p, argv[2], strError))
        return Fail(strError);
    g_pMessages->m_strLast.clear();
    const bool bOk = p.pView->CheckProgram();
    std::printf("%s\n", bOk ? "ok" : ("refused: " + g_pMessages->m_strLast).c_str());
    return 0;
}

}  // namespace

CRH5LADDERApp& wxGetApp() {
    return *static_cast<CRH5LADDERApp*>(wxApp::GetInstance());
}

int main(int argc, char** argv) {
    wxApp::SetInstance(new CToolApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return Fail("cannot start the window system");
    CPrintMessages messages;
    messages.Register();
    g_pMessages = &messages;
    const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
    g_strAppDir = pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR;
    if (!CResLibrary::Get().Load(g_strAppDir + "/zubdll.xrs"))
        return Fail("cannot load the resource library");
    wxGetApp().OpenGlyphFont();

    const std::string strCommand = argc > 1 ? argv[1] : "";
    int nResult = 2;
    if (strCommand == "new")
        nResult = RunNew(argc, argv);
    else if (strCommand == "copy")
        nResult = RunCopy(argc, argv);
    else if (strCommand == "check")
        nResult = RunCheck(argc, argv);
    else
        Fail("usage: program_file new|copy|check ...");
    messages.Unregister();
    wxEntryCleanup();
    return nResult;
}
