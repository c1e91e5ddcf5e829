// Platform layer: loading the resource archive and serving strings, pictures and XRC resources by id.
// The archive is read whole at start-up; pictures stay encoded until someone asks for them.
#include "platform/ui/res_library.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <memory>

namespace {

constexpr const char* RES_PICTURE_FOLDER = "pictures/";

}  // namespace

CResLibrary& CResLibrary::Get() {
    static CResLibrary s_library(CResArchive::Get());
    return s_library;
}

bool CResLibrary::Load(const wxString& strArchivePath) {
    Unload();
    std::vector<ResEntry> entries;
    CResArchive strings;
    if (!CResArchive::ReadEntries(strArchivePath, entries) || !strings.LoadStrings(entries))
        return false;

    std::map<std::string, std::vector<uint8_t>> pictures;
    std::vector<const ResEntry*> xrcFiles;
    for (ResEntry& entry : entries) {
        if (entry.strName.StartsWith(RES_PICTURE_FOLDER) && entry.strName.EndsWith(".png"))
            pictures[wxFileName(entry.strName).GetName().ToStdString()] = std::move(entry.bytes);
        else if (entry.strName.EndsWith(".xrc"))
            xrcFiles.push_back(&entry);
    }

    // The class library's own complaints about a bad document stay silent, as a bad archive does.
    wxLogNull noLog;
    // Every document is parsed before the first is registered, and a registration that fails takes
    // back the ones before it, so a refused archive leaves no resource of its own behind.
    std::vector<std::unique_ptr<wxXmlDocument>> docs;
    for (const ResEntry* pEntry : xrcFiles) {
        wxMemoryInputStream in(pEntry->bytes.data(), pEntry->bytes.size());
        auto& doc = docs.emplace_back(std::make_unique<wxXmlDocument>());
        if (!doc->Load(in, "UTF-8") || !doc->IsOk())
            return false;
    }
    static const bool s_bHandlers = (wxXmlResource::Get()->InitAllHandlers(), true);
    (void)s_bHandlers;
    std::vector<wxString> xrcNames;
    for (size_t i = 0; i < docs.size(); ++i) {
        const wxString strDocName = wxString(RES_ARCHIVE_NAME) + "/" + xrcFiles[i]->strName;
        if (!wxXmlResource::Get()->LoadDocument(docs[i].release(), strDocName)) {
            for (const wxString& strLoaded : xrcNames)
                wxXmlResource::Get()->Unload(strLoaded);
            return false;
        }
        xrcNames.push_back(strDocName);
    }

    m_strings = std::move(strings);
    m_pictures = std::move(pictures);
    m_xrcNames = std::move(xrcNames);
    m_bLoaded = true;
    return true;
}

void CResLibrary::Unload() {
    for (const wxString& strName : m_xrcNames)
        wxXmlResource::Get()->Unload(strName);
    m_xrcNames.clear();
    m_strings.Unload();
    m_pictures.clear();
    m_bLoaded = false;
}

std::string CResLibrary::PictureKey(unsigned nId, int nSize) {
    return nSize ? std::to_string(nId) + "@" + std::to_string(nSize) : std::to_string(nId);
}

wxImage CResLibrary::GetImage(unsigned nId, int nSize) const {
    const auto it = m_pictures.find(PictureKey(nId, nSize));
    if (it == m_pictures.end())
        return wxImage();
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

wxBitmap LoadResBitmap(unsigned nId) {
    return CResLibrary::Get().GetBitmap(nId);
}
