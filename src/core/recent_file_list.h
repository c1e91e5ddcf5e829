// Application core: the application's own list of recently opened programs, kept in the user's
// configuration under "ZUB File List" and shown as the File menu's recent entries.
#pragma once

#include <wx/string.h>

#include <vector>

class wxConfigBase;
class wxMenu;

class CRecentFileList {
public:
    static constexpr int RECENT_MAX = 8;
    static constexpr size_t RECENT_SHOWN_CHARS = 30;

    void Load(wxConfigBase& config);
    void Save(wxConfigBase& config) const;

    // Puts a path first; a path already listed moves up; the oldest falls off past eight.
    void Add(const wxString& strPath);
    void Remove(int nIndex);
    int GetCount() const { return int(m_paths.size()); }
    wxString Get(int nIndex) const;

    // The menu text of entry n: its number and the path, shortened to 30 characters by leaving out
    // folders from the middle, so the file name always shows.
    wxString GetMenuLabel(int nIndex) const;
    // Replaces the recent entries of a menu (the items wxID_FILE1..) by the list's, at the place of
    // the first of them; an empty list leaves one disabled placeholder with strPlaceholder.
    void UpdateMenu(wxMenu& menu, const wxString& strPlaceholder) const;

private:
    std::vector<wxString> m_paths;
};

// Shortens a path to at most nMax characters: the file name is kept whole, folders are left out
// from the middle and "..." stands for them.
wxString AbbreviatePath(const wxString& strPath, size_t nMax);
