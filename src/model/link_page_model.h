// Element parameter dialog, window-free: the link block record L01..L08 and what the link page makes
// of it: the bit lists by kind and count, the link-word areas, and the record's changes by the lists.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The 10-byte record of the L table. Byte 1 holds the count of bits and words (high nibble, 1..8)
// and the mode (low nibble); byte 2 the bit kind letter, byte 3 the first bit (binary), byte 4 the
// first link word in BCD (01, 09, .. 57). Bytes 5..9 are not used.
constexpr int LINK_RECORD_BYTES = 10;
constexpr int LINK_COUNT_MODE = 1;
constexpr int LINK_KIND = 2;
constexpr int LINK_FIRST_BIT = 3;
constexpr int LINK_FIRST_WORD = 4;

constexpr int LINK_MODE_SEND = 1;
constexpr int LINK_MODE_RECEIVE = 2;
constexpr int LINK_AREAS = 8;  // eight areas of eight words share W01..W64

// The bit kinds in the order of the bit range list; a 200-line program has no N.
inline constexpr std::string_view LINK_BIT_KINDS = "IXQYMN";

// The word area a sending block writes: the relays of a link own one area each, by station number.
int LinkStationArea(int nStationNo);
// The BCD first word of area k (0..7): 0x01, 0x09, 0x17, .. 0x57.
uint8_t LinkAreaFirstWord(int k);
// "Wfirst-last" of area k for nCount words ("W09-12").
std::string LinkWordAreaText(int k, int nCount);

// The largest bit number of a kind letter; 0 for a byte that is no bit kind.
int LinkBitLimit(uint8_t byKind, bool bLimit200);

// The three lists the page fills from a record: the bit ranges of every kind (the record's own kind
// shows its range), the counts its first bit leaves room for, the first bits its count leaves room
// for. A selection is -1 when the record's value is not in its list.
struct LinkBitLists {
    std::vector<std::string> ranges;
    int nRange = -1;
    std::vector<std::string> counts;
    int nCount = -1;
    std::vector<std::string> firstBits;
    int nFirstBit = -1;
};
LinkBitLists MakeLinkBitLists(std::span<const uint8_t> record, bool bLimit200);

// The record's changes by the page's lists. Each takes the list entry chosen.
void LinkSetMode(std::span<uint8_t> record, int nEntry);   // mode entry + 1, the count kept
void LinkSetCount(std::span<uint8_t> record, int nEntry);  // count entry + 1, the mode kept
// A new kind starts at its first bit; false when the kind did not change.
bool LinkSetKind(std::span<uint8_t> record, int nEntry);
void LinkSetFirstBit(std::span<uint8_t> record, int nEntry);
// The first word of area k for a receiving block; false when it did not change.
bool LinkSetWordArea(std::span<uint8_t> record, int k);
// A sending block always writes its station's area: stored each time the block is shown.
void LinkTakeStationArea(std::span<uint8_t> record, int nStationNo);
// The area entry a receiving block shows, from its BCD first word; -1 for a word
// beyond W64.
int LinkWordAreaOf(std::span<const uint8_t> record);
