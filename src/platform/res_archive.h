// Platform layer: the window-free half of the resource library: the archive "zubdll.xrs" read into
// named entries, and its string tables. Programs without a display load the strings from here alone.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One file of the archive: its path inside the archive ('/' separators) and its bytes.
struct ResEntry {
    wxString strName;
    std::vector<uint8_t> bytes;
};

class CResArchive {
public:
    // The file name of the archive inside the program directory.
    static constexpr const char* RES_ARCHIVE_NAME = "zubdll.xrs";

    // The archive is held in memory whole, so what its headers declare is bounded before anything is
    // inflated: a few hundred kilobytes of archive must not make the program take hundreds of
    // megabytes. The built library's largest file is under 10 KB and all its files together about
    // 50 KB; the limits leave room for larger pictures and many more tables.
    static constexpr size_t RES_ENTRY_LIMIT = size_t(1) << 20;     // one file, inflated
    static constexpr size_t RES_ARCHIVE_LIMIT = size_t(16) << 20;  // all files together, inflated

    // The strings of the running program, the ones LoadResString serves.
    static CResArchive& Get();

    // Reads every file of the archive into entries, in archive order. Returns false, with entries
    // empty, when the file is missing, truncated or not a zip archive, or when a file's size is
    // unknown, past RES_ENTRY_LIMIT, or not what its data inflates to, or the sizes of all files
    // together pass RES_ARCHIVE_LIMIT.
    static bool ReadEntries(const wxString& strArchivePath, std::vector<ResEntry>& entries);
    // The same for an archive that is already open as a stream.
    static bool ReadEntries(wxInputStream& stream, std::vector<ResEntry>& entries);

    // Reads the archive and keeps its string tables only, touching no window resource. Returns false,
    // with nothing loaded, when the archive cannot be read or holds no well-formed string table.
    bool Load(const wxString& strArchivePath);
    // Takes the string tables among entries, replacing what was loaded. Returns false, with nothing
    // loaded, when there is none or one is malformed.
    bool LoadStrings(const std::vector<ResEntry>& entries);
    void Unload();
    bool IsLoaded() const { return m_bLoaded; }

    // The text of a string id; empty for an unknown id.
    wxString GetString(unsigned nId) const;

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
};

// The text of a string id of the running program; empty for an unknown id or before a load.
wxString LoadResString(unsigned nId);
