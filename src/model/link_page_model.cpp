// Element parameter dialog, window-free: the link block record and the link page's lists.
#include "model/link_page_model.h"

#include <algorithm>
#include <cstdio>

#include "model/shared_codes.h"

namespace {

std::string Format(const char* pFormat, auto... args) {
    // Holds 31 characters and the terminator; snprintf cuts anything longer.
    char text[32];
    std::snprintf(text, sizeof text, pFormat, args...);
    return text;
}

int Count(std::span<const uint8_t> record) {
    return record[LINK_COUNT_MODE] >> 4;
}

}  // namespace

int LinkStationArea(int nStationNo) {
    // The second modulo keeps a negative number within 0..7: station 8 gives area 0, and -1 gives
    // 7.
    return ((nStationNo % LINK_AREAS) + LINK_AREAS) % LINK_AREAS;
}

uint8_t LinkAreaFirstWord(int k) {
    const int nWord = 8 * k + 1;
    // Area 2 starts at word 17, stored as 0x17. Two BCD digits suffice because k stays within
    // 0..7.
    return uint8_t(((nWord / 10) << 4) | (nWord % 10));
}

std::string LinkWordAreaText(int k, int nCount) {
    return Format("W%.2d-%.2d", 8 * k + 1, 8 * k + nCount);
}

// Letters are matched in upper case only, and bLimit200 lowers the limit of M alone.
int LinkBitLimit(uint8_t byKind, bool bLimit200) {
    switch (byKind) {
        case 'I':
        case 'X':
        case 'Y':
            return 0x0C;
        case 'Q':
            return 0x08;
        case 'M':
            return bLimit200 ? 0x0F : 0x3F;
        case 'N':
            return 0x3F;
        default:
            return 0;
    }
}

LinkBitLists MakeLinkBitLists(std::span<const uint8_t> record, bool bLimit200) {
    LinkBitLists lists;
    const int nCount = Count(record);
    const uint8_t byKind = record[LINK_KIND];
    const int nFirst = record[LINK_FIRST_BIT];
    // N is last in LINK_BIT_KINDS, so cutting it leaves the other entries' indexes valid for
    // LinkSetKind.
    const std::string_view kinds = bLimit200 ? LINK_BIT_KINDS.substr(0, 5) : LINK_BIT_KINDS;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == char(byKind)) {
            // Bit numbers are shown in hex: kind M, first bit 0x0A and count 3 read "M0A-0C".
            lists.ranges.push_back(Format("%c%.2X-%.2X", kinds[i], nFirst, nFirst + nCount - 1));
            lists.nRange = int(i);
        } else {
            lists.ranges.push_back(Format("%c01-%.2X", kinds[i], nCount));
        }
    }
    const int nLimit = LinkBitLimit(byKind, bLimit200);
    for (int n = 1; n <= std::min(8, nLimit - nFirst + 1); ++n)
        lists.counts.push_back(Format("%d", n));
    if (nCount >= 1 && nCount <= int(lists.counts.size()))
        lists.nCount = nCount - 1;
    for (int i = 1; i <= nLimit - nCount + 1; ++i)
        lists.firstBits.push_back(Format("%c%.2X", char(byKind), i));
    if (nFirst >= 1 && nFirst <= int(lists.firstBits.size()))
        lists.nFirstBit = nFirst - 1;
    return lists;
}

void LinkSetMode(std::span<uint8_t> record, int nEntry) {
    // Mode and count share this byte, so the high nibble is carried over; entry 0 stores mode 1.
    record[LINK_COUNT_MODE] = uint8_t((record[LINK_COUNT_MODE] & 0xF0) | ((nEntry + 1) & 0x0F));
}

void LinkSetCount(std::span<uint8_t> record, int nEntry) {
    record[LINK_COUNT_MODE] = uint8_t((((nEntry + 1) & 0x0F) << 4) | (record[LINK_COUNT_MODE] & 0x0F));
}

bool LinkSetKind(std::span<uint8_t> record, int nEntry) {
    if (nEntry < 0 || nEntry >= int(LINK_BIT_KINDS.size()) ||
        record[LINK_KIND] == LINK_BIT_KINDS[size_t(nEntry)])
        return false;
    record[LINK_KIND] = uint8_t(LINK_BIT_KINDS[size_t(nEntry)]);
    record[LINK_FIRST_BIT] = 1;
    return true;
}

void LinkSetFirstBit(std::span<uint8_t> record, int nEntry) {
    record[LINK_FIRST_BIT] = uint8_t(nEntry + 1);
}

bool LinkSetWordArea(std::span<uint8_t> record, int k) {
    if (k < 0 || k >= LINK_AREAS || record[LINK_FIRST_WORD] == LinkAreaFirstWord(k))
        return false;
    record[LINK_FIRST_WORD] = LinkAreaFirstWord(k);
    return true;
}

void LinkTakeStationArea(std::span<uint8_t> record, int nStationNo) {
    record[LINK_FIRST_WORD] = LinkAreaFirstWord(LinkStationArea(nStationNo));
}

int LinkWordAreaOf(std::span<const uint8_t> record) {
    // Words inside an area count too: 0x12 is word 12, and 11 / 8 gives area 1. Word 0 gives -1.
    const int nWord = BcdToInt(record[LINK_FIRST_WORD]);
    if (nWord < 1 || nWord > 8 * LINK_AREAS)
        return -1;
    return (nWord - 1) / 8;
}
