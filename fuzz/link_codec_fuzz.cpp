// Fuzz target: the payloads the relay sends of program line groups and user glyphs. A received
// payload is decoded, what it gave is encoded again and decoded once more, and both decodings must
// agree: the upload keeps what the relay holds, and a download of it puts back the same. A decode
// writes only the lines of its group (and the link of the line above it), and a group outside the
// program writes nothing. The receiver clears the lines and links to 0 before the first group.
//   byte 0: the group number; bytes 1-2: an offset for a link digit alone; the rest: the payload.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "fuzz_env.h"
#include "link/glyph_codec.h"
#include "link/line_group_codec.h"
#include "model/program_data.h"
#include "model/program_file.h"

namespace {

constexpr size_t FUZZ_HEAD_BYTES = 3;
constexpr uint8_t CLEARED = 0;
constexpr int OLD_GROUP_BYTES = LINE_GROUP_LINES * OLD_LINE_BYTES;
constexpr int NEW_GROUP_BYTES = LINE_GROUP_LINES * PROG_LINE_BYTES;

// Line and link buffers of exactly the store's size on the heap, so a write past them is a finding.
struct Buffers {
    Buffers() : lines(PROG_LINES_BYTES, CLEARED), links(PROG_LINES_BYTES, CLEARED) {}
    LineBytes Lines() { return LineBytes(lines.data(), PROG_LINES_BYTES); }
    LineBytes Links() { return LineBytes(links.data(), PROG_LINES_BYTES); }
    bool operator==(const Buffers&) const = default;

    std::vector<uint8_t> lines;
    std::vector<uint8_t> links;
};

// Every byte outside [nBegin, nEnd) is still cleared.
bool UntouchedOutside(const std::vector<uint8_t>& bytes, int nBegin, int nEnd) {
    for (int i = 0; i < int(bytes.size()); ++i)
        if ((i < nBegin || i >= nEnd) && bytes[size_t(i)] != CLEARED)
            return false;
    return true;
}

void NewLineGroup(const LineGroupData& data, int nGroup) {
    Buffers first;
    const bool bInside = DecodeLineGroup(data, nGroup, first.Lines(), first.Links());
    FUZZ_REQUIRE(bInside == (nGroup >= 1 && nGroup <= LINE_GROUP_COUNT));
    if (!bInside) {
        FUZZ_REQUIRE(first == Buffers());
        return;
    }
    const int nBegin = NEW_GROUP_BYTES * (nGroup - 1);
    // The link into line 0 ends in the previous group's last line.
    FUZZ_REQUIRE(
        UntouchedOutside(first.lines, std::max(0, nBegin - PROG_LINE_BYTES), nBegin + NEW_GROUP_BYTES));
    FUZZ_REQUIRE(UntouchedOutside(first.links, nBegin, nBegin + NEW_GROUP_BYTES));

    LineGroupData again;
    FUZZ_REQUIRE(EncodeLineGroup(ConstLineBytes(first.lines.data(), PROG_LINES_BYTES), nGroup, again));
    Buffers second;
    FUZZ_REQUIRE(DecodeLineGroup(again, nGroup, second.Lines(), second.Links()));
    FUZZ_REQUIRE(second == first);
}

// The old firmware's groups land in the old line layout, which the program store converts before a
// download encodes them again.
void OldLineGroup(const LineGroupDataOld& data, int nGroup) {
    Buffers first;
    const bool bInside = DecodeLineGroupOld(data, nGroup, first.Lines(), first.Links());
    FUZZ_REQUIRE(bInside == (nGroup >= 1 && nGroup <= OLD_LINE_GROUP_COUNT));
    if (!bInside) {
        FUZZ_REQUIRE(first == Buffers());
        return;
    }
    const int nBegin = OLD_GROUP_BYTES * (nGroup - 1);
    FUZZ_REQUIRE(
        UntouchedOutside(first.lines, std::max(0, nBegin - OLD_LINE_BYTES), nBegin + OLD_GROUP_BYTES));
    FUZZ_REQUIRE(UntouchedOutside(first.links, nBegin, nBegin + OLD_GROUP_BYTES));

    // A toggle coil of the letter I is the new firmware's PI block, which the old layout has no code
    // for: its prefix is sent as it stands and comes back as the cleared byte.
    for (const auto& coil : data.m_coils)
        if (coil[0] == '4' && coil[1] == 'I')
            return;
    static const std::unique_ptr<ProgramData> s_pProgram = std::make_unique<ProgramData>();
    ProgramData& program = *s_pProgram;
    std::copy(first.lines.begin(), first.lines.end(), program.m_lines);
    std::copy(first.links.begin(), first.links.end(), program.m_links);
    ConvertOldRungs(program);
    LineGroupDataOld again;
    FUZZ_REQUIRE(EncodeLineGroupOld(ConstLineBytes(program.m_lines, PROG_LINES_BYTES), nGroup, again));
    Buffers second;
    FUZZ_REQUIRE(DecodeLineGroupOld(again, nGroup, second.Lines(), second.Links()));
    FUZZ_REQUIRE(second == first);
}

void LinkDigitAlone(uint8_t byDigit, int nOffset) {
    Buffers buffers;
    DecodeLinkDigit(byDigit, nOffset, buffers.Lines(), buffers.Links());
    DecodeLinkDigitOld(byDigit, nOffset, buffers.Lines(), buffers.Links());
}

bool IsUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

void Glyph(std::span<const uint8_t> payload) {
    GlyphHexData hex;
    std::memcpy(hex.m_szHex, payload.data(), GLYPH_HEX_CHARS);
    std::vector<uint8_t> glyph(GLYPH_BYTES, 0xA5);
    DecodeGlyphBitmap(hex, std::span<uint8_t, GLYPH_BYTES>(glyph.data(), GLYPH_BYTES));

    GlyphHexData again;
    EncodeGlyphBitmap(std::span<const uint8_t, GLYPH_BYTES>(glyph.data(), GLYPH_BYTES), again);
    FUZZ_REQUIRE(std::all_of(std::begin(again.m_szHex), std::end(again.m_szHex), IsUpperHex));
    std::vector<uint8_t> second(GLYPH_BYTES, 0x5A);
    DecodeGlyphBitmap(again, std::span<uint8_t, GLYPH_BYTES>(second.data(), GLYPH_BYTES));
    FUZZ_REQUIRE(second == glyph);

    // And the sender's side: any glyph comes back bit for bit.
    GlyphHexData sent;
    EncodeGlyphBitmap(payload.first<GLYPH_BYTES>(), sent);
    DecodeGlyphBitmap(sent, std::span<uint8_t, GLYPH_BYTES>(second.data(), GLYPH_BYTES));
    FUZZ_REQUIRE(std::equal(second.begin(), second.end(), payload.begin()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize < FUZZ_HEAD_BYTES)
        return 0;
    const int nGroup = pData[0];
    const int nOffset = int16_t(pData[1] | pData[2] << 8);
    // A short payload is the start of a longer one: the missing bytes are blanks.
    std::vector<uint8_t> payload(pData + FUZZ_HEAD_BYTES, pData + nSize);
    payload.resize(std::max<size_t>(payload.size(), GLYPH_HEX_CHARS), ' ');

    LineGroupData data;
    std::memcpy(&data, payload.data(), sizeof data);
    NewLineGroup(data, nGroup);
    LineGroupDataOld old;
    std::memcpy(&old, payload.data(), sizeof old);
    OldLineGroup(old, nGroup);
    LinkDigitAlone(payload[0], nOffset);
    Glyph(payload);
    return 0;
}
