// Platform layer: reading the resource archive into entries and serving its strings by id.
// Nothing here needs a display, so the tools that read program files can use it as well.
#include "platform/res_archive.h"

#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace {

constexpr const char* RES_STRING_FOLDER = "strings/";  // one table per part of the system

bool ParseId(const std::string& strDigits, unsigned& nId) {
    if (strDigits.empty() || strDigits.size() > 9)
        return false;
    for (char c : strDigits)
        if (c < '0' || c > '9')
            return false;
    nId = static_cast<unsigned>(std::stoul(strDigits));
    return true;
}

std::string Unescape(const std::string& strText) {
    std::string strOut;
    for (size_t i = 0; i < strText.size(); ++i) {
        if (strText[i] != '\\' || i + 1 == strText.size()) {
            strOut += strText[i];
            continue;
        }
        const char c = strText[++i];
        strOut += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return strOut;
}

// Reads one whole entry of the size its header declares and not a byte more, so a header that
// understates its data cannot make the reader take more than the header allowed for. nTotal counts
// the sizes the archive's entries have declared so far. False for an entry of unknown size, one past
// the limits, one whose data ends early or goes on past its size, or one whose checksum fails.
bool ReadEntry(wxZipInputStream& zip, const wxZipEntry& entry, std::vector<uint8_t>& bytes, size_t& nTotal) {
    bytes.clear();
    const wxFileOffset nDeclared = entry.GetSize();
    if (nDeclared < 0 || uint64_t(nDeclared) > CResArchive::RES_ENTRY_LIMIT ||
        nTotal + size_t(nDeclared) > CResArchive::RES_ARCHIVE_LIMIT)
        return false;
    nTotal += size_t(nDeclared);
    bytes.resize(size_t(nDeclared));
    if (!bytes.empty() && !zip.ReadAll(bytes.data(), bytes.size()))
        return false;
    // The stream checks the length and checksum when it meets the end of the data, which the read of
    // one more byte reaches; that byte must not exist.
    uint8_t byPast = 0;
    if (zip.Read(&byPast, 1).LastRead() != 0)
        return false;
    return zip.GetLastError() == wxSTREAM_EOF;
}

}  // namespace

CResArchive& CResArchive::Get() {
    static CResArchive s_archive;
    return s_archive;
}

bool CResArchive::IsStringTableName(const wxString& strName) {
    return strName.StartsWith(RES_STRING_FOLDER) && strName.EndsWith(".txt");
}

bool CResArchive::ParseStringTable(const std::string& strTable, std::map<unsigned, wxString>& table,
                                   std::string* pError) {
    size_t nStart = 0;
    int nLine = 0;
    while (nStart < strTable.size()) {
        size_t nEnd = strTable.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = strTable.size();
        std::string strLine = strTable.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        ++nLine;
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        if (strLine.empty() || strLine[0] == '#')
            continue;
        const size_t nTab = strLine.find('\t');
        unsigned nId = 0;
        if (nTab == std::string::npos || !ParseId(strLine.substr(0, nTab), nId)) {
            if (pError)
                *pError = "line " + std::to_string(nLine) + ": expected id<TAB>text";
            return false;
        }
        // The tables of all parts share one id space, so an id given twice is an error wherever it stands.
        if (!table.emplace(nId, wxString::FromUTF8(Unescape(strLine.substr(nTab + 1)))).second) {
            if (pError)
                *pError = "line " + std::to_string(nLine) + ": id " + std::to_string(nId) + " repeated";
            return false;
        }
    }
    return true;
}

bool CResArchive::ReadEntries(const wxString& strArchivePath, std::vector<ResEntry>& entries) {
    entries.clear();
    wxLogNull noLog;
    wxFFileInputStream file(strArchivePath);
    return file.IsOk() && ReadEntries(file, entries);
}

bool CResArchive::ReadEntries(wxInputStream& stream, std::vector<ResEntry>& entries) {
    entries.clear();
    // A bad archive is reported by the caller's outcome alone: start-up ends without a message.
    wxLogNull noLog;
    wxZipInputStream zip(stream);
    if (!zip.IsOk())
        return false;

    std::vector<ResEntry> read;
    size_t nTotal = 0;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        if (entry->IsDir())
            continue;
        ResEntry& item = read.emplace_back();
        item.strName = entry->GetName(wxPATH_UNIX);
        if (!ReadEntry(zip, *entry, item.bytes, nTotal))
            return false;
    }
    // A truncated archive stops short of its directory; only a cleanly ended one is taken.
    if (!zip.Eof())
        return false;
    entries = std::move(read);
    return true;
}

bool CResArchive::LoadStrings(const std::vector<ResEntry>& entries) {
    Unload();
    std::map<unsigned, wxString> strings;
    bool bHasStrings = false;
    for (const ResEntry& entry : entries) {
        if (!IsStringTableName(entry.strName))
            continue;
        if (!ParseStringTable(std::string(entry.bytes.begin(), entry.bytes.end()), strings))
            return false;
        bHasStrings = true;
    }
    if (!bHasStrings)
        return false;
    m_strings = std::move(strings);
    m_bLoaded = true;
    return true;
}

bool CResArchive::Load(const wxString& strArchivePath) {
    Unload();
    std::vector<ResEntry> entries;
    return ReadEntries(strArchivePath, entries) && LoadStrings(entries);
}

void CResArchive::Unload() {
    m_strings.clear();
    m_bLoaded = false;
}

wxString CResArchive::GetString(unsigned nId) const {
    const auto it = m_strings.find(nId);
    return it == m_strings.end() ? wxString() : it->second;
}

wxString LoadResString(unsigned nId) {
    return CResArchive::Get().GetString(nId);
}
