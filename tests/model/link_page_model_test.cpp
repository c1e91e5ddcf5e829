// Tests of the link page's rules without its window: the bit lists a record gives by kind and count,
// the word areas by station, and what the lists write into the record.
#include "model/link_page_model.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A link record: count and mode in byte 1, kind, first bit, BCD first word.
std::array<uint8_t, LINK_RECORD_BYTES> Record(int nCount, int nMode, char cKind, int nFirst,
                                              uint8_t byWord = 0x01) {
    // The count goes into the high nibble and the mode into the low one, so 4 bits in mode 1 give
    // 0x41. The mode must stay below 16 or it would spill into the count.
    return {0x01, uint8_t(nCount << 4 | nMode), uint8_t(cKind), uint8_t(nFirst), byWord, 0, 0, 0, 0, 0};
}

struct BitListCase {
    const char* pszSentence;
    char cKind;
    int nFirst;
    int nCount;
    bool bLimit200;
    int nCounts;     // entries of the count list
    int nFirstBits;  // entries of the first-bit list
    const char* pszRange;
    const char* pszLastFirstBit;
};

// The count list is as long as the bits left from the first bit on, at most 8, and the first-bit
// list ends where the chosen count still fits. For Q05 with 4 bits that is 8 - 5 + 1 = 4 counts
// and 8 - 4 + 1 = 5 first bits.
TEST(LinkPageModel, TheListsOfCountsAndFirstBitsLeaveNoBitPastTheKindsLast) {
    const BitListCase cases[] = {
        {"Q05 with 4 bits has 4 left: counts 1..4, first bits Q01..Q05", 'Q', 5, 4, false, 4, 5, "Q05-08",
         "Q05"},
        {"Q01 with 8 bits is exactly the kind: first bit Q01 only", 'Q', 1, 8, false, 8, 1, "Q01-08", "Q01"},
        {"I0A with 1 bit leaves 3 counts", 'I', 0x0A, 1, false, 3, 12, "I0A-0A", "I0C"},
        {"M on a 300-line program goes to M3F, never more than 8 counts", 'M', 1, 2, false, 8, 0x3E, "M01-02",
         "M3E"},
        {"M on a 200-line program stops at M0F", 'M', 0x0C, 4, true, 4, 0x0C, "M0C-0F", "M0C"},
        {"N38 with 8 bits ends at N3F", 'N', 0x38, 8, false, 8, 0x38, "N38-3F", "N38"},
    };
    for (const BitListCase& c : cases) {
        SCOPED_TRACE(c.pszSentence);
        const auto record = Record(c.nCount, 1, c.cKind, c.nFirst);
        const LinkBitLists lists = MakeLinkBitLists(record, c.bLimit200);
        EXPECT_EQ(int(lists.counts.size()), c.nCounts);
        EXPECT_EQ(int(lists.firstBits.size()), c.nFirstBits);
        // Stops the test before the index is used: -1 turned into size_t would reach far beyond
        // the list.
        ASSERT_GE(lists.nRange, 0);
        EXPECT_EQ(lists.ranges[size_t(lists.nRange)], c.pszRange);
        EXPECT_EQ(lists.firstBits.back(), c.pszLastFirstBit);
        // The selected entries count from 0, so a count of 4 is entry 3 and first bit 5 is entry
        // 4.
        EXPECT_EQ(lists.nCount, c.nCount - 1);
        EXPECT_EQ(lists.nFirstBit, c.nFirst - 1);
    }
}

TEST(LinkPageModel, TheOtherKindsShowTheirRunFromTheFirstBitAndA200LineProgramHasNoN) {
    // Only the record's own kind starts at its first bit. Three bits from 2 give Y02-04, and the
    // other kinds are offered from 01.
    const LinkBitLists lists = MakeLinkBitLists(Record(3, 1, 'Y', 2), false);
    EXPECT_EQ(lists.ranges,
              (std::vector<std::string>{"I01-03", "X01-03", "Q01-03", "Y02-04", "M01-03", "N01-03"}));
    EXPECT_EQ(lists.nRange, 3);
    const LinkBitLists short200 = MakeLinkBitLists(Record(3, 1, 'N', 2), true);
    EXPECT_EQ(short200.ranges.size(), 5u);
    EXPECT_EQ(short200.nRange, -1) << "an N record of a 200-line program selects no range";
}

// The rows fit eight words per station, with the station taken modulo 8. Station 7 starts at 7 * 8
// + 1 = 57, and station 10 counts as 2 and starts at 17. The record holds the decimal digits, so
// 57 is stored as 0x57.
TEST(LinkPageModel, ASendingBlockWritesTheAreaOfItsStation) {
    struct {
        int nStation;
        uint8_t byWord;
        const char* pszArea;
    } cases[] = {{1, 0x09, "W09-12"},
                 {10, 0x17, "W17-20"},
                 {0, 0x01, "W01-04"},
                 {7, 0x57, "W57-60"},
                 {99, 0x25, "W25-28"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStation);
        // The starting word 0x33 is none of the expected values, so a call that wrote nothing
        // would fail in each case.
        auto record = Record(4, LINK_MODE_SEND, 'I', 1, 0x33);
        LinkTakeStationArea(record, c.nStation);
        EXPECT_EQ(record[LINK_FIRST_WORD], c.byWord);
        EXPECT_EQ(LinkWordAreaText(LinkStationArea(c.nStation), 4), c.pszArea);
    }
}

TEST(LinkPageModel, TheListsChangeOnlyTheirPartOfTheRecord) {
    auto record = Record(4, LINK_MODE_RECEIVE, 'Q', 5, 0x09);
    EXPECT_EQ(LinkWordAreaOf(record), 1);
    // The setters for area and kind return whether the record changed, so choosing the present
    // entry again gives false.
    EXPECT_TRUE(LinkSetWordArea(record, 3));
    EXPECT_EQ(record[LINK_FIRST_WORD], 0x25) << "the fourth area in BCD";
    EXPECT_FALSE(LinkSetWordArea(record, 3));
    LinkSetMode(record, 0);
    EXPECT_EQ(record[LINK_COUNT_MODE], 0x41) << "mode 1, the count kept";
    // The argument is a list entry, so 7 stands for 8 bits; the mode in the low nibble stays 1.
    LinkSetCount(record, 7);
    EXPECT_EQ(record[LINK_COUNT_MODE], 0x81);
    EXPECT_FALSE(LinkSetKind(record, 2)) << "Q is Q already";
    EXPECT_EQ(record[LINK_FIRST_BIT], 5);
    // Entry 4 is M in the order I, X, Q, Y, M, N. The first bit goes back to 1 because the old one
    // belonged to another kind.
    EXPECT_TRUE(LinkSetKind(record, 4));
    EXPECT_EQ(record[LINK_KIND], 'M');
    EXPECT_EQ(record[LINK_FIRST_BIT], 1) << "a new kind starts at its first bit";
    // Entry 0x37 is bit 0x38, one more, as the list starts at bit 1.
    LinkSetFirstBit(record, 0x37);
    EXPECT_EQ(record[LINK_FIRST_BIT], 0x38);
}

}  // namespace
