// Platform layer: loading the resource archive and serving strings, pictures and XRC resources by id.
// The archive is read whole at start-up; pictures stay encoded until someone asks for them.
#include "platform/res_library.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>
#include <wx/zipstrm.h>

#include <memory>

namespace {

// Load reads the archive in one pass and sorts its entries by name: string tables are parsed into
// one map, pictures are kept as PNG bytes under their file name, and XRC files are set aside until
// the archive has ended cleanly, then handed to the global wxXmlResource. The members are filled
// at the very end, so a failed Load leaves both maps empty. The getters look ids up in those maps
// and give an empty value until a Load has succeeded. LoadResString and LoadResBitmap ask the
// shared object from Get.
constexpr const char* RES_STRING_FOLDER = "strings/";  // one table per part of the system
constexpr const char* RES_PICTURE_FOLDER = "pictures/";

bool ParseId(const std::string& strDigits, unsigned& nId) {
    // Nine digits reach at most 999999999, which fits an unsigned, so neither std::stoul nor the
    // cast can overflow. Leading zeros are dropped: "007" and "7" are the same id.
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
        // A lone backslash at the end of the text has nothing to escape and is kept as it is.
        if (strText[i] != '\\' || i + 1 == strText.size()) {
            strOut += strText[i];
            continue;
        }
        const char c = strText[++i];
        // An unknown escape gives the character itself. Going through the text once matters: two
        // backslashes followed by n become one backslash and an n, not a line break.
        strOut += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return strOut;
}

// Reads one whole entry; false when the archive ends early or its checksum fails.
bool ReadEntry(wxZipInputStream& zip, const wxZipEntry& entry, std::vector<uint8_t>& bytes) {
    // Load passes the same buffer for each entry, so the previous entry's bytes must go first.
    bytes.clear();
    char buf[16384];
    while (true) {
        zip.Read(buf, sizeof buf);
        const size_t n = zip.LastRead();
        bytes.insert(bytes.end(), buf, buf + n);
        if (n == 0)
            break;
    }
    if (zip.GetLastError() != wxSTREAM_EOF)
        return false;
    // An entry whose header gives no size can't be checked for length and is accepted on the clean
    // end of its data alone.
    return entry.GetSize() == wxInvalidOffset || bytes.size() == size_t(entry.GetSize());
}

}  // namespace

bool CResLibrary::IsStringTableName(const wxString& strName) {
    return strName.StartsWith(RES_STRING_FOLDER) && strName.EndsWith(".txt");
}

CResLibrary& CResLibrary::Get() {
    static CResLibrary s_library;
    return s_library;
}

bool CResLibrary::ParseStringTable(const std::string& strTable, std::map<unsigned, wxString>& table,
                                   std::string* pError) {
    size_t nStart = 0;
    int nLine = 0;
    while (nStart < strTable.size()) {
        size_t nEnd = strTable.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = strTable.size();
        std::string strLine = strTable.substr(nStart, nEnd - nStart);
        // For a last line without a line break this is one past the size, which ends the loop.
        nStart = nEnd + 1;
        ++nLine;
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        if (strLine.empty() || strLine[0] == '#')
            continue;
        // The first tab ends the id; later tabs belong to the text, and an empty text is allowed.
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

bool CResLibrary::Load(const wxString& strArchivePath) {
    Unload();
    // A bad archive is reported by the caller's outcome alone: start-up ends without a message.
    wxLogNull noLog;
    wxFFileInputStream file(strArchivePath);
    if (!file.IsOk())
        return false;
    wxZipInputStream zip(file);
    if (!zip.IsOk())
        return false;

    // Collected in locals, so a bad entry halfway through doesn't leave a partly filled library.
    std::map<unsigned, wxString> strings;
    std::map<std::string, std::vector<uint8_t>> pictures;
    std::vector<std::pair<wxString, std::vector<uint8_t>>> xrcFiles;
    bool bHasStrings = false;
    std::vector<uint8_t> bytes;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        if (entry->IsDir())
            continue;
        if (!ReadEntry(zip, *entry, bytes))
            return false;
        const wxString strName = entry->GetName(wxPATH_UNIX);
        if (IsStringTableName(strName)) {
            if (!ParseStringTable(std::string(bytes.begin(), bytes.end()), strings))
                return false;
            bHasStrings = true;
        } else if (strName.StartsWith(RES_PICTURE_FOLDER) && strName.EndsWith(".png")) {
            pictures[wxFileName(strName).GetName().ToStdString()] = bytes;
        } else if (strName.EndsWith(".xrc")) {
            xrcFiles.emplace_back(strName, bytes);
        }
    }
    // A truncated archive stops short of its directory; only a cleanly ended one is taken.
    if (!bHasStrings || !zip.Eof())
        return false;

    // The static makes this run once per process, since each call to InitAllHandlers adds the
    // handlers again.
    static const bool s_bHandlers = (wxXmlResource::Get()->InitAllHandlers(), true);
    (void)s_bHandlers;
    std::vector<wxString> xrcNames;
    for (auto& [strName, xrcBytes] : xrcFiles) {
        wxMemoryInputStream in(xrcBytes.data(), xrcBytes.size());
        auto doc = std::make_unique<wxXmlDocument>();
        if (!doc->Load(in, "UTF-8") || !doc->IsOk())
            return false;
        // Unload must pass this same name to wxXmlResource, so it is kept in m_xrcNames.
        const wxString strDocName = "zubdll.xrs/" + strName;
        if (!wxXmlResource::Get()->LoadDocument(doc.release(), strDocName))
            return false;
        xrcNames.push_back(strDocName);
    }

    m_strings = std::move(strings);
    m_pictures = std::move(pictures);
    m_xrcNames = std::move(xrcNames);
    m_bLoaded = true;
    return true;
}

void CResLibrary::Unload() {
    // Unloads by name, which leaves XRC documents loaded elsewhere in place.
    for (const wxString& strName : m_xrcNames)
        wxXmlResource::Get()->Unload(strName);
    m_xrcNames.clear();
    m_strings.clear();
    m_pictures.clear();
    m_bLoaded = false;
}

wxString CResLibrary::GetString(unsigned nId) const {
    const auto it = m_strings.find(nId);
    return it == m_strings.end() ? wxString() : it->second;
}

// Size 0 gives "120", the base picture; size 32 gives "120@32".
std::string CResLibrary::PictureKey(unsigned nId, int nSize) {
    return nSize ? std::to_string(nId) + "@" + std::to_string(nSize) : std::to_string(nId);
}

wxImage CResLibrary::GetImage(unsigned nId, int nSize) const {
    const auto it = m_pictures.find(PictureKey(nId, nSize));
    if (it == m_pictures.end())
        return wxImage();
    // The stream reads the stored bytes in place, and the picture is decoded again at each call.
    // LoadFile needs wxImage's PNG handler to be registered.
    wxMemoryInputStream in(it->second.data(), it->second.size());
    wxImage image;
    if (!image.LoadFile(in, wxBITMAP_TYPE_PNG))
        return wxImage();
    return image;
}

wxBitmap CResLibrary::GetBitmap(unsigned nId, int nSize) const {
    const wxImage image = GetImage(nId, nSize);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxString LoadResString(unsigned nId) {
    return CResLibrary::Get().GetString(nId);
}

wxBitmap LoadResBitmap(unsigned nId) {
    return CResLibrary::Get().GetBitmap(nId);
}
