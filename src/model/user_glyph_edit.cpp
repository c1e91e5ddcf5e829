// Program model: the user-glyph set being edited and the conversion of typed text into its glyphs.
#include "model/user_glyph_edit.h"

#include <iconv.h>

#include <cstring>
#include <fstream>

namespace {

constexpr uint8_t GB_FIRST_BYTE = 0xA1;
constexpr uint8_t GB_LAST_BYTE = 0xFE;

bool IsGbByte(uint8_t by) {
    return by >= GB_FIRST_BYTE && by <= GB_LAST_BYTE;
}

// One converter of the C library between two character sets, closed with the object.
class CIconv {
public:
    CIconv(const char* pszTo, const char* pszFrom) : m_cd(iconv_open(pszTo, pszFrom)) {}
    ~CIconv() {
        // iconv_open reports failure with the value -1, which must not be passed to iconv_close.
        if (Ok())
            iconv_close(m_cd);
    }
    // A copy would close the same descriptor a second time.
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;
    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted, or an empty string when any of it cannot be.
    std::string Convert(const std::string& in) {
        if (!Ok() || in.empty())
            return {};
        // A call without buffers returns the converter to its initial state, so a character that
        // failed before cannot affect this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Room for four output bytes per input byte and a little more: a character of 3 bytes gets
        // 20. Output that did not fit would make iconv fail and count as not convertible.
        std::string out(in.size() * 4 + 8, '\0');
        char* pIn = const_cast<char*>(in.data());
        size_t nIn = in.size();
        char* pOut = out.data();
        size_t nOut = out.size();
        if (iconv(m_cd, &pIn, &nIn, &pOut, &nOut) == size_t(-1) || nIn != 0)
            return {};
        // nOut is the space left over: 2 bytes written into 20 leave 18, and the string shrinks to
        // 2.
        out.resize(out.size() - nOut);
        return out;
    }

private:
    iconv_t m_cd;
};

// The UTF-8 text split into its characters; a malformed byte stands alone.
std::vector<std::string> SplitUtf8(const std::string& str) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < str.size();) {
        const auto by = uint8_t(str[i]);
        // The high bits of the first byte give the length, so 0xE4 starts a character of 3 bytes.
        // The bytes after it are not checked here; a wrong sequence fails later in the conversion.
        size_t n = by < 0x80             ? 1
                   : (by & 0xE0) == 0xC0 ? 2
                   : (by & 0xF0) == 0xE0 ? 3
                   : (by & 0xF8) == 0xF0 ? 4
                                         : 1;
        // A character cut off by the end of the text is taken byte by byte.
        if (i + n > str.size())
            n = 1;
        chars.push_back(str.substr(i, n));
        i += n;
    }
    return chars;
}

}  // namespace

Big5TableStatus CBig5ToGbTable::Load(const std::string& strPath) {
    // Emptying the table first means that a failed load leaves Ready() false, even if an earlier
    // load succeeded.
    m_bytes.clear();
    std::ifstream file(strPath, std::ios::binary);
    if (!file)
        return Big5TableStatus::Missing;
    std::vector<uint8_t> bytes(BIG5_TO_GB_TABLE_BYTES);
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // A longer file is accepted; only its first 131072 bytes are used.
    if (size_t(file.gcount()) < BIG5_TO_GB_TABLE_BYTES)
        return Big5TableStatus::TooShort;
    m_bytes = std::move(bytes);
    return Big5TableStatus::Ready;
}

uint16_t CBig5ToGbTable::Lookup(uint8_t byLead, uint8_t byTrail) const {
    if (!Ready())
        return 0;
    // Each entry is two bytes, high byte first. Lead 0xA4 and trail 0x40 give 2 x (164 x 256 + 64)
    // = 84096. The highest pair ends at 131071, the table's last byte, so a ready table needs no
    // range check.
    const size_t i = 2 * (size_t(byLead) * 256 + byTrail);
    return uint16_t(m_bytes[i] << 8 | m_bytes[i + 1]);
}

std::string TextToGb2312(const std::string& strUtf8, const CBig5ToGbTable* pTable) {
    CIconv toGb("GB2312", "UTF-8");
    CIconv toBig5("BIG5", "UTF-8");
    std::string out;
    for (const std::string& ch : SplitUtf8(strUtf8)) {
        // A lone byte from 0x80 on is a malformed piece; it goes on to the converters, which
        // refuse it.
        if (ch.size() == 1 && uint8_t(ch[0]) < 0x80) {
            out += ch;
            continue;
        }
        // A converter that could not be opened also returns an empty string, so the character then
        // falls through to the Big5 way.
        if (std::string gb = toGb.Convert(ch); !gb.empty()) {
            out += gb;
            continue;
        }
        if (!pTable)
            continue;
        const std::string big5 = toBig5.Convert(ch);
        if (big5.size() != 2)
            continue;
        const uint16_t wGb = pTable->Lookup(uint8_t(big5[0]), uint8_t(big5[1]));
        // The table's 0 for a missing entry fails this test too, so no zero bytes get into the
        // text.
        if (IsGbByte(uint8_t(wGb >> 8)) && IsGbByte(uint8_t(wGb & 0xFF))) {
            out += char(wGb >> 8);
            out += char(wGb & 0xFF);
        }
    }
    return out;
}

void UserGlyphEdit::Select(int nCell) {
    // A number outside the set is ignored, which keeps nSelected usable as an index by the methods
    // below.
    if (nCell >= 0 && nCell < USER_GLYPH_CELLS)
        nSelected = nCell;
}

void UserGlyphEdit::ClearSelected() {
    std::memset(glyphs[nSelected], 0, USER_GLYPH_SIZE);
    bModified = true;
    nSelected = (nSelected + 1) % USER_GLYPH_CELLS;
}

int UserGlyphEdit::LoadGb2312(const std::string& gb, const GlyphFontReader& readGlyph) {
    int nStored = 0;
    for (size_t i = 0; i < gb.size(); ++i) {
        // A byte from 0xA1 on starts a pair; a pair outside the font's rows and columns is skipped whole.
        const auto byLead = uint8_t(gb[i]);
        // A pair's first byte at the very end has no partner and is dropped.
        if (byLead < GB_FIRST_BYTE || i + 1 >= gb.size())
            continue;
        // The second byte is consumed before the pair is checked, so it cannot be taken for the
        // start of another pair. The bytes 41 B0 A1 skip 41 and store one glyph, for B0 A1.
        const auto byTrail = uint8_t(gb[++i]);
        if (!IsGbByte(byLead) || !IsGbByte(byTrail))
            continue;
        readGlyph(byLead, byTrail, glyphs[nSelected]);
        bModified = true;
        // After cell 59 comes cell 0, so a text of more than 60 characters overwrites the glyphs
        // it stored first.
        nSelected = (nSelected + 1) % USER_GLYPH_CELLS;
        ++nStored;
    }
    return nStored;
}
