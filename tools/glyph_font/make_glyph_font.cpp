// Glyph font tool: build-time generator of the 16x16 GB2312 glyph font file CHS16.FON.
// Usage: make_glyph_font OUT.FON [PCF_PATH] [UNIFONT_HEX_PATH]

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "glyph_font_builder.h"

namespace {

// Writes through a temporary file beside the target so an interrupted build never leaves a short font.
bool WriteFileAtomically(const std::string& strPath, const std::vector<uint8_t>& data,
                         std::string& strError) {
    // The temporary lies in the target's own directory, so the rename stays within one file
    // system. The process id keeps two builds of the same target apart: process 4711 writes
    // OUT.FON.tmp.4711.
    const std::string strTemp = strPath + ".tmp." + std::to_string(getpid());
    FILE* pFile = std::fopen(strTemp.c_str(), "wb");
    if (pFile == nullptr) {
        strError = "cannot create " + strTemp + ": " + std::strerror(errno);
        return false;
    }
    const bool bWritten = std::fwrite(data.data(), 1, data.size(), pFile) == data.size();
    // Kept before fclose, which may overwrite errno, so the message below can still name the
    // reason for a short write.
    const int nWriteErrno = errno;
    // fclose comes first in the test so the file is closed even after a short write. It also
    // flushes the last buffered bytes, so a full disk may show up only here.
    if (std::fclose(pFile) != 0 || !bWritten) {
        strError = "cannot write " + strTemp + ": " + std::strerror(bWritten ? errno : nWriteErrno);
        std::remove(strTemp.c_str());
        return false;
    }
    if (std::rename(strTemp.c_str(), strPath.c_str()) != 0) {
        strError = "cannot rename " + strTemp + " to " + strPath + ": " + std::strerror(errno);
        std::remove(strTemp.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: make_glyph_font OUT.FON [PCF_PATH] [UNIFONT_HEX_PATH]\n");
        return 2;
    }
    const std::string strOut = argv[1];
    const std::string strPcf = argc > 2 ? argv[2] : GLYPHFONT_DEFAULT_PCF_PATH;
    const std::string strHex = argc > 3 ? argv[3] : GLYPHFONT_DEFAULT_UNIFONT_PATH;

    std::vector<uint8_t> font;
    // The whole font is built in memory before any output is opened, so a failed build leaves an
    // existing OUT.FON as it was.
    if (!BuildGlyphFont(strPcf, strHex, font)) {
        std::fprintf(stderr, "make_glyph_font: no usable glyph source (tried %s and %s)\n", strPcf.c_str(),
                     strHex.c_str());
        return 1;
    }
    std::string strError;
    if (!WriteFileAtomically(strOut, font, strError)) {
        std::fprintf(stderr, "make_glyph_font: %s\n", strError.c_str());
        return 1;
    }
    return 0;
}
