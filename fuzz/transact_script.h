// Fuzz targets: the input layout of the exchange target, shared by the target and its seed writer.
//
//   byte 0      the request's shape (CommandIndex, modulo the table)
//   byte 1      TRANSACT_FLAG_* bits: the link's state and which call is made
//   bytes 2-6   the request's two letters and three parameter bytes
//   byte 7      the station of the request and the program (modulo 100)
//   then        one answer per request the exchange writes, in order: a count byte (TRANSACT_CUT cuts
//               the line, else count % 8 pieces, 0 silence), each piece a delay byte (in steps of
//               TRANSACT_DELAY_STEP_MS after the previous one), a length byte and its bytes. When
//               the input ends the relay falls silent.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "link/command_table.h"

constexpr int TRANSACT_HEAD_BYTES = 8;
constexpr uint8_t TRANSACT_CUT = 0xFF;
constexpr int TRANSACT_DELAY_STEP_MS = 8;

constexpr uint8_t TRANSACT_FLAG_MONITORING = 1;
constexpr uint8_t TRANSACT_FLAG_OLD_FIRMWARE = 2;  // 2.0 instead of 3.0
constexpr uint8_t TRANSACT_FLAG_STATION_SEARCH = 4;
constexpr uint8_t TRANSACT_FLAG_ADOPT = 8;  // the user takes another station; the search finds one
constexpr uint8_t TRANSACT_FLAG_FOR_REPLY = 16;
constexpr uint8_t TRANSACT_FLAG_UPLOADING = 32;
constexpr uint8_t TRANSACT_FLAG_SMALL_BUFFER = 64;  // a 40-byte reply buffer instead of 200
constexpr uint8_t TRANSACT_FLAG_OFFLINE = 128;

// A good reply frame: STX, '#', the station's digits, '1', the letters, '0' up to the reply length,
// the checksum and ETX.
inline std::string TransactGoodReply(int nStation, const char* szLetters, int nReplyLen) {
    std::string str = {
        '\x02',       '#',         char('0' + nStation / 10 % 10), char('0' + nStation % 10), '1',
        szLetters[0], szLetters[1]};
    while (int(str.size()) < nReplyLen - 3)
        str += '0';
    unsigned nSum = 0;
    for (unsigned char c : str)
        nSum += c;
    const char* szHex = "0123456789ABCDEF";
    str += szHex[(nSum >> 4) & 15];
    str += szHex[nSum & 15];
    str += '\x03';
    return str;
}

// Appends one answer of the given pieces, all without delay but the first's.
inline void TransactAppendAnswer(std::vector<uint8_t>& input, const std::vector<std::string>& pieces,
                                 uint8_t nDelay = 0) {
    input.push_back(uint8_t(pieces.size()));
    for (const std::string& str : pieces) {
        input.push_back(nDelay);
        input.push_back(uint8_t(str.size()));
        input.insert(input.end(), str.begin(), str.end());
        nDelay = 0;
    }
}

// The seeds: a good reply to a request of every shape, and the ways a line goes wrong.
inline std::vector<std::pair<std::string, std::vector<uint8_t>>> TransactSeeds() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    auto head = [](int nIndex, uint8_t nFlags, const char* szRequest) {
        return std::vector<uint8_t>{uint8_t(nIndex),       nFlags,
                                    uint8_t(szRequest[0]), uint8_t(szRequest[1]),
                                    uint8_t(szRequest[2]), uint8_t(szRequest[3]),
                                    uint8_t(szRequest[4]), 1};
    };
    for (int i = 0; i < COMMAND_COUNT; ++i) {
        std::vector<uint8_t> input = head(i, 0, "MR000");
        TransactAppendAnswer(input, {TransactGoodReply(1, "MR", ReplyLength(i))});
        seeds.emplace_back("good-" + std::to_string(i), input);
    }
    const std::string strMode = TransactGoodReply(1, "MR", ReplyLength(CMD_MR));
    std::vector<uint8_t> input = head(CMD_MR, 0, "MR000");
    TransactAppendAnswer(input, {strMode.substr(0, 6), strMode.substr(6)}, 2);
    seeds.emplace_back("split", input);
    input = head(CMD_MR, 0, "MR000");
    input.push_back(TRANSACT_CUT);
    seeds.emplace_back("cut", input);
    input = head(CMD_MR, 0, "MR000");
    TransactAppendAnswer(input, {std::string(170, '0')});
    TransactAppendAnswer(input, {strMode.substr(0, 12)});
    TransactAppendAnswer(input, {"\x02%0111A53\x03"});
    seeds.emplace_back("long-cut-error", input);
    input = head(CMD_MR, TRANSACT_FLAG_ADOPT | TRANSACT_FLAG_FOR_REPLY, "MR000");
    for (int i = 0; i < 3; ++i)
        TransactAppendAnswer(input, {});
    TransactAppendAnswer(input, {TransactGoodReply(7, "IR", ReplyLength(CMD_IR))});
    TransactAppendAnswer(input, {strMode});
    seeds.emplace_back("silent-then-station", input);
    input = head(CMD_BRC, TRANSACT_FLAG_MONITORING, "BRC01");
    TransactAppendAnswer(input, {TransactGoodReply(1, "BR", ReplyLength(CMD_BRC_LONG))});
    TransactAppendAnswer(input, {TransactGoodReply(1, "BR", ReplyLength(CMD_BRC_LONG))});
    seeds.emplace_back("monitor-counter-resized", input);
    input = head(CMD_BRP_VALUE, TRANSACT_FLAG_MONITORING, "BRP01");
    TransactAppendAnswer(input, {TransactGoodReply(1, "BR", ReplyLength(CMD_BRP_VALUE))});
    seeds.emplace_back("monitor-p-value", input);
    input = head(CMD_MR, TRANSACT_FLAG_STATION_SEARCH | TRANSACT_FLAG_UPLOADING, "MR000");
    TransactAppendAnswer(input, {"garbage"});
    seeds.emplace_back("garbage-search", input);
    return seeds;
}
