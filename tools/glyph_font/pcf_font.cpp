// Glyph font tool: reader for X11 PCF bitmap fonts, plain or gzip-compressed.
// Every count, offset and size taken from the file is checked against the data before it is used.

#include "pcf_font.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr uint32_t PCF_TABLE_ACCELERATORS = 1u << 1;
constexpr uint32_t PCF_TABLE_METRICS = 1u << 2;
constexpr uint32_t PCF_TABLE_BITMAPS = 1u << 3;
constexpr uint32_t PCF_TABLE_BDF_ENCODINGS = 1u << 5;
constexpr uint32_t PCF_TABLE_BDF_ACCELERATORS = 1u << 8;

constexpr uint32_t PCF_FORMAT_MSB_BYTE = 1u << 2;
constexpr uint32_t PCF_FORMAT_MSB_BIT = 1u << 3;
constexpr uint32_t PCF_FORMAT_COMPRESSED_METRICS = 1u << 8;

constexpr uint32_t PCF_MAX_TABLES = 64;
// Far above any bitmap font; keeps a hostile gzip stream from exhausting memory.
constexpr size_t PCF_MAX_FILE_BYTES = size_t(64) << 20;
constexpr uint16_t PCF_NO_GLYPH = 0xFFFF;
constexpr int PCF_CELL_SIZE = 16;

struct TableEntry {
    uint32_t nType = 0;
    uint32_t nSize = 0;
    uint32_t nOffset = 0;
};

// Reads integers from one byte range; a read past its end makes the reader fail for good and yields 0,
// so parsers can read a whole record and check Ok() once.
class CRangeReader {
public:
    CRangeReader(const std::vector<uint8_t>& data, size_t nBegin, size_t nEnd)
        : m_pData(data.data()), m_nPos(nBegin), m_nEnd(nEnd) {}

    void SetMsbFirst(bool bMsbFirst) { m_bMsbFirst = bMsbFirst; }
    bool Ok() const { return m_bOk; }
    size_t Remaining() const { return m_bOk ? m_nEnd - m_nPos : 0; }

    uint32_t Unsigned(size_t nBytes) {
        if (!Need(nBytes)) {
            return 0;
        }
        uint32_t nValue = 0;
        for (size_t i = 0; i < nBytes; ++i) {
            const size_t nIndex = m_bMsbFirst ? i : nBytes - 1 - i;
            nValue = (nValue << 8) | m_pData[m_nPos + nIndex];
        }
        m_nPos += nBytes;
        return nValue;
    }
    int Signed16() { return static_cast<int16_t>(Unsigned(2)); }
    int Signed32() { return static_cast<int32_t>(Unsigned(4)); }

    // Start of the next nBytes bytes, or nullptr when the range is shorter.
    const uint8_t* Take(size_t nBytes) {
        if (!Need(nBytes)) {
            return nullptr;
        }
        const uint8_t* p = m_pData + m_nPos;
        m_nPos += nBytes;
        return p;
    }

private:
    bool Need(size_t nBytes) {
        if (m_bOk && m_nEnd - m_nPos < nBytes) {
            m_bOk = false;
        }
        return m_bOk;
    }

    const uint8_t* m_pData;
    size_t m_nPos;
    size_t m_nEnd;
    bool m_bMsbFirst = false;
    bool m_bOk = true;
};

// gzread passes plain files through unchanged, so one path serves both kinds.
bool ReadWholeFile(const std::string& strPath, std::vector<uint8_t>& data) {
    gzFile pFile = gzopen(strPath.c_str(), "rb");
    if (pFile == nullptr) {
        return false;
    }
    bool bOk = true;
    std::vector<uint8_t> chunk(1 << 16);
    for (;;) {
        const int nRead = gzread(pFile, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (nRead < 0 || data.size() + static_cast<size_t>(nRead) > PCF_MAX_FILE_BYTES) {
            bOk = false;
            break;
        }
        if (nRead == 0) {
            break;
        }
        data.insert(data.end(), chunk.begin(), chunk.begin() + nRead);
    }
    // A gzip stream cut short ends quietly with Z_BUF_ERROR rather than a failed read.
    int nError = Z_OK;
    gzerror(pFile, &nError);
    gzclose(pFile);
    return bOk && nError == Z_OK;
}

const TableEntry* FindTable(const std::vector<TableEntry>& tables, uint32_t nType) {
    for (const TableEntry& table : tables) {
        if (table.nType == nType) {
            return &table;
        }
    }
    return nullptr;
}

// Opens a table and reads its format word, which is always little-endian and sets the order of the rest.
CRangeReader OpenTable(const std::vector<uint8_t>& data, const TableEntry& table, uint32_t& nFormat) {
    CRangeReader reader(data, table.nOffset, size_t(table.nOffset) + table.nSize);
    nFormat = reader.Unsigned(4);
    reader.SetMsbFirst((nFormat & PCF_FORMAT_MSB_BYTE) != 0);
    return reader;
}

}  // namespace

void CPcfFont::Clear() {
    m_vecGlyphs.clear();
    m_vecBitmaps.clear();
    m_vecEncodingIndex.clear();
    m_nMinByte1 = m_nMinByte2 = m_nByte1Count = m_nByte2Count = 0;
    m_nFontAscent = 0;
}

bool CPcfFont::Load(const std::string& strPath) {
    Clear();
    std::vector<uint8_t> data;
    if (!ReadWholeFile(strPath, data) || !Parse(data)) {
        Clear();
        return false;
    }
    return true;
}

bool CPcfFont::Parse(const std::vector<uint8_t>& data) {
    // Table directory.
    CRangeReader header(data, 0, data.size());
    const uint8_t* pMagic = header.Take(4);
    if (pMagic == nullptr || !std::equal(pMagic, pMagic + 4, "\1fcp")) {
        return false;
    }
    const uint32_t nTableCount = header.Unsigned(4);
    if (!header.Ok() || nTableCount > PCF_MAX_TABLES) {
        return false;
    }
    std::vector<TableEntry> tables;
    for (uint32_t i = 0; i < nTableCount; ++i) {
        TableEntry table;
        table.nType = header.Unsigned(4);
        header.Unsigned(4);  // the table repeats its format word, which is the one that counts
        table.nSize = header.Unsigned(4);
        table.nOffset = header.Unsigned(4);
        if (!header.Ok() || table.nOffset > data.size()) {
            return false;
        }
        // Some writers overstate the size of the last table; what matters is that each read stays inside
        // the file, so the range is cut at its end.
        table.nSize = static_cast<uint32_t>(std::min<uint64_t>(table.nSize, data.size() - table.nOffset));
        tables.push_back(table);
    }

    const TableEntry* pMetrics = FindTable(tables, PCF_TABLE_METRICS);
    const TableEntry* pBitmaps = FindTable(tables, PCF_TABLE_BITMAPS);
    const TableEntry* pEncodings = FindTable(tables, PCF_TABLE_BDF_ENCODINGS);
    // The BDF variant carries the font's nominal ascent; the plain one is the fallback every PCF has.
    const TableEntry* pAccelerators = FindTable(tables, PCF_TABLE_BDF_ACCELERATORS);
    if (pAccelerators == nullptr) {
        pAccelerators = FindTable(tables, PCF_TABLE_ACCELERATORS);
    }
    if (pMetrics == nullptr || pBitmaps == nullptr || pEncodings == nullptr || pAccelerators == nullptr) {
        return false;
    }

    // Font ascent: after the format word come eight one-byte flags.
    uint32_t nFormat = 0;
    CRangeReader accel = OpenTable(data, *pAccelerators, nFormat);
    accel.Take(8);
    m_nFontAscent = accel.Signed32();
    if (!accel.Ok() || m_nFontAscent < INT16_MIN || m_nFontAscent > INT16_MAX) {
        return false;
    }

    // Metrics, either as five offset-by-0x80 bytes or as five 16-bit values plus attributes.
    CRangeReader metrics = OpenTable(data, *pMetrics, nFormat);
    const bool bCompressed = (nFormat & PCF_FORMAT_COMPRESSED_METRICS) != 0;
    const size_t nRecordBytes = bCompressed ? 5 : 12;
    const size_t nGlyphCount = metrics.Unsigned(bCompressed ? 2 : 4);
    if (!metrics.Ok() || nGlyphCount > metrics.Remaining() / nRecordBytes) {
        return false;
    }
    m_vecGlyphs.resize(nGlyphCount);
    for (Glyph& glyph : m_vecGlyphs) {
        int nLeft, nRight, nAscent, nDescent;
        if (bCompressed) {
            nLeft = int(metrics.Unsigned(1)) - 0x80;
            nRight = int(metrics.Unsigned(1)) - 0x80;
            metrics.Unsigned(1);  // advance width
            nAscent = int(metrics.Unsigned(1)) - 0x80;
            nDescent = int(metrics.Unsigned(1)) - 0x80;
        } else {
            nLeft = metrics.Signed16();
            nRight = metrics.Signed16();
            metrics.Signed16();  // advance width
            nAscent = metrics.Signed16();
            nDescent = metrics.Signed16();
            metrics.Unsigned(2);  // attributes
        }
        glyph.nLeft = nLeft;
        glyph.nAscent = nAscent;
        glyph.nWidth = nRight - nLeft;
        glyph.nHeight = nAscent + nDescent;
        if (glyph.nWidth < 0 || glyph.nHeight < 0) {
            return false;
        }
    }
    if (!metrics.Ok()) {
        return false;
    }

    // Bitmaps: per-glyph offsets, the data size for each of the four row paddings, then the data.
    CRangeReader bitmaps = OpenTable(data, *pBitmaps, nFormat);
    if (bitmaps.Unsigned(4) != nGlyphCount) {
        return false;
    }
    const size_t nRowPad = size_t(1) << (nFormat & 3);
    const size_t nScanUnit = size_t(1) << ((nFormat >> 4) & 3);
    for (Glyph& glyph : m_vecGlyphs) {
        glyph.nOffset = bitmaps.Unsigned(4);
    }
    uint32_t anDataSizes[4];
    for (uint32_t& nSize : anDataSizes) {
        nSize = bitmaps.Unsigned(4);
    }
    const size_t nDataSize = anDataSizes[nFormat & 3];
    const uint8_t* pData = bitmaps.Take(nDataSize);
    if (pData == nullptr) {
        return false;
    }
    for (Glyph& glyph : m_vecGlyphs) {
        glyph.nStride = (size_t(glyph.nWidth) + 8 * nRowPad - 1) / (8 * nRowPad) * nRowPad;
        if (glyph.nOffset > nDataSize || glyph.nStride * glyph.nHeight > nDataSize - glyph.nOffset) {
            return false;
        }
    }
    m_vecBitmaps.assign(pData, pData + nDataSize);
    if ((nFormat & PCF_FORMAT_MSB_BIT) == 0) {
        for (uint8_t& nByte : m_vecBitmaps) {
            uint8_t nReversed = 0;
            for (int nBit = 0; nBit < 8; ++nBit) {
                nReversed |= ((nByte >> nBit) & 1) << (7 - nBit);
            }
            nByte = nReversed;
        }
    }
    // Pixels run through each scan unit from its most significant bit when the bit order says so; a
    // little-endian unit then has its leftmost pixels in its last byte.
    if (((nFormat & PCF_FORMAT_MSB_BYTE) != 0) != ((nFormat & PCF_FORMAT_MSB_BIT) != 0)) {
        for (size_t i = 0; i + nScanUnit <= m_vecBitmaps.size(); i += nScanUnit) {
            std::reverse(m_vecBitmaps.begin() + i, m_vecBitmaps.begin() + i + nScanUnit);
        }
    }

    // Encodings: a dense byte1 x byte2 table of glyph indices.
    CRangeReader encodings = OpenTable(data, *pEncodings, nFormat);
    const unsigned nMinByte2 = encodings.Unsigned(2);
    const unsigned nMaxByte2 = encodings.Unsigned(2);
    const unsigned nMinByte1 = encodings.Unsigned(2);
    const unsigned nMaxByte1 = encodings.Unsigned(2);
    encodings.Unsigned(2);  // default glyph
    if (!encodings.Ok() || nMinByte2 > nMaxByte2 || nMaxByte2 > 0xFF || nMinByte1 > nMaxByte1 ||
        nMaxByte1 > 0xFF) {
        return false;
    }
    m_nMinByte1 = nMinByte1;
    m_nMinByte2 = nMinByte2;
    m_nByte1Count = nMaxByte1 - nMinByte1 + 1;
    m_nByte2Count = nMaxByte2 - nMinByte2 + 1;
    m_vecEncodingIndex.resize(size_t(m_nByte1Count) * m_nByte2Count);
    for (uint16_t& nIndex : m_vecEncodingIndex) {
        nIndex = static_cast<uint16_t>(encodings.Unsigned(2));
        // An index naming no glyph is treated as a missing glyph rather than a broken font.
        if (nIndex >= nGlyphCount) {
            nIndex = PCF_NO_GLYPH;
        }
    }
    return encodings.Ok();
}

const CPcfFont::Glyph* CPcfFont::FindGlyph(unsigned nEncoding) const {
    const unsigned nByte1 = nEncoding >> 8;
    const unsigned nByte2 = nEncoding & 0xFF;
    if (nByte1 < m_nMinByte1 || nByte1 - m_nMinByte1 >= m_nByte1Count || nByte2 < m_nMinByte2 ||
        nByte2 - m_nMinByte2 >= m_nByte2Count) {
        return nullptr;
    }
    const uint16_t nIndex =
        m_vecEncodingIndex[(nByte1 - m_nMinByte1) * m_nByte2Count + (nByte2 - m_nMinByte2)];
    return nIndex == PCF_NO_GLYPH ? nullptr : &m_vecGlyphs[nIndex];
}

bool CPcfFont::HasGlyph(unsigned nEncoding) const {
    return FindGlyph(nEncoding) != nullptr;
}

GlyphCell CPcfFont::GetCell16(unsigned nEncoding) const {
    GlyphCell cell{};
    const Glyph* pGlyph = FindGlyph(nEncoding);
    if (pGlyph == nullptr) {
        return cell;
    }
    // Bitmap row 0 is the glyph's top, nAscent rows above the baseline; the baseline is m_nFontAscent
    // rows below the top of the cell.
    const int nTop = m_nFontAscent - pGlyph->nAscent;
    const int nRowBegin = std::max(0, -nTop);
    const int nRowEnd = std::min(pGlyph->nHeight, PCF_CELL_SIZE - nTop);
    const int nColBegin = std::max(0, -pGlyph->nLeft);
    const int nColEnd = std::min(pGlyph->nWidth, PCF_CELL_SIZE - pGlyph->nLeft);
    for (int nRow = nRowBegin; nRow < nRowEnd; ++nRow) {
        const uint8_t* pRow = &m_vecBitmaps[pGlyph->nOffset + size_t(nRow) * pGlyph->nStride];
        const int nY = nTop + nRow;
        for (int nCol = nColBegin; nCol < nColEnd; ++nCol) {
            if (pRow[nCol >> 3] & (0x80 >> (nCol & 7))) {
                const int nX = pGlyph->nLeft + nCol;
                cell[nY * 2 + (nX >> 3)] |= static_cast<uint8_t>(0x80 >> (nX & 7));
            }
        }
    }
    return cell;
}
