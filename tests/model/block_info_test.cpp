// Tests of the block information boxes' contents: which rows get a box, and the texts each kind and
// mode shows at its places, while editing and while live, from records built byte by byte.
#include "model/block_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

const std::array<std::string, 7> WEEKDAYS = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// A text expected at a place of the box.
struct Expect {
    int x, y;
    const char* pszText;
};

class BlockInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pProgram = std::make_unique<ProgramImage>();
        std::memset(m_pProgram.get(), 0, sizeof(ProgramImage));
        std::memset(m_pProgram->m_lines, ' ', sizeof m_pProgram->m_lines);
        m_pRun = std::make_unique<RunState>();
        m_context.pRunState = m_pRun.get();
        m_context.pElemState = &m_elems;
        m_context.weekdays = WEEKDAYS;
        m_context.nStationNo = 1;
        m_context.now = {10, 5, 19, 8, 30};  // 19 May 2010, 08:30
    }

    // The coil of program line nLine: its prefix byte and "T05" (letter and two digits).
    void Coil(int nLine, uint8_t byPrefix, const char* pszCell) {
        uint8_t* p = m_pProgram->m_lines + 16 * nLine + 12;
        p[0] = byPrefix;
        std::memcpy(p + 1, pszCell, 3);
    }
    uint8_t* Record(BlockTable table, int n) { return m_pProgram->m_blockTables.Record(table, n); }
    void Bytes(BlockTable table, int n, std::initializer_list<std::pair<int, uint8_t>> bytes) {
        uint8_t* p = Record(table, n);
        for (const auto& [nIndex, byValue] : bytes)
            p[nIndex] = byValue;
    }

    // The box of line 0 (display row 0).
    const BlockInfoBox& Box(int nRow = 0) {
        m_bDrawn = BuildBlockInfo(*m_pProgram, nRow, m_context, m_box);
        return m_box;
    }
    // The text at (x, y), "magenta:" before a live one; "-" when none is there.
    std::string At(int x, int y) const {
        for (const InfoText& text : m_box.texts)
            if (text.x == x && text.y == y)
                return (text.bMagenta ? "magenta:" : "") + text.strText;
        return "-";
    }
    void ExpectTexts(std::initializer_list<Expect> expected) const {
        for (const Expect& e : expected)
            EXPECT_EQ(At(e.x, e.y), e.pszText) << "at (" << e.x << ", " << e.y << ")";
    }
    bool HasStroke(int x1, int y1, int x2, int y2, int nWidth) const {
        for (const InfoStroke& s : m_box.strokes)
            if (s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2 && s.nWidth == nWidth)
                return true;
        return false;
    }

    std::unique_ptr<ProgramImage> m_pProgram;
    std::unique_ptr<RunState> m_pRun;
    ElemState m_elems{};
    BlockInfoContext m_context;
    BlockInfoBox m_box;
    bool m_bDrawn = false;
};

#define EXPECT_TEXTS(...) ExpectTexts({__VA_ARGS__})

TEST_F(BlockInfoTest, RowsWithABox) {
    int hover[PROG_MAX_ROWS] = {}, pin[PROG_MAX_ROWS] = {};
    m_pProgram->m_rowFlags[2] = ROW_COMMENT_FLAG;
    pin[1] = hover[2] = pin[5] = 1;
    hover[5] = 1;
    // A marked comment row is passed over: the row after it still gets its box.
    EXPECT_EQ(BlockInfoRows(*m_pProgram, hover, pin), (std::vector<int>{1, 5}));

    // With 500 comment rows at the top, display row 800 would show line 300: rows from there get none.
    int hoverAll[PROG_MAX_ROWS] = {};
    std::fill(std::begin(hoverAll), std::end(hoverAll), 1);
    for (int r = 0; r < 500; ++r)
        m_pProgram->m_rowFlags[r] = ROW_COMMENT_FLAG;
    const std::vector<int> rows = BlockInfoRows(*m_pProgram, hoverAll, pin);
    EXPECT_EQ(rows.size(), 300u);
    EXPECT_EQ(rows.front(), 500);
    EXPECT_EQ(rows.back(), 799);
}

TEST_F(BlockInfoTest, CoilsWithoutABoxAndBlocksWithoutARecord) {
    for (const char* pszCell : {"Q01", "Y02", "M03", "N04", "   "}) {
        Coil(0, 7, pszCell);
        Box();
        EXPECT_FALSE(m_bDrawn) << pszCell;
    }
    // A number beyond the table, or digits that are none, draw the frame and name only.
    for (const char* pszCell : {"T20", "TFF", "T00", "Tzz", "C20", "P03", "L20"}) {
        Coil(0, 7, pszCell);
        Box();
        EXPECT_TRUE(m_bDrawn) << pszCell;
        ASSERT_EQ(m_box.texts.size(), 1u) << pszCell;
        EXPECT_EQ(m_box.texts[0].x, 512);
        EXPECT_EQ(m_box.texts[0].strText, std::string(" ") + pszCell);
    }
    // A letter of no block kind: the frame alone.
    Coil(0, 7, "Z01");
    Box();
    EXPECT_TRUE(m_bDrawn);
    EXPECT_TRUE(HasStroke(414, 51, 424, 51, 1));
    EXPECT_TRUE(HasStroke(540, 20, 540, 82, 1));
    EXPECT_TEXTS({512, 43, " Z01"});
    EXPECT_EQ(m_box.texts.size(), 1u);
}

TEST_F(BlockInfoTest, Timers) {
    // Mode 0 shows its frame, name and mode only.
    Coil(0, 7, "T03");
    Bytes(BlockTable::T, 3, {{1, 0x01}});
    Box();
    EXPECT_EQ(m_box.texts.size(), 2u);
    EXPECT_TEXTS({512, 43, " T03"}, {457, 22, "0"});

    // Time base 1 puts the point after two digits, time base 2 after three; a reference gets none.
    struct {
        uint8_t byMode, b2, b3, b6;
        const char* pszPreset;
    } presets[] = {
        {0x11, 0x01, 0x50, 0, "01.50"}, {0x12, 0x01, 0x50, 0, "015.0"}, {0x13, 0x01, 0x50, 0, "0150"},
        {0x11, 0xB5, 0x00, 0, " T05"},  {0x12, 0xA0, 0x04, 3, "AS03"},
    };
    for (const auto& c : presets) {
        Bytes(BlockTable::T, 3, {{1, c.byMode}, {2, c.b2}, {3, c.b3}, {6, c.b6}});
        Box();
        EXPECT_EQ(At(457, 48), c.pszPreset);
    }
    EXPECT_TEXTS({431, 35, "2"}, {457, 35, "magenta:000.0"});
    EXPECT_TRUE(HasStroke(445, 44, 449, 44, 2));
    EXPECT_EQ(At(425, 63), "-");  // mode 1 has no extra input

    // Mode 7 pairs timer 3 with timer 4: the second box shows timer 4's own record, the extra input
    // repeats timer 3's.
    Bytes(BlockTable::T, 3, {{1, 0x71}, {2, 0x01}, {3, 0x50}, {4, 'I'}, {5, 0x02}});
    Bytes(BlockTable::T, 4, {{1, 0x02}, {2, 0xB5}, {3, 0x00}, {6, 0x00}});
    Box();
    EXPECT_TEXTS({457, 22, "7"}, {457, 48, "01.50"}, {425, 63, "I02"}, {618, 43, " T04"}, {572, 22, "7"},
                 {550, 35, "2"}, {567, 48, " T05"}, {567, 35, "magenta:000.0"}, {542, 63, "I02"});
    EXPECT_TRUE(HasStroke(649, 20, 649, 82, 1));
    EXPECT_TRUE(HasStroke(564, 30, 564, 72, 2));

    // Live: the presets in use and the current values, each with its own time base's point.
    m_context.bLive = true;
    m_pRun->m_timerRun[2] = {123, 150, 1, 1, 1, 0, 0, {}};
    m_pRun->m_timerRun[3] = {45, 600, 1, 1, 1, 0, 0, {}};
    Box();
    EXPECT_TEXTS({457, 48, "01.50"}, {457, 35, "magenta:01.23"}, {567, 48, "060.0"},
                 {567, 35, "magenta:004.5"});

    // T1F in mode 7 has no partner record: its second box shows no parameters of one.
    m_context.bLive = false;
    Coil(0, 7, "T1F");
    Bytes(BlockTable::T, 31, {{1, 0x71}, {4, 'L'}, {5, 'o'}});
    Box();
    EXPECT_TEXTS({618, 43, " T20"}, {572, 22, "7"}, {550, 35, "-"}, {567, 48, "-"}, {425, 63, "Low"},
                 {542, 63, "Low"});
}

TEST_F(BlockInfoTest, CounterModes) {
    Coil(0, 7, "C02");
    Bytes(BlockTable::C, 2,
          {{1, 0x10}, {2, 0x00}, {3, 0x12}, {8, 0x34}, {4, 'I'}, {5, 0x03}, {6, 'L'}, {7, 'o'}});
    Box();
    EXPECT_TEXTS({457, 22, "1"}, {425, 35, "I03"}, {426, 63, "Low"}, {457, 48, "001234"},
                 {457, 35, "magenta:000000"});
    Bytes(BlockTable::C, 2, {{1, 0x71}});
    Box();
    EXPECT_EQ(At(425, 35), "I01");  // mode 7 counts the fast input
    Bytes(BlockTable::C, 2, {{1, 0x90}});
    Box();
    EXPECT_EQ(m_box.texts.size(), 2u);  // no mode above 8

    // Mode 8: the on limit, the period with its point and the off limit; OFF while editing.
    Bytes(
        BlockTable::C, 2,
        {{1, 0x82}, {2, 0x00}, {3, 0x00}, {6, 0x49}, {4, 0x00}, {5, 0x00}, {7, 0x01}, {8, 0x01}, {9, 0x50}});
    Box();
    EXPECT_TEXTS({457, 22, "8"}, {425, 35, "I02"}, {457, 48, "000049"}, {457, 35, "01.50"},
                 {457, 61, "000001"}, {480, 22, "magenta:OFF"});
    EXPECT_TRUE(HasStroke(440, 44, 444, 44, 2));
    // A period that refers to an element gets no point.
    Bytes(BlockTable::C, 2, {{8, 0xB5}});
    Box();
    EXPECT_EQ(At(457, 35), " T05");

    // Live: the values in use, and ON or OFF by the counter's output.
    m_context.bLive = true;
    m_pRun->m_counterRun[1].m_nOnThreshold = 10;
    m_pRun->m_counterRun[1].m_nOffThreshold = 5;
    m_pRun->m_counterRun[1].m_nPreset = 100;
    Box();
    EXPECT_TEXTS({457, 48, "000010"}, {457, 35, "01.00"}, {457, 61, "000005"}, {480, 22, "magenta:OFF"});
    m_elems.m_c[1] = 1;
    Box();
    EXPECT_EQ(At(480, 22), "magenta:ON");
}

TEST_F(BlockInfoTest, ClockModes) {
    Coil(0, 7, "R01");
    // Weekday codes: 7 is Sunday (7 mod 7), 5 Friday; times in BCD.
    Bytes(BlockTable::R, 1, {{1, 0x10}, {2, 1}, {3, 5}, {4, 0x07}, {5, 0x45}, {6, 0x17}, {7, 0x30}});
    Box();
    EXPECT_TEXTS({430, 37, "1"}, {457, 22, "Mon-Fri"}, {457, 35, "magenta:08:30"}, {457, 49, "07:45"},
                 {457, 63, "17:30"});
    Bytes(BlockTable::R, 1, {{1, 0x20}, {2, 7}, {3, 7}});
    Box();
    EXPECT_EQ(At(457, 22), "Sun-Sun");

    // Mode 3: the years, today's date and the two month.day pairs.
    Bytes(BlockTable::R, 1, {{1, 0x30}, {2, 0x10}, {3, 0x11}, {4, 0x05}, {5, 0x01}, {6, 0x12}, {7, 0x31}});
    Box();
    EXPECT_TEXTS({457, 22, "10-11"}, {457, 35, "magenta:100519"}, {457, 49, "05.01"}, {457, 63, "12.31"});

    // Mode 4: one weekday and a time to the second.
    Bytes(BlockTable::R, 1, {{1, 0x40}, {3, 3}, {4, 0x06}, {5, 0x05}, {7, 0x59}});
    Box();
    EXPECT_TEXTS({457, 22, "   Wed"}, {457, 35, "magenta:08:30"}, {457, 49, "06:05"}, {457, 63, "  :59"});

    Bytes(BlockTable::R, 1, {{1, 0x00}});
    Box();
    EXPECT_EQ(m_box.texts.size(), 2u);  // name and mode
}

TEST_F(BlockInfoTest, ComparatorModes) {
    Coil(0, 7, "G04");
    // Input 1 a constant 01.50 V, input 2 the analog input AT01, the compare value 05.00 V.
    Bytes(BlockTable::G, 4, {{1, 0x20}, {6, 0x01}, {4, 0x50}, {7, 0xA6}, {5, 0x01}, {2, 0x05}, {3, 0x00}});
    Box();
    EXPECT_TEXTS({515, 43, "G04"}, {462, 22, "2"}, {462, 35, "01.50V"}, {462, 49, "AT01 V"},
                 {462, 61, "05.00V"});
    EXPECT_TRUE(HasStroke(456, 30, 456, 72, 2));
    EXPECT_TRUE(HasStroke(512, 51, 516, 51, 2));
    // From mode 4 on the block compares one input: no second line. A referred compare value.
    Bytes(BlockTable::G, 4, {{1, 0x40}, {2, 0xB5}});
    Box();
    EXPECT_TEXTS({462, 22, "4"}, {462, 35, "01.50V"}, {462, 49, "-"}, {462, 61, " T05 V"});

    m_context.bLive = true;
    m_pRun->m_compareRun[3] = {725, 310, 500, 0};
    Box();
    EXPECT_TEXTS({462, 35, "magenta:07.25V"}, {462, 49, "-"}, {462, 61, "05.00V"});
    Bytes(BlockTable::G, 4, {{1, 0x30}});
    Box();
    EXPECT_EQ(At(462, 49), "magenta:03.10V");
}

TEST_F(BlockInfoTest, LinkWordsByStation) {
    Coil(0, 7, "L01");
    Bytes(BlockTable::L, 1, {{1, 0x81}, {2, 'M'}, {3, 0x10}});
    m_context.nStationNo = 10;
    Box();
    EXPECT_TEXTS({455, 22, "1"}, {430, 37, "8"}, {456, 35, "M10-M17"}, {456, 63, "W17-W24"},
                 {456, 49, " \u2193   \u2193"});
    m_context.nStationNo = 0;
    Box();
    EXPECT_EQ(At(456, 63), "W01-W08");

    // Receiving: from the first word the record names.
    Bytes(BlockTable::L, 1, {{1, 0x42}, {4, 0x09}});
    Box();
    EXPECT_TEXTS({456, 35, "M10-M13"}, {456, 63, "W09-W12"}, {456, 49, " \u2191   \u2191"});
    Bytes(BlockTable::L, 1, {{1, 0x03}});
    Box();
    EXPECT_TEXTS({456, 35, "M10-M0F"}, {456, 63, "-"});
}

TEST_F(BlockInfoTest, ArithmeticOutputsAndOperands) {
    Coil(0, 'A', "S01");
    Coil(1, 'M', "D01");
    // AS01: operands 12345, T07 and -23456; no output.
    Bytes(BlockTable::AS, 1,
          {{1, 0x01}, {2, 0x23}, {3, 0x45}, {4, 0x40}, {5, 0x07}, {7, 0x12}, {8, 0x34}, {9, 0x56}, {10, 0}});
    Box(0);
    EXPECT_TEXTS({512, 43, "AS01"}, {511, 32, " Nop"}, {457, 22, "magenta: 00000"}, {457, 35, " 12345"},
                 {457, 48, " T07"}, {457, 61, "-23456"});
    Box(1);
    EXPECT_TEXTS({512, 43, "MD01"}, {511, 32, "Nop"});
    Bytes(BlockTable::AS, 1, {{10, 1}, {11, 0x05}});
    Box(0);
    EXPECT_EQ(At(511, 32), " M05");
    Bytes(BlockTable::AS, 1, {{10, 2}, {11, 0x3F}});
    Box(0);
    EXPECT_EQ(At(511, 32), " N3F");

    m_context.bLive = true;
    m_pRun->m_addSubRun[0] = {-5, 7, 123, 99999, 0, 0, 0};
    Box(0);
    EXPECT_TEXTS({457, 22, "magenta:-00005"}, {457, 35, " 00007"}, {457, 48, " 00123"}, {457, 61, " 99999"});
}

TEST_F(BlockInfoTest, PairedAndOtherBlocks) {
    // PI02: the output twice, the second box, six operands.
    Coil(0, 'P', "I02");
    Bytes(BlockTable::PI, 2, {{20, 1}, {21, 0x0A}, {2, 0x00}, {3, 0x01}, {4, 0x00}, {17, 0x80}, {18, 0x05}});
    Box();
    EXPECT_TEXTS({512, 43, "PI02"}, {618, 43, "PI02"}, {511, 32, "M0A"}, {619, 32, "M0A"},
                 {457, 35, " 00100"}, {568, 61, "DR05"});

    // AR01: the gain shows its point, the inputs both boxes.
    Coil(0, 'A', "R01");
    Bytes(BlockTable::AR, 1, {{17, 0x00}, {18, 0x01}, {19, 0x50}, {23, 'I'}, {24, 0x01}, {25, 'L'}, {27, 0}});
    Box();
    EXPECT_TEXTS({618, 43, "AR01"}, {568, 48, " 01.50"}, {425, 36, "I01"}, {542, 36, "I01"}, {425, 50, "Low"},
                 {511, 32, "Nop"});

    // P01 mode 1 of 3 steps: the values of step 3 at bytes 14..19.
    Coil(0, 7, "P01");
    Bytes(BlockTable::P, 1,
          {{1, 0x13},
           {14, 0x00},
           {15, 0x12},
           {16, 0x34},
           {17, 0xB2},
           {50, 'L'},
           {51, 'o'},
           {52, 'I'},
           {53, 0x01},
           {54, 'm'},
           {55, 0x02}});
    Box();
    EXPECT_TEXTS({457, 22, "1"}, {482, 22, "3"}, {511, 32, " Q01"}, {457, 35, "magenta:0"}, {425, 35, "Low"},
                 {425, 49, "I01"}, {425, 63, "m02"}, {457, 63, "01234"}, {457, 49, " T02"});
    // Step count 0 has no values inside the record.
    Bytes(BlockTable::P, 1, {{1, 0x10}});
    Box();
    EXPECT_TEXTS({482, 22, "0"}, {457, 63, "-"}, {457, 49, "-"});

    // S01: length, pulse input and the output range in lower-case hex.
    Coil(0, 7, "S01");
    Bytes(BlockTable::SHIFT, 1, {{1, 8}, {2, 'Q'}, {3, 0x01}, {4, 'i'}, {5, 0x0a}});
    Box();
    EXPECT_TEXTS({430, 34, "8"}, {425, 61, "i0a"}, {457, 48, "Q01-Q08"});

    // DR03 while editing, and MU01.
    Coil(0, 'D', "R03");
    Bytes(BlockTable::DR, 3, {{1, 0x00}, {2, 0x00}, {3, 0x42}});
    Box();
    EXPECT_TEXTS({512, 43, "DR03"}, {457, 48, "magenta: 00000"}, {457, 61, " 00042"});
    Coil(0, 'M', "U01");
    Bytes(BlockTable::MU, 1, {{1, 0x20}, {8, 0x01}, {9, 0x23}, {2, 0x80}, {3, 0x07}, {6, 0x10}});
    Box();
    EXPECT_TEXTS({512, 43, "MU01"}, {457, 22, "2"}, {457, 35, "7B"}, {457, 48, "DR07"}, {457, 61, "DR10"});
}

}  // namespace
