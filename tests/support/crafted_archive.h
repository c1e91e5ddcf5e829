// Test support: zip archives written in the test, file by file, with the declared sizes of chosen files
// made to lie, for the resource archive's readers.
#pragma once

#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_env.h"

// One file of a crafted archive: its name, its data (a text, then nZeros zero bytes), and the inflated
// size its headers are made to declare instead of the true one (negative: the true one).
struct CraftedFile {
    std::string strName;
    std::string strText;
    size_t nZeros = 0;
    long long nDeclared = -1;
};

// Writes a little-endian uint32 at nAt.
inline void PatchUInt32(std::string& strZip, size_t nAt, uint32_t nValue) {
    for (int i = 0; i < 4; ++i)
        strZip[nAt + i] = char((nValue >> (8 * i)) & 0xFF);
}

// The declared inflated size stands in the file's local header (at 22, the name at 30) and again in
// its central directory record (at 24, the name at 46).
inline void DeclareSize(std::string& strZip, const std::string& strName, uint32_t nSize) {
    struct Header {
        const char* pszSignature;
        size_t nSizeAt, nNameAt;
    };
    for (const Header& h : {Header{"PK\x03\x04", 22, 30}, Header{"PK\x01\x02", 24, 46}}) {
        for (size_t nAt = strZip.find(h.pszSignature); nAt != std::string::npos;
             nAt = strZip.find(h.pszSignature, nAt + 1)) {
            if (strZip.compare(nAt + h.nNameAt, strName.size(), strName) == 0)
                PatchUInt32(strZip, nAt + h.nSizeAt, nSize);
        }
    }
}

// Writes a zip archive of the files, with the declared sizes made to lie where a file asks for it.
inline std::string WriteArchive(const CScratchDir& dir, const std::vector<CraftedFile>& files) {
    wxMemoryOutputStream mem;
    {
        wxZipOutputStream zip(mem, 1);
        const std::vector<char> zeros(size_t(1) << 20, 0);
        for (const CraftedFile& file : files) {
            zip.PutNextEntry(file.strName);
            zip.Write(file.strText.data(), file.strText.size());
            for (size_t nLeft = file.nZeros; nLeft > 0;) {
                const size_t n = std::min(nLeft, zeros.size());
                zip.Write(zeros.data(), n);
                nLeft -= n;
            }
        }
        zip.Close();
    }
    std::string strZip(mem.GetLength(), '\0');
    mem.CopyTo(strZip.data(), strZip.size());
    for (const CraftedFile& file : files)
        if (file.nDeclared >= 0)
            DeclareSize(strZip, file.strName, uint32_t(file.nDeclared));
    const std::string strPath = dir.File("crafted.xrs");
    std::ofstream(strPath, std::ios::binary).write(strZip.data(), std::streamsize(strZip.size()));
    return strPath;
}
