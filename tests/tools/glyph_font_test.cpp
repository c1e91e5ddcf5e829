// Tests for the glyph font tool: the PCF reader and the builder of the CHS16.FON image, checked against
// hand-made fonts and the installed source font.

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "glyph_font_builder.h"
#include "pcf_font.h"

namespace {

// A cell as rows of '#' and '.', so a failed comparison shows the two pictures.
std::vector<std::string> CellRows(const GlyphCell& cell) {
    std::vector<std::string> rows;
    for (int nY = 0; nY < 16; ++nY) {
        std::string strRow;
        for (int nX = 0; nX < 16; ++nX) {
            // Each row is two bytes with the leftmost pixel in the top bit. For nY = 3 and nX = 10
            // that is byte 3 * 2 + 1 = 7 and mask 0x80 >> 2 = 0x20.
            strRow += (cell[nY * 2 + nX / 8] & (0x80 >> (nX % 8))) ? '#' : '.';
        }
        rows.push_back(strRow);
    }
    return rows;
}

// nOffset counts bytes, not cells, and is not checked against the image. The tests assert the
// image's full size before they call this.
GlyphCell ImageCell(const std::vector<uint8_t>& font, size_t nOffset) {
    GlyphCell cell{};
    std::copy_n(font.begin() + nOffset, cell.size(), cell.begin());
    return cell;
}

// Tells a missing glyph from a drawn one, since a code without a glyph gives a cell of zeros.
bool IsBlank(const GlyphCell& cell) {
    return std::all_of(cell.begin(), cell.end(), [](uint8_t n) { return n == 0; });
}

// The process id keeps test processes that run at the same time from overwriting each other's
// files. Within one process the same name gives the same path, so each case replaces the file of
// the case before.
std::string TempPath(const std::string& strName) {
    return testing::TempDir() + "glyph_font_test_" + std::to_string(getpid()) + "_" + strName;
}

// ASSERT_TRUE needs a function that returns void. On failure it leaves only this function: the
// test is marked as failed, but its caller goes on.
void WriteBytes(const std::string& strPath, const std::vector<uint8_t>& data) {
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    ASSERT_TRUE(file.good()) << strPath;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadBytes(const std::string& strPath) {
    std::ifstream file(strPath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> ReadGunzipped(const std::string& strPath) {
    std::vector<uint8_t> data;
    gzFile pFile = gzopen(strPath.c_str(), "rb");
    if (pFile == nullptr) {
        return data;
    }
    uint8_t anChunk[4096];
    int nRead;
    // gzread returns 0 at the end and a negative value on an error, and both end the loop. What
    // was read before an error is still returned, so the caller checks the size.
    while ((nRead = gzread(pFile, anChunk, sizeof(anChunk))) > 0) {
        data.insert(data.end(), anChunk, anChunk + nRead);
    }
    gzclose(pFile);
    return data;
}

// ---- A minimal PCF writer, so the reader's handling of each layout is checked against known pixels.

struct PcfLayout {
    // Byte order of the numbers inside the tables. Together with bMsbBit it also decides whether
    // the bitmap bytes get swapped within their scan units.
    bool bMsbByte;
    bool bMsbBit;
    unsigned nPadIndex;   // rows padded to 1 << nPadIndex bytes
    unsigned nUnitIndex;  // scan units of 1 << nUnitIndex bytes
    // Metrics as single bytes with 0x80 added instead of 16-bit numbers, so each value must lie in
    // -128..127.
    bool bCompressedMetrics;
};

// nEncoding holds the first code byte in its high half and the second in its low half. Left and
// right are measured from the glyph's origin, ascent and descent from the baseline. A negative
// descent means that the glyph ends above the baseline: ascent 5 and descent -2 make 3 rows.
struct PcfGlyph {
    unsigned nEncoding;
    int nLeft, nRight, nAscent, nDescent;
    std::vector<std::string> rows;  // nAscent + nDescent rows of nRight - nLeft pixels
};

struct PcfFixture {
    std::vector<uint8_t> bytes;
    size_t nBitmapOffsetsPos = 0;  // where the per-glyph bitmap offsets start
};

// Collects the bytes of one table and writes its numbers in the byte order chosen at construction.
// The bytes are public because MakePcf also sets headers, appends raw bitmap data and reads sizes
// directly.
class CByteSink {
public:
    explicit CByteSink(bool bMsb) : m_bMsb(bMsb) {}
    void Put(uint32_t nValue, int nBytes) {
        for (int i = 0; i < nBytes; ++i) {
            // With two bytes, 0x2122 is written as 21 22 when m_bMsb is set and as 22 21
            // otherwise. The cast drops the higher bits, so a negative number passed as uint32_t
            // comes out in two's complement at the width asked for.
            const int nShift = 8 * (m_bMsb ? nBytes - 1 - i : i);
            m_vecBytes.push_back(static_cast<uint8_t>(nValue >> nShift));
        }
    }
    std::vector<uint8_t> m_vecBytes;

private:
    bool m_bMsb;
};

constexpr int PCFTEST_FONT_ASCENT = 12;

// Builds each table in a sink of its own first, because the directory at the head of the file
// needs their sizes to work out the offsets. Glyphs keep their order throughout: the index in the
// vector is the index in the metrics, the bitmap offsets and the encodings.
PcfFixture MakePcf(const PcfLayout& layout, const std::vector<PcfGlyph>& glyphs) {
    // The pad index sits in bits 0-1, the byte order in bit 2, the bit order in bit 3 and the scan
    // unit from bit 4. LSB bytes, MSB bits, pad 4 and unit 4 give 8 | 2 | 0x20 = 0x2A.
    const uint32_t nFormat = (layout.bMsbByte ? 4u : 0u) | (layout.bMsbBit ? 8u : 0u) | layout.nPadIndex |
                             (layout.nUnitIndex << 4);
    auto table = [&](uint32_t nTableFormat) {
        CByteSink sink(layout.bMsbByte);
        // The format word that opens a table is little-endian in each layout, since a reader
        // learns the byte order from it. It is therefore set by hand and not through Put.
        sink.m_vecBytes = {uint8_t(nTableFormat), uint8_t(nTableFormat >> 8), 0, 0};
        return sink;
    };

    CByteSink accel = table(nFormat);
    accel.Put(0, 4);
    accel.Put(0, 4);
    // The ascent fixes the baseline at row 12, so a glyph's top row in the cell is 12 minus its
    // own ascent. Ascent and descent add up to the 16 rows of a cell.
    accel.Put(PCFTEST_FONT_ASCENT, 4);
    accel.Put(16 - PCFTEST_FONT_ASCENT, 4);
    accel.Put(0, 4);
    for (int i = 0; i < 12; ++i) {
        accel.Put(0, 2);  // min and max bounds, unused by the reader
    }

    // Bit 0x100 marks the compressed form, which also shrinks the glyph count from four bytes to
    // two.
    CByteSink metrics = table(nFormat | (layout.bCompressedMetrics ? 0x100 : 0));
    metrics.Put(uint32_t(glyphs.size()), layout.bCompressedMetrics ? 2 : 4);
    for (const PcfGlyph& glyph : glyphs) {
        const int anValues[] = {glyph.nLeft, glyph.nRight, 16, glyph.nAscent, glyph.nDescent};
        for (int nValue : anValues) {
            if (layout.bCompressedMetrics) {
                // The offset makes room for negative values: -2 is stored as 0x7E and 13 as 0x8D.
                metrics.Put(uint32_t(nValue + 0x80), 1);
            } else {
                metrics.Put(uint32_t(nValue), 2);
            }
        }
        // The 16-bit form has a sixth field, the attributes, which the compressed form lacks.
        // Leaving it out would shift the metrics of the next glyph.
        if (!layout.bCompressedMetrics) {
            metrics.Put(0, 2);
        }
    }

    // Rows are drawn MSB-first and big-endian, then converted into the layout under test.
    const size_t nPad = size_t(1) << layout.nPadIndex;
    const size_t nUnit = size_t(1) << layout.nUnitIndex;
    std::vector<uint8_t> data;
    std::vector<uint32_t> offsets;
    for (const PcfGlyph& glyph : glyphs) {
        offsets.push_back(uint32_t(data.size()));
        // Rounds the row up to whole pad units. A width of 10 takes (10 + 31) / 32 * 4 = 4 bytes
        // at pad 4 and 2 bytes at pad 1; a width of 19 at pad 2 takes 4.
        const size_t nStride = (size_t(glyph.nRight - glyph.nLeft) + 8 * nPad - 1) / (8 * nPad) * nPad;
        for (const std::string& strRow : glyph.rows) {
            std::vector<uint8_t> row(nStride, 0);
            for (size_t nX = 0; nX < strRow.size(); ++nX) {
                if (strRow[nX] == '#') {
                    row[nX / 8] |= uint8_t(0x80 >> (nX % 8));
                }
            }
            data.insert(data.end(), row.begin(), row.end());
        }
    }
    // Mirrors the bits of each byte, so the leftmost pixel moves from 0x80 to 0x01.
    if (!layout.bMsbBit) {
        for (uint8_t& nByte : data) {
            uint8_t nReversed = 0;
            for (int nBit = 0; nBit < 8; ++nBit) {
                nReversed |= uint8_t(((nByte >> nBit) & 1) << (7 - nBit));
            }
            nByte = nReversed;
        }
    }
    // Bytes are swapped within a scan unit only where the byte and bit orders differ. With MSB
    // bits, LSB bytes and unit 4, the row 80 40 00 00 becomes 00 00 40 80. The layouts tested
    // never have a unit larger than their padding, so a unit does not run across two rows.
    if (layout.bMsbByte != layout.bMsbBit) {
        for (size_t i = 0; i + nUnit <= data.size(); i += nUnit) {
            std::reverse(data.begin() + i, data.begin() + i + nUnit);
        }
    }
    CByteSink bitmaps = table(nFormat);
    bitmaps.Put(uint32_t(glyphs.size()), 4);
    // Format and count come first, so this is 8. It is relative to the table and becomes a file
    // position once the table's own offset is known.
    const size_t nOffsetsPos = bitmaps.m_vecBytes.size();
    for (uint32_t nOffset : offsets) {
        bitmaps.Put(nOffset, 4);
    }
    // The table lists a data size for each of the four paddings, 1, 2, 4 and 8 bytes. Only the one
    // in use is filled in.
    for (unsigned i = 0; i < 4; ++i) {
        bitmaps.Put(i == layout.nPadIndex ? uint32_t(data.size()) : 0, 4);
    }
    bitmaps.m_vecBytes.insert(bitmaps.m_vecBytes.end(), data.begin(), data.end());

    // The smallest rectangle of code bytes that holds all the glyphs. For 0x2122 and 0x2321 the
    // first byte runs from 0x21 to 0x23 and the second from 0x21 to 0x22, which makes six entries,
    // four of them unassigned.
    unsigned nMin1 = 0xFF, nMax1 = 0, nMin2 = 0xFF, nMax2 = 0;
    for (const PcfGlyph& glyph : glyphs) {
        nMin1 = std::min(nMin1, glyph.nEncoding >> 8);
        nMax1 = std::max(nMax1, glyph.nEncoding >> 8);
        nMin2 = std::min(nMin2, glyph.nEncoding & 0xFF);
        nMax2 = std::max(nMax2, glyph.nEncoding & 0xFF);
    }
    CByteSink encodings = table(nFormat);
    // The second byte's range comes before the first byte's; the last value is the default
    // character.
    for (unsigned nValue : {nMin2, nMax2, nMin1, nMax1, 0u}) {
        encodings.Put(nValue, 2);
    }
    for (unsigned nByte1 = nMin1; nByte1 <= nMax1; ++nByte1) {
        for (unsigned nByte2 = nMin2; nByte2 <= nMax2; ++nByte2) {
            // 0xFFFF marks a code without a glyph. An index of 0 would wrongly point to the first
            // one.
            uint32_t nIndex = 0xFFFF;
            for (size_t i = 0; i < glyphs.size(); ++i) {
                if (glyphs[i].nEncoding == (nByte1 << 8 | nByte2)) {
                    nIndex = uint32_t(i);
                }
            }
            encodings.Put(nIndex, 2);
        }
    }

    // Directory: accelerators, metrics, bitmaps, encodings; the encodings end the file.
    const std::pair<uint32_t, const CByteSink*> aTables[] = {
        {2, &accel}, {4, &metrics}, {8, &bitmaps}, {32, &encodings}};
    // The directory is little-endian whatever the layout under test, so this sink does not follow
    // layout.bMsbByte.
    CByteSink file(false);
    file.m_vecBytes = {1, 'f', 'c', 'p'};
    file.Put(4, 4);
    // The first table starts behind the 8-byte header and four entries of 16 bytes, at 72.
    uint32_t nOffset = 8 + 16 * 4;
    PcfFixture fixture;
    for (const auto& [nType, pSink] : aTables) {
        // Read back from the table itself, so the directory and the table always name the same
        // format.
        const uint32_t nTableFormat = pSink->m_vecBytes[0] | pSink->m_vecBytes[1] << 8;
        const uint32_t nSize = uint32_t(pSink->m_vecBytes.size());
        file.Put(nType, 4);
        file.Put(nTableFormat, 4);
        file.Put(nSize, 4);
        file.Put(nOffset, 4);
        if (nType == 8) {
            fixture.nBitmapOffsetsPos = nOffset + nOffsetsPos;
        }
        nOffset += nSize;
    }
    // Must follow the order of the directory loop without gaps, because the offsets were added up
    // that way.
    for (const auto& table : aTables) {
        file.m_vecBytes.insert(file.m_vecBytes.end(), table.second->m_vecBytes.begin(),
                               table.second->m_vecBytes.end());
    }
    fixture.bytes = file.m_vecBytes;
    return fixture;
}

// Ten pixels wide so a row spans two bytes, asymmetric both ways so a flip or swap shows.
const PcfGlyph PCFTEST_GLYPH_INSIDE = {0x2122, 3, 13, 5, -2, {"#........#", "##.......#", "#.#.#.#.##"}};

// 19 x 20 pixels hanging two over the top and left and past the right and bottom; only the marked
// pixels that map inside the cell may show.
PcfGlyph ClippedGlyph() {
    // The cell's origin falls on row 2, column 2 of this glyph: 12 - 14 = -2 above and a left
    // bearing of -2. The mark at (5, 9) shows at row 3, column 7, and (17, 17) in the last corner.
    // The marks at (0, 0), (17, 18) and (18, 2) lie just outside and must vanish, not wrap into a
    // neighbouring row.
    PcfGlyph glyph = {0x2321, -2, 17, 14, 6, std::vector<std::string>(20, std::string(19, '.'))};
    const std::pair<int, int> aMarks[] = {{0, 0},   {2, 2}, {2, 17},  {17, 2},
                                          {17, 17}, {5, 9}, {17, 18}, {18, 2}};
    for (const auto& [nRow, nCol] : aMarks) {
        glyph.rows[nRow][nCol] = '#';
    }
    return glyph;
}

// The glyph's ascent of 5 puts its top at row 12 - 5 = 7, and its left bearing puts its first
// column at 3.
const std::vector<std::string> PCFTEST_EXPECTED_INSIDE = {
    "................", "................", "................", "................",  //
    "................", "................", "................", "...#........#...",  //
    "...##.......#...", "...#.#.#.#.##...", "................", "................",  //
    "................", "................", "................", "................"};

const std::vector<std::string> PCFTEST_EXPECTED_CLIPPED = {
    "#..............#", "................", "................", ".......#........",  //
    "................", "................", "................", "................",  //
    "................", "................", "................", "................",  //
    "................", "................", "................", "#..............#"};

TEST(PcfFontTest, PlacesGlyphsInEveryBitmapLayout) {
    const struct {
        const char* pszName;
        PcfLayout layout;
    } aCases[] = {
        {"msb byte, msb bit, pad 4", {true, true, 2, 0, false}},
        {"lsb byte, lsb bit, pad 1, compressed metrics", {false, false, 0, 0, true}},
        {"lsb byte, msb bit, pad 4, unit 4", {false, true, 2, 2, false}},
        {"msb byte, lsb bit, pad 2, unit 2, compressed metrics", {true, false, 1, 1, true}},
    };
    for (const auto& testCase : aCases) {
        SCOPED_TRACE(testCase.pszName);
        const std::string strPath = TempPath("layout.pcf");
        WriteBytes(strPath, MakePcf(testCase.layout, {PCFTEST_GLYPH_INSIDE, ClippedGlyph()}).bytes);
        // A new reader for each layout, so nothing loaded from the one before can make a case
        // pass.
        CPcfFont font;
        ASSERT_TRUE(font.Load(strPath));
        EXPECT_EQ(CellRows(font.GetCell16(0x2122)), PCFTEST_EXPECTED_INSIDE);
        EXPECT_EQ(CellRows(font.GetCell16(0x2321)), PCFTEST_EXPECTED_CLIPPED);
        // Inside the encoding table's range but unassigned, and outside it.
        EXPECT_FALSE(font.HasGlyph(0x2221));
        // The low 16 bits are 0x2122, which does exist, so a lookup that cut the code down to 16
        // bits would wrongly find it.
        EXPECT_FALSE(font.HasGlyph(0x12122));
        EXPECT_TRUE(IsBlank(font.GetCell16(0x2221)));
        std::filesystem::remove(strPath);
    }
}

TEST(PcfFontTest, RejectsTruncatedAndCorruptFiles) {
    const PcfFixture good = MakePcf({true, true, 2, 0, false}, {PCFTEST_GLYPH_INSIDE, ClippedGlyph()});
    const std::string strPath = TempPath("bad.pcf");
    CPcfFont font;
    // The encodings table ends the file, so every cut loses something the font needs.
    for (size_t nSize = 0; nSize < good.bytes.size(); ++nSize) {
        WriteBytes(strPath, std::vector<uint8_t>(good.bytes.begin(), good.bytes.begin() + nSize));
        EXPECT_FALSE(font.Load(strPath)) << "cut at " << nSize;
    }

    // The byte order is a parameter because the directory is always little-endian, while this
    // fixture's tables are big-endian. Position 4 is the table count, 8 + 12 the offset field of
    // the first directory entry, and nBitmapOffsetsPos + 4 the bitmap offset of the second glyph.
    auto poke32 = [](std::vector<uint8_t>& bytes, size_t nPos, uint32_t nValue, bool bMsb) {
        for (int i = 0; i < 4; ++i) {
            bytes[nPos + i] = uint8_t(nValue >> (8 * (bMsb ? 3 - i : i)));
        }
    };
    const struct {
        const char* pszName;
        std::function<void(std::vector<uint8_t>&)> corrupt;
    } aCases[] = {
        {"bad magic", [](std::vector<uint8_t>& b) { b[1] = 'x'; }},
        {"huge table count", [&](std::vector<uint8_t>& b) { poke32(b, 4, 0x7FFFFFFF, false); }},
        {"table offset past the end", [&](std::vector<uint8_t>& b) { poke32(b, 8 + 12, 0xFFFFFFF0, false); }},
        {"glyph bitmap past the data",
         [&](std::vector<uint8_t>& b) { poke32(b, good.nBitmapOffsetsPos + 4, 0xFFFFFF00, true); }},
    };
    for (const auto& testCase : aCases) {
        // Starts from the good bytes each time, so a case is refused for its own fault and not for
        // an earlier one.
        std::vector<uint8_t> bytes = good.bytes;
        testCase.corrupt(bytes);
        WriteBytes(strPath, bytes);
        EXPECT_FALSE(font.Load(strPath)) << testCase.pszName;
        // A failed load must leave no glyph behind. In the last case 0x2122 itself is intact and
        // only the second glyph is bad, so a reader that kept what it had read so far would fail
        // here.
        EXPECT_FALSE(font.HasGlyph(0x2122)) << testCase.pszName;
    }
    EXPECT_FALSE(font.Load(TempPath("missing.pcf")));
    std::filesystem::remove(strPath);
}

// ---- The installed source font.

class CSourceFontTest : public testing::Test {
protected:
    // Runs once for the suite, so the tests share one built image and one loaded font and must not
    // change them. The results are kept in flags for the tests to assert; without the installed
    // font nothing is built, and SetUp skips each test.
    static void SetUpTestSuite() {
        if (std::filesystem::exists(GLYPHFONT_DEFAULT_PCF_PATH)) {
            s_bBuilt = BuildGlyphFont(GLYPHFONT_DEFAULT_PCF_PATH, "", s_image);
            s_bSourceLoaded = s_source.Load(GLYPHFONT_DEFAULT_PCF_PATH);
        }
    }
    void SetUp() override {
        if (!std::filesystem::exists(GLYPHFONT_DEFAULT_PCF_PATH)) {
            GTEST_SKIP() << GLYPHFONT_DEFAULT_PCF_PATH << " is not installed";
        }
    }

    static inline bool s_bBuilt = false;
    static inline bool s_bSourceLoaded = false;
    static inline std::vector<uint8_t> s_image;
    static inline CPcfFont s_source;
};

TEST_F(CSourceFontTest, ImageHoldsTheSourceGlyphs) {
    ASSERT_TRUE(s_bBuilt);
    ASSERT_TRUE(s_bSourceLoaded);
    // 94 rows of 94 cells with 32 bytes each: 94 * 94 * 32 = 282752.
    ASSERT_EQ(s_image.size(), 282752u);
    // Offsets and the source's GL codes are spelled out so a slip in either mapping cannot cancel out.
    const struct {
        // The offset is ((nHi - 0xA1) * 94 + nLo - 0xA1) * 32, and the encoding is each byte less
        // 0x80. For D6 D0 that gives (53 * 94 + 47) * 32 = 160928 and 0x5650.
        uint8_t nHi, nLo;
        unsigned nEncoding;
        size_t nOffset;
    } aCases[] = {
        {0xA1, 0xA2, 0x2122, 32},                         // ideographic comma, first row
        {0xB0, 0xA1, 0x3021, 15 * 94 * 32},               // first hanzi
        {0xD6, 0xD0, 0x5650, (0x35 * 94 + 0x2F) * 32},    // zhong
        {0xF7, 0xFE, 0x777E, 282752 - 7 * 94 * 32 - 32},  // last hanzi
    };
    for (const auto& testCase : aCases) {
        SCOPED_TRACE(testing::Message() << std::hex << unsigned(testCase.nHi) << unsigned(testCase.nLo));
        // Stops the test on a mismatch, before the offset is used to read from the image.
        ASSERT_EQ(GlyphFontOffset(testCase.nHi, testCase.nLo), testCase.nOffset);
        EXPECT_EQ(PcfEncodingForGb2312(testCase.nHi, testCase.nLo), testCase.nEncoding);
        const GlyphCell source = s_source.GetCell16(testCase.nEncoding);
        // Without this, a glyph missing from both the source and the image would compare as two
        // equal blank cells.
        EXPECT_FALSE(IsBlank(source));
        EXPECT_EQ(CellRows(ImageCell(s_image, testCase.nOffset)), CellRows(source));
    }
    // Unassigned in GB2312 and missing from the source: row 2 before its first character, row 0xF8.
    EXPECT_TRUE(IsBlank(ImageCell(s_image, GlyphFontOffset(0xA2, 0xA1))));
    EXPECT_TRUE(IsBlank(ImageCell(s_image, GlyphFontOffset(0xF8, 0xA1))));
}

TEST_F(CSourceFontTest, TruncatedCopiesFailToLoad) {
    const std::vector<uint8_t> compressed = ReadBytes(GLYPHFONT_DEFAULT_PCF_PATH);
    const std::vector<uint8_t> plain = ReadGunzipped(GLYPHFONT_DEFAULT_PCF_PATH);
    ASSERT_GT(plain.size(), 1000u);
    // Offset of the table that ends the file, from the directory's last little-endian entry.
    auto le32 = [&](size_t nPos) {
        // The top byte is widened to uint32_t before its shift, since a value of 0x80 or more
        // shifted by 24 would not fit a signed int.
        return uint32_t(plain[nPos]) | plain[nPos + 1] << 8 | plain[nPos + 2] << 16 |
               uint32_t(plain[nPos + 3]) << 24;
    };
    // The table count is at byte 4 and entries of 16 bytes start at byte 8, with the table's
    // offset 12 bytes into each. With four tables the field read here is at 8 + 48 + 12 = 68.
    const size_t nLastTable = le32(8 + 16 * (le32(4) - 1) + 12);
    // Makes sure that the last case below really cuts something off.
    ASSERT_LT(nLastTable + 8, plain.size());
    const std::string strPath = TempPath("cut.pcf");
    // The data members are references to the two vectors above, so no case copies the font until
    // it is cut. The cut of 4 bytes leaves the compressed data whole and takes only the length
    // field of the gzip trailer, so the loss shows only to a reader that checks how the stream
    // ends.
    const struct {
        const char* pszName;
        const std::vector<uint8_t>& data;
        size_t nSize;
    } aCases[] = {
        {"gzip stream cut in half", compressed, compressed.size() / 2},
        {"gzip stream missing its trailer", compressed, compressed.size() - 4},
        {"inside the table directory", plain, 40},
        {"inside the bitmaps", plain, plain.size() / 2},
        {"inside the last table", plain, nLastTable + 8},
    };
    for (const auto& testCase : aCases) {
        WriteBytes(strPath,
                   std::vector<uint8_t>(testCase.data.begin(), testCase.data.begin() + testCase.nSize));
        CPcfFont font;
        EXPECT_FALSE(font.Load(strPath)) << testCase.pszName;
    }
    // The uncut plain copy still loads, so the failures above come from the cuts.
    WriteBytes(strPath, plain);
    CPcfFont font;
    EXPECT_TRUE(font.Load(strPath));
    std::filesystem::remove(strPath);
}

TEST_F(CSourceFontTest, BuiltFontFileMatchesBuilder) {
    // Names the folder with the CHS16.FON to compare; the test is skipped when it is not set.
    const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
    if (pszDir == nullptr) {
        GTEST_SKIP() << "RH5_PROGRAM_DIR is not set";
    }
    const std::vector<uint8_t> file = ReadBytes(std::string(pszDir) + "/CHS16.FON");
    std::vector<uint8_t> expected;
    // Builds an image of its own with the fallback font's path, because s_image was built with
    // other arguments.
    ASSERT_TRUE(BuildGlyphFont(GLYPHFONT_DEFAULT_PCF_PATH, GLYPHFONT_DEFAULT_UNIFONT_PATH, expected));
    // A missing file reads as empty and fails here with its size, before the contents are
    // compared.
    ASSERT_EQ(file.size(), 282752u);
    // Compared as one bool, so a mismatch does not print the contents of the two images.
    EXPECT_TRUE(file == expected);
}

// ---- The Unifont fallback.

TEST(GlyphFontBuilderTest, FallsBackToUnifontHex) {
    const std::string strPcf = TempPath("not_a_font.pcf");
    const std::string strHex = TempPath("fixture.hex");
    // The file exists but is no PCF, so the builder has to get past a failed load and not just an
    // absent path.
    WriteBytes(strPcf, {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
    // The bad line comes first and has the same code as the good one after it, so the glyph check
    // also shows that the bad line neither ends the reading nor claims the code. The 64 digits of
    // the second line make a glyph 16 pixels wide, the 32 of the third one 8 pixels wide.
    std::ofstream(strHex) << "4E2D:" << std::string(4, '-') << "\n"  // malformed, ignored
                          << "4E2D:0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF\n"
                          << "3001:80402010080402010102040810204080\n";
    std::vector<uint8_t> font;
    ASSERT_TRUE(BuildGlyphFont(strPcf, strHex, font));
    ASSERT_EQ(font.size(), 282752u);

    GlyphCell wide{};
    for (size_t i = 0; i < wide.size(); ++i) {
        // Rebuilds the digits of the 4E2D line: 0x01, 0x23, 0x45 and so on up to 0x01 + 0x22 * 7 =
        // 0xEF, repeated every 8 bytes.
        wide[i] = uint8_t(0x01 + 0x22 * (i % 8));
    }
    EXPECT_EQ(CellRows(ImageCell(font, GlyphFontOffset(0xD6, 0xD0))), CellRows(wide));
    // An 8-pixel glyph fills the left half of its cell.
    const GlyphCell narrow = {0x80, 0, 0x40, 0, 0x20, 0, 0x10, 0, 0x08, 0, 0x04, 0, 0x02, 0, 0x01, 0,
                              0x01, 0, 0x02, 0, 0x04, 0, 0x08, 0, 0x10, 0, 0x20, 0, 0x40, 0, 0x80, 0};
    EXPECT_EQ(CellRows(ImageCell(font, GlyphFontOffset(0xA1, 0xA2))), CellRows(narrow));
    // A character the hex file does not hold leaves its cell blank and does not make the build
    // fail.
    EXPECT_TRUE(IsBlank(ImageCell(font, GlyphFontOffset(0xB0, 0xA1))));

    // With neither font readable there is nothing to build from, and the builder must report it.
    EXPECT_FALSE(BuildGlyphFont(strPcf, TempPath("missing.hex"), font));
    std::filesystem::remove(strPcf);
    std::filesystem::remove(strHex);
}

}  // namespace
