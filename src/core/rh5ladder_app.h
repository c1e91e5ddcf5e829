// Application core: the application object, its start-up and the program-wide globals it owns.
#pragma once

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/file.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

class CMainFrame;

// The program directory, without a trailing separator.
extern wxString g_strAppDir;
// The 16x16 glyph font, open from start-up until exit; null when it could not be opened.
extern wxFile* g_pGlyphFontFile;

// Glyph font layout: 94 x 94 GB2312 glyphs of 32 bytes (16 rows of two bytes, leftmost pixel in bit 7).
constexpr const char* GLYPH_FONT_NAME = "CHS16.FON";
constexpr size_t GLYPH_FONT_GLYPH_BYTES = 32;
constexpr size_t GLYPH_FONT_SIZE = 94 * 94 * GLYPH_FONT_GLYPH_BYTES;

// Reads the glyph of the GB2312 character (hi, lo) from the open font into pGlyph (32 bytes).
// Returns false, leaving pGlyph zero, when the font is not open, a byte is outside 0xA1..0xFE or
// the file is too short to hold the glyph.
bool ReadFontGlyph(uint8_t hi, uint8_t lo, uint8_t* pGlyph);

class CRH5LADDERApp : public wxApp {
public:
    CRH5LADDERApp();

    bool OnInit() override { return InitInstance(); }
    int OnExit() override;

    // Start-up; false ends the program.
    bool InitInstance();
    // Start-up from the resource library on, with g_strAppDir already set.
    bool StartUp();
    void ExitInstance();

    // The steps of start-up that later steps and tests call on their own.
    static wxString FindProgramDir();
    bool LoadResourceLibrary();
    bool OpenGlyphFont();

    wxDocManager* GetDocManager() const { return m_pDocManager.get(); }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }

private:
    std::unique_ptr<wxDocManager> m_pDocManager;
    CMainFrame* m_pMainFrame = nullptr;  // owned by the window system once shown
};

wxDECLARE_APP(CRH5LADDERApp);
