// Tests of the line-group codec: the payload bytes of a group, the link digits across group edges in
// all three places a vertical link is marked, the coil prefix codes and round trips of random programs
// in both payload forms.
#include "link/line_group_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// A program's line and link buffers, cleared as the receiver clears them before the first group.
struct Buffers {
    std::vector<uint8_t> lines = std::vector<uint8_t>(PROG_LINES_BYTES, 0);
    std::vector<uint8_t> links = std::vector<uint8_t>(PROG_LINES_BYTES, 0);
    LineBytes Lines() { return LineBytes(lines.data(), PROG_LINES_BYTES); }
    LineBytes Links() { return LineBytes(links.data(), PROG_LINES_BYTES); }
    ConstLineBytes ConstLines() const { return ConstLineBytes(lines.data(), PROG_LINES_BYTES); }

    // A line written from its 16 bytes: three contact cells (letter, two digits, link byte), the coil.
    void SetLine(int nLine, const char (&sz)[17]) {
        std::memcpy(&lines[size_t(PROG_LINE_BYTES * nLine)], sz, 16);
    }
    uint8_t& LinkByte(int nLine, int c) { return lines[size_t(LadderLinkIndex(nLine, c))]; }
    uint8_t& Flag(int nLine, int c) { return links[size_t(LadderVLinkIndex(nLine, c))]; }
};

std::string Payload(const LineGroupData& data) {
    return std::string(reinterpret_cast<const char*>(&data), sizeof data);
}

TEST(LineGroupCodec, AGroupGoesColumnByColumnWithItsLinkDigitsAndCoilCodes) {
    Buffers b;
    // Group 2 (lines 4..7). Line 5's first contact is joined to line 4's by a vertical link.
    b.SetLine(4,
              "I01\003"
              "X02-"
              "    "
              "\007Q01");
    b.SetLine(5,
              "i03\015"
              "    "
              "M0A-"
              "PQ05");
    b.SetLine(6,
              "T01-"
              "    "
              "    "
              "\xE2"
              "M05");
    b.SetLine(7,
              "    "
              "    "
              "    "
              "PI01");
    LineGroupData data{};
    ASSERT_TRUE(EncodeLineGroup(b.ConstLines(), 2, data));
    EXPECT_EQ(Payload(data), std::string("I01"
                                         "i03"
                                         "T01"
                                         "   "
                                         "4"  // column 0: line 5 joined to line 4
                                         "X02"
                                         "   "
                                         "   "
                                         "   "
                                         "0"  // column 1
                                         "   "
                                         "M0A"
                                         "   "
                                         "   "
                                         "0"  // column 2
                                         "1Q01"
                                         "4Q05"
                                         "2M05"
                                         "PI01"));  // coils: normal, toggle, set, PI
    EXPECT_FALSE(EncodeLineGroup(b.ConstLines(), 0, data));
    EXPECT_FALSE(EncodeLineGroup(b.ConstLines(), LINE_GROUP_COUNT + 1, data));
}

TEST(LineGroupCodec, ReceivedCellsGetAWireUnlessABlankIsInThem) {
    LineGroupData data;
    std::memset(&data, ' ', sizeof data);
    std::memcpy(data.m_columns[0].m_cells[0], "I01", 3);
    std::memcpy(data.m_columns[1].m_cells[0], "I 1", 3);
    for (auto& column : data.m_columns)
        column.m_byLinkDigit = '0';
    std::memcpy(data.m_coils[0], "4Q01", 4);
    std::memcpy(data.m_coils[1], "PI02", 4);
    std::memcpy(data.m_coils[2], "AS01", 4);  // a two-letter block keeps its prefix
    Buffers b;
    ASSERT_TRUE(DecodeLineGroup(data, 1, b.Lines(), b.Links()));
    EXPECT_EQ(b.LinkByte(0, 0), LINK_WIRE);
    EXPECT_EQ(b.LinkByte(0, 1), 0);
    EXPECT_EQ(b.lines[size_t(LadderCellIndex(0, 3))], uint8_t(CoilMode::Toggle));
    EXPECT_EQ(b.lines[size_t(LadderCellIndex(1, 3))], 'P');
    EXPECT_EQ(b.lines[size_t(LadderCoilLetterIndex(1))], 'I');
    EXPECT_EQ(b.lines[size_t(LadderCellIndex(2, 3))], 'A');
}

TEST(LineGroupCodec, CoilPrefixesTravelAsOneCharacterCodes) {
    struct Row {
        uint8_t byPrefix, byLetter, byCode;
    };
    const Row rows[] = {{7, 'Q', '1'},   {0xE2, 'M', '2'}, {0xE3, 'N', '3'}, {'P', 'Q', '4'},
                        {'P', 'I', 'P'}, {' ', ' ', ' '},  {'A', 'S', 'A'},  {'D', 'R', 'D'}};
    for (const Row& r : rows) {
        EXPECT_EQ(CoilPrefixCode(r.byPrefix, r.byLetter), r.byCode) << int(r.byPrefix);
        EXPECT_EQ(CoilPrefixFromCode(r.byCode), r.byPrefix) << int(r.byPrefix);
    }
}

TEST(LineGroupCodec, LinkDigitsMarkTheLinkInAllThreePlacesAcrossGroupEdges) {
    // 'F' in column 0 of group 2: lines 4..7 are each joined to the line above, so they end in
    // 5, 5, 5, 13, and line 3 above the group turns its 13 into 5 (or anything else into 3).
    for (const uint8_t byAbove : {LINK_UP_END, LINK_WIRE}) {
        Buffers b;
        b.LinkByte(3, 0) = byAbove;
        DecodeLinkDigit('F', 64 + 2, b.Lines(), b.Links());
        EXPECT_EQ(b.LinkByte(3, 0), byAbove == LINK_UP_END ? LINK_JUNCTION : LINK_DOWN);
        const uint8_t expected[4] = {LINK_JUNCTION, LINK_JUNCTION, LINK_JUNCTION, LINK_UP_END};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(b.LinkByte(4 + i, 0), expected[i]) << i;
            EXPECT_EQ(b.Flag(4 + i, 0), LINK_DOWN) << i;
        }
        EXPECT_EQ(b.Flag(3, 0), 0);
    }
    {
        // '8' in group 1 marks line 0 alone and touches nothing above the program.
        Buffers b;
        DecodeLinkDigit('8', 2, b.Lines(), b.Links());
        EXPECT_EQ(b.Flag(0, 0), LINK_DOWN);
        EXPECT_EQ(b.LinkByte(0, 0), LINK_UP_END);
        EXPECT_EQ(std::count(b.lines.begin(), b.lines.end(), 0), PROG_LINES_BYTES - 1);
    }
    {
        // '5' in column 2 (lines 1 and 3 joined): line 0 and 2 end in 3, lines 1 and 3 in 13.
        Buffers b;
        DecodeLinkDigit('5', 64 * 3 + 10, b.Lines(), b.Links());
        const uint8_t expected[4] = {LINK_DOWN, LINK_UP_END, LINK_DOWN, LINK_UP_END};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(b.LinkByte(12 + i, 2), expected[i]) << i;
        EXPECT_EQ(b.LinkByte(11, 2), 0);
    }
    {
        // '0' clears the flags and keeps the link bytes; ':' and 'a' change nothing.
        Buffers b;
        for (int i = 4; i < 8; ++i) {
            b.Flag(i, 1) = LINK_DOWN;
            b.LinkByte(i, 1) = LINK_WIRE;
        }
        const Buffers before = b;
        for (const uint8_t byDigit : {uint8_t(':'), uint8_t('a')}) {
            DecodeLinkDigit(byDigit, 64 + 6, b.Lines(), b.Links());
            EXPECT_EQ(b.lines, before.lines);
            EXPECT_EQ(b.links, before.links);
        }
        DecodeLinkDigit('0', 64 + 6, b.Lines(), b.Links());
        EXPECT_EQ(b.lines, before.lines);
        for (int i = 4; i < 8; ++i)
            EXPECT_EQ(b.Flag(i, 1), 0);
    }
    {
        // An offset past the program writes nothing.
        Buffers b;
        DecodeLinkDigit('F', PROG_LINES_BYTES - 4, b.Lines(), b.Links());
        DecodeLinkDigit('F', -1, b.Lines(), b.Links());
        EXPECT_EQ(std::count(b.lines.begin(), b.lines.end(), 0), PROG_LINES_BYTES);
        EXPECT_EQ(std::count(b.links.begin(), b.links.end(), 0), PROG_LINES_BYTES);
    }
}

// A random program in the form a receiver leaves it: contacts and coils, a wire after every contact,
// vertical links (never into line 0) marked in the link bytes of both lines and the lower line's flag.
struct RandomProgram {
    int nLines;
    std::vector<std::vector<bool>> joined;  // [line][column]: joined to the line above
    std::vector<std::string> cells;         // [line * 4 + cell]: 3 bytes a contact, 4 the coil
};

RandomProgram MakeRandomProgram(std::mt19937& rng, int nLines, bool bOneDigit) {
    const char* contacts = "IXZQYMNTCRGixzqymntcrgDd";
    const std::vector<std::string> coils = {"    ", "\007Q01", "\xE2M1F", "\xE3N3A", "PQ02", "PI03",
                                            "AS01", "MD02",    "DR10",    " T05",    "MU0F", "\007Y0C"};
    RandomProgram p{nLines, std::vector<std::vector<bool>>(size_t(nLines), std::vector<bool>(3)), {}};
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const char* digits = "0123456789ABCDEF";
    for (int n = 0; n < nLines; ++n) {
        for (int c = 0; c < 3; ++c) {
            std::string cell = "   ";
            if (pick(3) != 0)
                cell = {contacts[pick(24)], bOneDigit ? '0' : digits[pick(16)], digits[pick(16)]};
            p.cells.push_back(cell);
            p.joined[size_t(n)][size_t(c)] = n > 0 && pick(4) == 0;
        }
        p.cells.push_back(coils[size_t(pick(int(coils.size())))]);
    }
    return p;
}

// The link byte after contact c of line n: the receiver's rule, spelled out independently.
uint8_t ExpectedLink(const RandomProgram& p, int n, int c, bool bCellFilled) {
    const bool bIn = p.joined[size_t(n)][size_t(c)];
    const bool bOut = n + 1 < p.nLines && p.joined[size_t(n + 1)][size_t(c)];
    if (bIn)
        return bOut ? LINK_JUNCTION : LINK_UP_END;
    if (bOut)
        return LINK_DOWN;
    return bCellFilled ? LINK_WIRE : 0;
}

Buffers StoreOf(const RandomProgram& p) {
    Buffers b;
    for (int n = 0; n < p.nLines; ++n) {
        for (int c = 0; c < 4; ++c) {
            const std::string& cell = p.cells[size_t(n * 4 + c)];
            std::memcpy(&b.lines[size_t(LadderCellIndex(n, c))], cell.data(), cell.size());
        }
        for (int c = 0; c < 3; ++c) {
            b.LinkByte(n, c) = ExpectedLink(p, n, c, p.cells[size_t(n * 4 + c)][0] != ' ');
            b.Flag(n, c) = p.joined[size_t(n)][size_t(c)] ? LINK_DOWN : 0;
        }
    }
    return b;
}

TEST(LineGroupCodec, RandomProgramsComeBackFromTheirGroupsUnchanged) {
    std::mt19937 rng(15);
    for (int nRound = 0; nRound < 50; ++nRound) {
        const RandomProgram p = MakeRandomProgram(rng, PROG_MAX_LINES, false);
        const Buffers sent = StoreOf(p);
        Buffers received;
        for (int g = 1; g <= LINE_GROUP_COUNT; ++g) {
            LineGroupData data;
            ASSERT_TRUE(EncodeLineGroup(sent.ConstLines(), g, data));
            ASSERT_TRUE(DecodeLineGroup(data, g, received.Lines(), received.Links()));
        }
        ASSERT_EQ(received.lines, sent.lines) << "round " << nRound;
        ASSERT_EQ(received.links, sent.links) << "round " << nRound;
    }
}

TEST(LineGroupCodec, RandomProgramsComeBackFromOldGroupsInTheOldLayout) {
    std::mt19937 rng(25);
    constexpr int OLD_LINES = OLD_LINE_GROUP_COUNT * LINE_GROUP_LINES;
    for (int nRound = 0; nRound < 50; ++nRound) {
        const RandomProgram p = MakeRandomProgram(rng, OLD_LINES, true);
        const Buffers sent = StoreOf(p);
        Buffers received;
        for (int g = 1; g <= OLD_LINE_GROUP_COUNT; ++g) {
            LineGroupDataOld data;
            ASSERT_TRUE(EncodeLineGroupOld(sent.ConstLines(), g, data));
            ASSERT_TRUE(DecodeLineGroupOld(data, g, received.Lines(), received.Links()));
        }
        // The old layout: per line three cells of letter, digit, link byte, then the coil's prefix,
        // letter and digit; a link flag at its cell's link byte.
        Buffers expected;
        for (int n = 0; n < OLD_LINES; ++n) {
            const int nAt = OLD_LINE_BYTES * n;
            for (int c = 0; c < 3; ++c) {
                const std::string& cell = p.cells[size_t(n * 4 + c)];
                expected.lines[size_t(nAt + 3 * c)] = uint8_t(cell[0]);
                expected.lines[size_t(nAt + 3 * c + 1)] = uint8_t(cell[2]);
                expected.lines[size_t(nAt + 3 * c + 2)] = ExpectedLink(p, n, c, cell[0] != ' ');
                expected.links[size_t(nAt + 3 * c + 2)] = p.joined[size_t(n)][size_t(c)] ? LINK_DOWN : 0;
            }
            const std::string& coil = p.cells[size_t(n * 4 + 3)];
            const uint8_t byPrefix = uint8_t(coil[0]);
            const bool bCoded = CoilPrefixCode(byPrefix, uint8_t(coil[1])) != byPrefix;
            expected.lines[size_t(nAt + 9)] = bCoded ? byPrefix : 0;  // other prefixes keep the cleared byte
            expected.lines[size_t(nAt + 10)] = uint8_t(coil[1]);
            expected.lines[size_t(nAt + 11)] = uint8_t(coil[3]);
        }
        ASSERT_EQ(received.lines, expected.lines) << "round " << nRound;
        ASSERT_EQ(received.links, expected.links) << "round " << nRound;
    }
}

TEST(LineGroupCodec, GroupsOutsideTheProgramAreRefused) {
    Buffers b;
    LineGroupData data{};
    LineGroupDataOld old{};
    EXPECT_FALSE(DecodeLineGroup(data, 0, b.Lines(), b.Links()));
    EXPECT_FALSE(DecodeLineGroup(data, LINE_GROUP_COUNT + 1, b.Lines(), b.Links()));
    EXPECT_FALSE(DecodeLineGroupOld(old, OLD_LINE_GROUP_COUNT + 1, b.Lines(), b.Links()));
    EXPECT_FALSE(EncodeLineGroupOld(b.ConstLines(), OLD_LINE_GROUP_COUNT + 1, old));
    EXPECT_EQ(std::count(b.lines.begin(), b.lines.end(), 0), PROG_LINES_BYTES);
}

}  // namespace
