// Platform layer: the edition's resource library, the archive "zubdll.xrs" in the program directory.
// It holds the string tables, the XRC resources (object names are the numeric ids) and the pictures;
// this is its window half, built on the window-free archive reader of res_archive.h.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/res_archive.h"

class CResLibrary {
public:
    // The file name of the archive inside the program directory.
    static constexpr const char* RES_ARCHIVE_NAME = CResArchive::RES_ARCHIVE_NAME;

    // The one library of the running program. Its strings are CResArchive::Get()'s, so LoadResString
    // serves what it loaded.
    static CResLibrary& Get();

    // A library of its own, whose strings no shorthand serves.
    CResLibrary() : m_strings(m_ownStrings) {}
    CResLibrary(const CResLibrary&) = delete;
    CResLibrary& operator=(const CResLibrary&) = delete;

    // Opens the archive and reads its string table, pictures and XRC resources. Returns false, with
    // nothing loaded and no XRC document registered, when the file is missing, truncated or not a
    // resource archive, a file is refused by CResArchive::ReadEntries, or an XRC document is bad.
    bool Load(const wxString& strArchivePath);
    void Unload();
    bool IsLoaded() const { return m_bLoaded; }

    // The text of a string id; empty for an unknown id.
    wxString GetString(unsigned nId) const { return m_strings.GetString(nId); }
    // A picture by bitmap id; an invalid image or bitmap for an unknown id. A picture may come in a
    // second, larger size ("pictures/<id>@<size>.png"); nSize 0 asks for the base picture.
    wxImage GetImage(unsigned nId, int nSize = 0) const;
    wxBitmap GetBitmap(unsigned nId, int nSize = 0) const;
    bool HasPicture(unsigned nId, int nSize = 0) const {
        return m_pictures.count(PictureKey(nId, nSize)) != 0;
    }

private:
    explicit CResLibrary(CResArchive& strings) : m_strings(strings) {}

    bool m_bLoaded = false;
    CResArchive m_ownStrings;  // unused by the program's library, whose strings are shared
    CResArchive& m_strings;
    static std::string PictureKey(unsigned nId, int nSize);
    std::map<std::string, std::vector<uint8_t>> m_pictures;  // PNG bytes by file name, decoded when asked for
    std::vector<wxString> m_xrcNames;  // names under which the XRC documents were loaded
};

// Shorthand used across the system; LoadResString comes with res_archive.h.
wxBitmap LoadResBitmap(unsigned nId);
