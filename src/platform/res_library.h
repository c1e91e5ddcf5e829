// Platform layer: the edition's resource library, the archive "zubdll.xrs" in the program directory.
// It holds the string tables, the XRC resources (object names are the numeric ids) and the pictures.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class wxXmlDocument;

class CResLibrary {
public:
    // The file name of the archive inside the program directory.
    static constexpr const char* RES_ARCHIVE_NAME = "zubdll.xrs";

    // The one library of the running program.
    static CResLibrary& Get();

    // Opens the archive and reads its string table, pictures and XRC resources. Returns false, with
    // nothing loaded, when the file is missing, truncated or not a resource archive.
    bool Load(const wxString& strArchivePath);
    void Unload();
    bool IsLoaded() const { return m_bLoaded; }

    // The text of a string id; empty for an unknown id.
    wxString GetString(unsigned nId) const;
    // A picture by bitmap id; an invalid image or bitmap for an unknown id. A picture may come in a
    // second, larger size ("pictures/<id>@<size>.png"); nSize 0 asks for the base picture.
    wxImage GetImage(unsigned nId, int nSize = 0) const;
    wxBitmap GetBitmap(unsigned nId, int nSize = 0) const;
    bool HasPicture(unsigned nId, int nSize = 0) const {
        return m_pictures.count(PictureKey(nId, nSize)) != 0;
    }

    // String tables are the archive's "strings/*.txt" files; they share one id space.
    static bool IsStringTableName(const wxString& strName);
    // Parses the text of a string table into table: lines "id<TAB>text", '#' comment lines and blank
    // lines; "\n", "\t" and "\\" escapes in the text. Returns false on a malformed line or an id that
    // table already holds.
    static bool ParseStringTable(const std::string& strTable, std::map<unsigned, wxString>& table,
                                 std::string* pError = nullptr);

private:
    bool m_bLoaded = false;
    std::map<unsigned, wxString> m_strings;
    static std::string PictureKey(unsigned nId, int nSize);
    std::map<std::string, std::vector<uint8_t>> m_pictures;  // PNG bytes by file name, decoded when asked for
    std::vector<wxString> m_xrcNames;  // names under which the XRC documents were loaded
};

// Shorthands used across the system.
wxString LoadResString(unsigned nId);
wxBitmap LoadResBitmap(unsigned nId);
