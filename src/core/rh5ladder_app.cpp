// Application core: start-up of the editor, the resource library and the glyph font.
// Without its resource library the program has no texts at all, so it ends silently.
#include "core/rh5ladder_app.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/sysopt.h>

#include <cstring>

#include "core/main_frame.h"
#include "platform/res_library.h"
#include "res/string_ids.h"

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
    wxInitAllImageHandlers();
    // The help book is a zip archive of HTML pages; the system's MIME database may call .htm files
    // XHTML, which the help viewer would show as source, so file types go by extension alone.
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    g_strAppDir = FindProgramDir();
    return StartUp();
}

bool CRH5LADDERApp::StartUp() {
    if (!LoadResourceLibrary())
        return false;
    SetAppDisplayName(LoadResString(res::IDS_APP_NAME));

    m_pDocManager = std::make_unique<wxDocManager>();
    m_pMainFrame = new CMainFrame(m_pDocManager.get());
    SetTopWindow(m_pMainFrame);
    m_pMainFrame->Maximize();
    m_pMainFrame->Show();

    if (!OpenGlyphFont()) {
        wxMessageDialog(m_pMainFrame, LoadResString(res::IDS_FILE_MISSING), GetAppDisplayName(),
                        wxOK | wxICON_ERROR)
            .ShowModal();
        m_pMainFrame->Destroy();
        m_pMainFrame = nullptr;
        return false;
    }
    return true;
}

void CRH5LADDERApp::ExitInstance() {
    CResLibrary::Get().Unload();
    delete g_pGlyphFontFile;
    g_pGlyphFontFile = nullptr;
}

int CRH5LADDERApp::OnExit() {
    ExitInstance();
    return wxApp::OnExit();
}
