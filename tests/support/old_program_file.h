// Test support: a program file of the old layout (versions up to 22), built field by field, for the
// old-format tests and the fuzz targets' seeds.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/program_store.h"
#include "model/sim_event_rule.h"
#include "platform/archive.h"

constexpr size_t OLD_OFF_NAMES = 7452;  // where the variable part starts
constexpr int OLD_GROUP_TABLES = 7;     // T, C, G, R, H, L, A records of one block number

// One old-layout file, field by field in the order the layout lists them. The optional items after
// the title block are written up to nOptionalItems: 1 the I/O settings, 2 the display settings and
// the Z names, 3 the user glyphs, 4 the simulation rules.
struct OldProgramFile {
    OldProgramFile() {
        lines.fill(' ');
        for (int n = 1; n <= 15; ++n)
            for (auto& record : blocks[n - 1])
                record[0] = uint8_t(0x80 | n);
        p1[0] = 0x81;
        for (int i : {50, 52, 54})
            p1[size_t(i)] = 'L', p1[size_t(i) + 1] = 'o';
        std::memset(screens, ' ', sizeof screens);
    }

    // Cell 0..2 a contact (letter, digit, link), cell 3 the coil (prefix, letter, digit).
    void SetCell(int nLine, int nCell, std::array<uint8_t, 3> cell) {
        std::copy(cell.begin(), cell.end(), lines.begin() + 12 * nLine + 3 * nCell);
    }
    void SetCellLinks(int nLine, int nCell, std::array<uint8_t, 3> cell) {
        std::copy(cell.begin(), cell.end(), links.begin() + 12 * nLine + 3 * nCell);
    }
    uint8_t* Record(BlockTable table, int n) {
        if (table == BlockTable::P)
            return p1.data();
        constexpr BlockTable ORDER[OLD_GROUP_TABLES] = {BlockTable::T, BlockTable::C, BlockTable::G,
                                                        BlockTable::R, BlockTable::H, BlockTable::L,
                                                        BlockTable::A};
        return blocks[n - 1][std::find(ORDER, ORDER + OLD_GROUP_TABLES, table) - ORDER];
    }

    std::vector<uint8_t> Bytes() const {
        CArchive ar = CArchive::ForStoring();
        ar.WriteBytes(strHeader.data(), 14);
        ar.WriteByte(byModel);
        ar.WriteByte(byPasswordFlag);
        for (char c : strPassword)
            ar.WriteByte(uint8_t(c) | 0x80);
        ar.WriteByte(bySpare);
        ar.WriteBytes(strHeaderNum.data(), 3);
        ar.WriteBytes(fixedSysSet.data(), fixedSysSet.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            ar.WriteByte(lines[i]);
            ar.WriteByte(links[i]);
        }
        ar.WriteBytes(rowFlags.data(), rowFlags.size());
        ar.WriteBytes(blocks, sizeof blocks);
        ar.WriteBytes(p1.data(), p1.size());
        ar.WriteBytes(screens, sizeof screens);
        for (const std::string& strName : names)
            ar.WriteShortText(strName);
        for (int r = 0; r < PROG_MAX_ROWS; ++r)
            for (int l = 0; l < PROG_COMMENT_LINES; ++l) {
                const auto it = comments.find({r, l});
                ar.WriteShortText(it == comments.end() ? "" : it->second);
            }
        for (const std::string& strSlot : title)
            ar.WriteShortText(strSlot);
        if (nOptionalItems >= 1)
            ar.WriteBytes(ioSysSet.data(), ioSysSet.size());
        if (nOptionalItems >= 2) {
            ar.WriteBytes(displaySysSet.data(), displaySysSet.size());
            for (const std::string& strName : zNames)
                ar.WriteShortText(strName);
        }
        if (nOptionalItems >= 3)
            ar.WriteBytes(glyphs, sizeof glyphs);
        if (nOptionalItems >= 4)
            WriteRules(ar);
        return ar.GetBuffer();
    }

    // Rules in file order: the ints third, seventh, eighth, first, fourth, second, fifth, sixth of the
    // record, then its strings third, first, second.
    void WriteRules(CArchive& ar) const {
        ar.WriteInt32(nClaimedRules >= 0 ? nClaimedRules : int32_t(rules.size()));
        for (const SimEventRule& r : rules) {
            for (int32_t n : {r.cond2Enabled, r.targetInput, r.targetValue, r.cond1Output, r.cond2Output,
                              r.cond1State, r.cond2State, r.delayMs})
                ar.WriteInt32(n);
            for (const std::string* p : {&r.targetNoText, &r.cond1NoText, &r.cond2NoText})
                ar.WriteString(*p);
        }
    }

    std::string strHeader = "OLD PROGRAM 20";
    uint8_t byModel = 0x80 | 24;
    uint8_t byPasswordFlag = 0;
    std::string strPassword = "0000";
    uint8_t bySpare = 0;
    std::string strHeaderNum = "000";
    std::array<uint8_t, 2> fixedSysSet = {1, 0};  // REMOTE I/O, M KEEP
    std::array<uint8_t, 2400> lines{};
    std::array<uint8_t, 2400> links{};
    std::array<uint8_t, PROG_MAX_ROWS> rowFlags{};
    uint8_t blocks[15][OLD_GROUP_TABLES][10] = {};
    std::array<uint8_t, 56> p1{};
    uint8_t screens[15][4][12];
    std::array<std::string, 143> names;
    std::map<std::pair<int, int>, std::string> comments;  // (row, line) -> text
    std::array<std::string, 8> title;
    int nOptionalItems = 0;
    std::array<uint8_t, 3> ioSysSet = {2, 0, 1};    // I/O NUMBER, I/O ALARM, C KEEP
    std::array<uint8_t, 2> displaySysSet = {1, 1};  // BACKLIGHT, Z SET
    std::array<std::string, 4> zNames;
    uint8_t glyphs[40][32] = {};
    std::vector<SimEventRule> rules;
    int32_t nClaimedRules = -1;  // -1: the true count
};
