// Build-time tool: packs the edition's resource sources into the resource archive "zubdll.xrs".
// Usage: pack_resources OUT.xrs DIR [DIR...]; files keep their paths relative to their DIR.
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/res_archive.h"

namespace {

bool ReadFile(const wxString& strPath, std::string& strBytes) {
    wxFFile file(strPath, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset nLen = file.Length();
    // Length reports failure as a negative offset, which the cast to size_t below would turn into
    // a huge size. An empty file passes: zero bytes asked for, zero read.
    if (nLen < 0)
        return false;
    strBytes.resize(size_t(nLen));
    return file.Read(strBytes.data(), strBytes.size()) == strBytes.size();
}

int Fail(const std::string& strWhat) {
    std::fprintf(stderr, "pack_resources: %s\n", strWhat.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    if (!init.IsOk() || argc < 3)
        return Fail("usage: pack_resources OUT.xrs DIR [DIR...]");

    // Sorted by archive name so the same sources always give the same archive.
    std::map<wxString, wxString> files;
    for (int i = 2; i < argc; ++i) {
        // The separator at the end matters: with "res/" as root, cutting its length from
        // "res/strings/a.txt" leaves "strings/a.txt" with no leading slash.
        const wxString strRoot = wxFileName::DirName(argv[i]).GetPath(wxPATH_GET_SEPARATOR);
        wxArrayString paths;
        wxDir::GetAllFiles(strRoot, &paths, wxEmptyString, wxDIR_FILES | wxDIR_DIRS);
        for (const wxString& strPath : paths) {
            wxString strName = strPath.Mid(strRoot.length());
            // Archive names use one separator on every platform, so the duplicate check and the
            // string table test below see the same names everywhere.
            strName.Replace("\\", "/");
            if (wxFileName(strName).GetFullName().StartsWith("."))
                continue;
            // emplace keeps the first entry and reports the clash, so the same relative name under
            // two DIRs stops the build instead of one file hiding the other.
            if (!files.emplace(strName, strPath).second)
                return Fail("two sources for " + strName.ToStdString());
        }
    }
    // Every string table is checked, together, so a repeated id fails the build rather than start-up.
    std::map<unsigned, wxString> allStrings;
    for (const auto& [strName, strPath] : files) {
        if (!CResArchive::IsStringTableName(strName))
            continue;
        std::string strBytes, strError;
        if (!ReadFile(strPath, strBytes))
            return Fail("cannot read " + strPath.ToStdString());
        if (!CResArchive::ParseStringTable(strBytes, allStrings, &strError))
            return Fail(strPath.ToStdString() + ": " + strError);
    }
    if (allStrings.empty())
        return Fail("no string table (strings/*.txt) among the sources");

    const wxString strOut = argv[1];
    const wxString strTemp = strOut + ".tmp";
    {
        // The inner block ends both streams before the rename. The zip stream is declared second
        // and so is destroyed before the file stream it writes to.
        wxFFileOutputStream out(strTemp);
        if (!out.IsOk())
            return Fail("cannot write " + strTemp.ToStdString());
        wxZipOutputStream zip(out, 9);
        for (const auto& [strName, strPath] : files) {
            std::string strBytes;
            if (!ReadFile(strPath, strBytes))
                return Fail("cannot read " + strPath.ToStdString());
            // PutNextEntry takes ownership of the entry, so it is not deleted here.
            auto* pEntry = new wxZipEntry(strName);
            // A fixed date keeps file times out of the archive, so merely touching a source does
            // not change it.
            pEntry->SetDateTime(wxDateTime(1, wxDateTime::Jan, 2000));
            if (!zip.PutNextEntry(pEntry) || !zip.Write(strBytes.data(), strBytes.size()).IsOk())
                return Fail("cannot pack " + strName.ToStdString());
        }
        // Closing the zip stream writes the central directory, so it has to come before the file
        // stream is closed.
        if (!zip.Close() || !out.Close())
            return Fail("cannot finish " + strTemp.ToStdString());
    }
    if (!wxRenameFile(strTemp, strOut, true))
        return Fail("cannot replace " + strOut.ToStdString());
    return 0;
}
