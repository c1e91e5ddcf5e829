// Application core: the recent-program list, its configuration keys and its menu entries.
#include "core/recent_file_list.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <algorithm>

namespace {
// The leading slash makes the path absolute, so the keys are found whatever path the configuration
// object is set to.
constexpr const char* RECENT_GROUP = "/ZUB File List";
constexpr const char* RECENT_KEY = "ZUBFile%d";
}  // namespace

void CRecentFileList::Load(wxConfigBase& config) {
    m_paths.clear();
    // Missing or empty keys are skipped and the gap closes: with only keys 1 and 3 set, their
    // paths get indexes 0 and 1.
    for (int n = 1; n <= RECENT_MAX; ++n) {
        wxString strPath;
        if (config.Read(wxString(RECENT_GROUP) + "/" + wxString::Format(RECENT_KEY, n), &strPath) &&
            !strPath.empty())
            m_paths.push_back(strPath);
    }
}

void CRecentFileList::Save(wxConfigBase& config) const {
    // The old keys go first; otherwise a list that shrank from 8 to 5 would leave keys 6 to 8 to
    // be loaded again.
    config.DeleteGroup(RECENT_GROUP);
    for (int n = 1; n <= GetCount(); ++n)
        config.Write(wxString(RECENT_GROUP) + "/" + wxString::Format(RECENT_KEY, n), m_paths[size_t(n - 1)]);
    config.Flush();
}

void CRecentFileList::Add(const wxString& strPath) {
    if (strPath.empty())
        return;
    // Made absolute so that a relative and a full name of one file compare equal below; letter
    // case still counts.
    const wxString strFull = wxFileName(strPath).GetAbsolutePath();
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), strFull), m_paths.end());
    m_paths.insert(m_paths.begin(), strFull);
    if (m_paths.size() > size_t(RECENT_MAX))
        m_paths.resize(RECENT_MAX);
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex >= 0 && nIndex < GetCount())
        m_paths.erase(m_paths.begin() + nIndex);
}

wxString CRecentFileList::Get(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_paths[size_t(nIndex)] : wxString();
}

wxString AbbreviatePath(const wxString& strPath, size_t nMax) {
    if (strPath.length() <= nMax)
        return strPath;
    const wxFileName name(strPath);
    const wxString strFile = name.GetFullName();
    // The separator and "..." need 4 characters. At nMax 30 a name of 26 or more is returned
    // alone, even when it is longer than nMax.
    if (strFile.length() + 4 >= nMax)
        return strFile;
    // Keep the start of the path and as many trailing folders as fit before the file name.
    wxArrayString dirs = name.GetDirs();
    const wxString strSep = wxFileName::GetPathSeparator();
    const wxString strHead = name.GetVolume().empty() ? strSep : name.GetVolume() + ":" + strSep;
    wxString strTail = strSep + strFile;
    // Folders return from the last backwards, never the first. With nMax 30,
    // /home/user/projects/plc/main.abc gives /.../projects/plc/main.abc (26 characters); adding
    // user would make 31.
    for (int i = int(dirs.size()) - 1; i > 0; --i) {
        const wxString strTry = strSep + dirs[size_t(i)] + strTail;
        if (strHead.length() + 3 + strTry.length() > nMax)
            break;
        strTail = strTry;
    }
    return strHead + "..." + strTail;
}

wxString CRecentFileList::GetMenuLabel(int nIndex) const {
    wxString strPath = AbbreviatePath(Get(nIndex), RECENT_SHOWN_CHARS);
    // Doubled after shortening, so the limit counts the characters shown; a single & would mark a
    // shortcut key.
    strPath.Replace("&", "&&");
    return wxString::Format("&%d %s", nIndex + 1, strPath);
}

void CRecentFileList::UpdateMenu(wxMenu& menu, const wxString& strPlaceholder) const {
    auto isRecent = [](int id) { return id >= wxID_FILE1 && id < wxID_FILE1 + RECENT_MAX; };
    int nPos = -1;
    // The index stays after a removal, because the next item moves into that position.
    for (size_t i = 0; i < menu.GetMenuItemCount();) {
        wxMenuItem* pItem = menu.FindItemByPosition(i);
        if (!isRecent(pItem->GetId())) {
            ++i;
            continue;
        }
        if (nPos < 0)
            nPos = int(i);
        menu.Destroy(pItem);
    }
    // Without an old recent item the place is unknown, so nothing is inserted. The placeholder
    // takes wxID_FILE1 so that the next update finds it.
    if (nPos < 0)
        return;
    if (m_paths.empty()) {
        menu.Insert(size_t(nPos), wxID_FILE1, strPlaceholder)->Enable(false);
        return;
    }
    for (int n = 0; n < GetCount(); ++n)
        menu.Insert(size_t(nPos + n), wxID_FILE1 + n, GetMenuLabel(n));
}
