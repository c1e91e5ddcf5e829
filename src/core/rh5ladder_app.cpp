// Application core: start-up of the editor, the resource library and the glyph font.
// Without its resource library the program has no texts at all, so it ends silently.
#include "core/rh5ladder_app.h"

#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/sysopt.h>
#include <wx/textfile.h>

#include <cstring>

#include "core/doc_manager.h"
#include "core/main_frame.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "platform/ui/desktop_registration.h"
#include "platform/ui/res_library.h"
#include "platform/user_config.h"
#include "res/string_ids.h"

namespace {
constexpr const char* CONFIG_FRAMEWORK_LIST = "/Recent File List";
constexpr const char* HANDOVER_FILE_NAME = "curfile.ini";

// The settings file of an edition: settings.ini in its configuration folder.
wxString UserConfigFile(const wxString& strBrand) {
    return wxFileName(UserConfigDir(strBrand), "settings.ini").GetFullPath();
}
}  // namespace

wxString g_strAppDir;
wxFile* g_pGlyphFontFile = nullptr;

bool ReadFontGlyph(uint8_t hi, uint8_t lo, uint8_t* pGlyph) {
    std::memset(pGlyph, 0, GLYPH_FONT_GLYPH_BYTES);
    if (!g_pGlyphFontFile || hi < 0xA1 || hi > 0xFE || lo < 0xA1 || lo > 0xFE)
        return false;
    const wxFileOffset nOffset = wxFileOffset((hi - 0xA1) * 94 + (lo - 0xA1)) * GLYPH_FONT_GLYPH_BYTES;
    uint8_t buf[GLYPH_FONT_GLYPH_BYTES];
    if (g_pGlyphFontFile->Seek(nOffset) != nOffset ||
        g_pGlyphFontFile->Read(buf, sizeof buf) != ssize_t(sizeof buf))
        return false;
    std::memcpy(pGlyph, buf, sizeof buf);
    return true;
}

CRH5LADDERApp::CRH5LADDERApp() = default;

wxString CRH5LADDERApp::FindProgramDir() {
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

bool CRH5LADDERApp::LoadResourceLibrary() {
    return CResLibrary::Get().Load(wxFileName(g_strAppDir, CResLibrary::RES_ARCHIVE_NAME).GetFullPath());
}

bool CRH5LADDERApp::OpenGlyphFont() {
    delete g_pGlyphFontFile;
    g_pGlyphFontFile = nullptr;
    auto pFile = std::make_unique<wxFile>();
    const wxString strPath = wxFileName(g_strAppDir, GLYPH_FONT_NAME).GetFullPath();
    if (!wxFileName::FileExists(strPath) || !pFile->Open(strPath, wxFile::read))
        return false;
    g_pGlyphFontFile = pFile.release();
    return true;
}

bool CRH5LADDERApp::InitInstance() {
    if (!wxApp::OnInit())
        return false;  // the command line
    wxInitAllImageHandlers();
    // The help book is a zip archive of HTML pages; the system's MIME database may call .htm files
    // XHTML, which the help viewer would show as source, so file types go by extension alone.
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    g_strAppDir = FindProgramDir();
    return StartUp();
}

void CRH5LADDERApp::OnInitCmdLine(wxCmdLineParser& parser) {
    parser.AddParam(wxString(), wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool CRH5LADDERApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    // A command line without a program names none, also after one that named one.
    m_strCommandLineFile = parser.GetParamCount() > 0 ? parser.GetParam(0) : wxString();
    return true;
}

bool CRH5LADDERApp::CreateFrames() {
    wxConfigBase* pConfig = wxConfigBase::Get();
    m_pDocManager = std::make_unique<CDocManager>();
    m_pDocManager->SetMaxDocsOpen(2);  // the new program is opened before the old one is closed
    if (pConfig) {
        pConfig->SetPath(CONFIG_FRAMEWORK_LIST);
        m_pDocManager->FileHistoryLoad(*pConfig);
        pConfig->SetPath("/");
        m_recentFiles.Load(*pConfig);
    }
    m_pDocTemplate = new wxDocTemplate(m_pDocManager.get(), LoadResString(res::IDS_FRAME_TITLE),
                                       "*." + ProgramExtension(), wxString(), ProgramExtension(), "Program",
                                       "Program View", CLASSINFO(CRH5LADDERDoc), CLASSINFO(CRH5LADDERView));
    m_pMainFrame = new CMainFrame(m_pDocManager.get());
    SetTopWindow(m_pMainFrame);
    m_pMainFrame->DragAcceptFiles(true);
    m_pMainFrame->Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& event) {
        for (int i = 0; i < event.GetNumberOfFiles(); ++i)
            OpenDocumentFile(event.GetFiles()[i]);
    });
    UpdateRecentMenu();
    return true;
}

bool CRH5LADDERApp::StartUp() {
    if (!LoadResourceLibrary())
        return false;
    SetAppDisplayName(LoadResString(res::IDS_FRAME_TITLE));
    // The brand code keys the user's settings, so editions never share their recent files.
    SetAppName(LoadResString(res::IDS_BRAND_CODE));
    // A second start-up in one process (the tests start up again and again) replaces the settings
    // object, and the one it replaces is written out and released.
    delete wxConfigBase::Set(new wxFileConfig(GetAppName(), wxString(), UserConfigFile(GetAppName()),
                                              wxString(), wxCONFIG_USE_LOCAL_FILE));
    if (!CreateFrames())
        return false;
    RegisterDocumentType();

    // The font comes before the command line's program, whose view reads the built-in glyphs.
    if (!OpenGlyphFont()) {
        m_dlgMessage.m_strText = LoadResString(res::IDS_FILE_MISSING);
        m_dlgMessage.DoModal();
        m_pMainFrame->Destroy();
        m_pMainFrame = nullptr;
        return false;
    }
    // A program that cannot be opened has been reported; the editor carries on without it, as after
    // a File Open that failed.
    if (!m_strCommandLineFile.empty())
        OpenByPath(m_strCommandLineFile);
    m_pMainFrame->Maximize();
    m_pMainFrame->Show();
    TakeHandOverFile();
    return true;
}

void CRH5LADDERApp::TakeHandOverFile() {
    const wxString strPath = wxFileName(wxFileName::GetTempDir(), HANDOVER_FILE_NAME).GetFullPath();
    if (!wxFileName::FileExists(strPath))
        return;
    {
        wxTextFile file;
        if (file.Open(strPath) && file.GetLineCount() >= 2 && file.GetLine(0) == "1")
            m_pCurrentDoc = m_pDocManager->CreateDocument(file.GetLine(1), wxDOC_SILENT);
    }
    wxLogNull noLog;  // a hand-over file that cannot be deleted stays, without a message
    wxRemoveFile(strPath);
}

void CRH5LADDERApp::ExitInstance() {
    CResLibrary::Get().Unload();
    if (wxConfigBase* pConfig = wxConfigBase::Get(false)) {
        m_recentFiles.Save(*pConfig);
        if (m_pDocManager) {
            pConfig->SetPath(CONFIG_FRAMEWORK_LIST);
            m_pDocManager->FileHistorySave(*pConfig);
            pConfig->SetPath("/");
        }
        pConfig->Flush();
    }
    delete g_pGlyphFontFile;
    g_pGlyphFontFile = nullptr;
}

int CRH5LADDERApp::OnExit() {
    ExitInstance();
    WaitForDesktopCacheRefresh();
    m_pDocManager.reset();
    delete wxConfigBase::Set(nullptr);
    return wxApp::OnExit();
}

void CRH5LADDERApp::RegisterDocumentType() {
    const std::string strHome = UserDataHome();
    if (strHome.empty())
        return;
    const std::string strExecutable = wxStandardPaths::Get().GetExecutablePath().utf8_string();
    ::RegisterDocumentType(EditionDesktopRegistration(strExecutable), strHome);
}
