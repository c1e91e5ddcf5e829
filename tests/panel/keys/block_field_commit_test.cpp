// Tests of every field of the block pages as the user edits it: the page drawn from a record whose
// fields all hold values of their own, SEL into the field and OK leave the record as it was; SEL, one
// Up and OK change only the bytes the record layout gives that field. And a block drawn stopped and
// running shows each label's own operand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/element_kinds.h"
#include "model/program_store.h"
#include "panel/keys/record_cases.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/listing_fixture.h"
#include "sim/sim_fixture.h"

namespace {

// Values of their own in every field, within the ranges the record layouts give.
// A constant preset leaves byte 6 unread; here it still names the AT..AR number of an earlier reference.
const Record T2 = {"T mode 2, 12.34 s, from I03", BlockTable::T, "21 12 34 49 03 0A 77 78 79"};
const Record C1 = {"C mode 1, 012345, I02 and X05", BlockTable::C, "10 01 23 49 02 58 05 45 66"};
const Record C8 = {"C mode 8, 12.34 s, 012307 and 045608", BlockTable::C, "81 01 23 04 56 07 08 12 34"};
const Record G1 = {"G mode 1, 01.23, 04.56, 07.89", BlockTable::G, "10 07 89 23 56 01 04 5A 5B"};
const Record R1 = {"R mode 1, Mo 08:30 to Fr 17:45", BlockTable::R, "10 01 05 08 30 17 45 5A 5B"};
const Record R3 = {"R mode 3, 26 03.15 to 27 11.20", BlockTable::R, "30 26 27 03 15 11 20 5A 5B"};
const Record R4 = {"R mode 4, We 08:30:45", BlockTable::R, "40 5C 03 08 30 5D 45 5E 5F"};
const Record H1 = {"H mode 1", BlockTable::H, "10"};
const Record L2 = {"L mode 2, M05 three words from W17", BlockTable::L, "32 4D 05 17"};
const Record P2 = {"P mode 2, 01234 and 05678", BlockTable::P, "20 00 12 34 00 56 78"};
const Record AS = {"AS -01234, 05678, 12345 into M1A", BlockTable::AS,
                   "10 12 34 00 56 78 01 23 45 01 1A 6C 6D"};
const Record MD = {"MD -01234, 05678, 12345 into N1B", BlockTable::MD,
                   "10 12 34 00 56 78 01 23 45 02 1B 6C 6D"};
const Record S1 = {"S three outputs from Q02, pulse I04", BlockTable::SHIFT, "03 51 02 49 04"};
// SV -01234, PV 15678, Ts 021.43 s, Kp 209.87, Ti 3065.4 s, Td 0321.0 s, output M1A.
const Record PI = {"PI mode 2", BlockTable::PI,
                   "12 10 12 34 01 56 78 00 21 43 02 09 87 03 06 54 00 32 10 01 1A 6E 6F 70 71 72 73 74 75"};
// L1 -01234, L2 05678, ML 12345, S 02222, R 00333, A 07.89, B -00456, from I02, stopped by X03, N1B.
const Record AR = {"AR mode 2", BlockTable::AR,
                   "12 10 12 34 00 56 78 01 23 45 00 22 22 00 03 33 00 07 89 10 04 56 49 02 58 03 02 1B 6F"};
const Record MX = {"MX -01234, 05678, 12345, 23456 by I01 and X02", BlockTable::MX,
                   "11 10 12 34 00 56 78 01 23 45 02 34 56 49 01 58 02 6E 6F"};
const Record MU = {"MU mode 2, 1234 into DR1F, count 106", BlockTable::MU, "20 00 12 34 80 1F 00 01 06"};
const Record MUR = {"MU mode 2, DR2E into DR1F, count 106", BlockTable::MU, "20 80 2E 00 80 1F 00 01 06"};
// Unsigned registers (the relay's default) hold no negative constant.
const Record DR = {"DR 12345", BlockTable::DR, "01 23 45 5A 5B 5C 5D 5E 5F"};

enum class Family { FunBlock, Param };

struct Field {
    Family family;
    const char* pszKind;
    const Record& record;
    int nSubPage;          // 0: the kind has one page
    int w;                 // the cursor's window cell
    const char* pszBytes;  // the field's record bytes, decimal
};

constexpr Family F = Family::FunBlock, M = Family::Param;

const Field FIELDS[] = {
    {F, "T", T2, 0, 18, "1"},         {F, "T", T2, 0, 40, "2 3"},       {F, "T", T2, 0, 50, "4 5"},
    {F, "T", T2, 0, 4, "1"},          {M, "T", T2, 0, 40, "2 3"},       {M, "T", T2, 0, 41, "1"},
    {F, "C", C1, 0, 42, "2 3 8"},     {F, "C", C1, 0, 18, "4 5"},       {F, "C", C1, 0, 50, "6 7"},
    {F, "C", C8, 0, 25, "8 9"},       {F, "C", C8, 0, 42, "2 3 6"},     {F, "C", C8, 0, 58, "4 5 7"},
    {F, "C", C8, 0, 18, "1"},         {M, "C", C1, 0, 41, "2 3 8"},     {M, "C", C8, 0, 24, "8 9"},
    {M, "C", C8, 0, 41, "2 3 6"},     {M, "C", C8, 0, 57, "4 5 7"},     {F, "G", G1, 0, 25, "4 6"},
    {F, "G", G1, 0, 41, "5 7"},       {F, "G", G1, 0, 57, "2 3 8"},     {M, "G", G1, 0, 24, "4 6"},
    {M, "G", G1, 0, 40, "5 7"},       {M, "G", G1, 0, 56, "2 3 8"},     {F, "R", R1, 0, 6, "2"},
    {F, "R", R1, 0, 9, "3"},          {F, "R", R1, 0, 38, "4"},         {F, "R", R1, 0, 41, "5"},
    {F, "R", R1, 0, 54, "6"},         {F, "R", R1, 0, 57, "7"},         {F, "R", R3, 0, 6, "2"},
    {F, "R", R3, 0, 9, "3"},          {F, "R", R3, 0, 38, "4 5"},       {F, "R", R3, 0, 41, "5"},
    {F, "R", R3, 0, 57, "7"},         {F, "R", R4, 0, 9, "3"},          {F, "R", R4, 0, 41, "5"},
    {F, "R", R4, 0, 57, "7"},         {M, "R", R1, 0, 37, "2 4 5"},     {M, "R", R1, 0, 43, "2 4 5"},
    {M, "R", R1, 0, 59, "3 6 7"},     {M, "R", R3, 0, 37, "2 4 5"},     {M, "R", R3, 0, 59, "3 6 7"},
    {M, "R", R4, 0, 60, "3 4 5 7"},   {F, "H", H1, 0, 4, "1"},          {F, "L", L2, 0, 18, "1"},
    {F, "L", L2, 0, 22, "3"},         {F, "L", L2, 0, 54, "4"},         {F, "P", P2, 0, 41, "2 3 4"},
    {F, "P", P2, 0, 57, "5 6 7"},     {F, "AS", AS, 0, 25, "1 2 3"},    {F, "AS", AS, 0, 41, "4 5 6"},
    {F, "AS", AS, 0, 57, "7 8 9"},    {F, "AS", AS, 0, 30, "11"},       {F, "MD", MD, 0, 20, "1"},
    {F, "MD", MD, 0, 41, "4 5 6"},    {M, "AS", AS, 0, 25, "1 2 3"},    {M, "MD", MD, 0, 57, "7 8 9"},
    {F, "S", S1, 0, 18, "1"},         {F, "S", S1, 0, 34, "4 5"},       {F, "S", S1, 0, 38, "2 3"},
    {F, "PI", PI, 1, 2, "1"},         {F, "PI", PI, 1, 26, "11 12 13"}, {F, "PI", PI, 1, 42, "14 15 16"},
    {F, "PI", PI, 1, 58, "17 18 19"}, {F, "PI", PI, 1, 30, "21"},       {F, "PI", PI, 2, 25, "2 3 4"},
    {F, "PI", PI, 2, 40, "5 6 7"},    {F, "PI", PI, 2, 41, "5 6 7"},    {F, "PI", PI, 2, 58, "8 9 10"},
    {F, "PI", PI, 1, 23, "11 12 13"}, {F, "PI", PI, 1, 40, "14 15 16"}, {F, "PI", PI, 2, 55, "8 9 10"},
    {M, "PI", PI, 1, 26, "11 12 13"}, {M, "PI", PI, 1, 42, "14 15 16"}, {M, "PI", PI, 1, 58, "17 18 19"},
    {M, "PI", PI, 2, 25, "2 3 4"},    {M, "PI", PI, 2, 40, "5 6 7"},    {M, "PI", PI, 2, 41, "5 6 7"},
    {M, "PI", PI, 2, 58, "8 9 10"},   {M, "PI", PI, 1, 31, "1"},        {M, "PI", PI, 2, 31, "1"},
    {M, "AR", AR, 1, 31, "1"},        {M, "AR", AR, 2, 31, "1"},        {M, "MX", MX, 1, 31, "1"},
    {F, "AR", AR, 1, 2, "1"},         {F, "AR", AR, 1, 25, "2 3 4"},    {F, "AR", AR, 1, 41, "5 6 7"},
    {F, "AR", AR, 1, 57, "8 9 10"},   {F, "AR", AR, 1, 18, "23 24"},    {F, "AR", AR, 1, 34, "25 26"},
    {F, "AR", AR, 1, 30, "28"},       {F, "AR", AR, 2, 9, "11 12 13"},  {F, "AR", AR, 2, 25, "14 15 16"},
    {F, "AR", AR, 2, 38, "17 18 19"}, {F, "AR", AR, 2, 41, "17 18 19"}, {F, "AR", AR, 2, 57, "20 21 22"},
    {M, "AR", AR, 1, 25, "2 3 4"},    {M, "AR", AR, 1, 41, "5 6 7"},    {M, "AR", AR, 1, 57, "8 9 10"},
    {M, "AR", AR, 2, 9, "11 12 13"},  {M, "AR", AR, 2, 25, "14 15 16"}, {M, "AR", AR, 2, 41, "17 18 19"},
    {M, "AR", AR, 2, 57, "20 21 22"}, {F, "MX", MX, 0, 2, "1"},         {F, "MX", MX, 0, 9, "2 3 4"},
    {F, "MX", MX, 0, 25, "5 6 7"},    {F, "MX", MX, 0, 41, "8 9 10"},   {F, "MX", MX, 0, 57, "11 12 13"},
    {F, "MX", MX, 0, 18, "14 15"},    {F, "MX", MX, 0, 34, "16 17"},    {M, "MX", MX, 1, 25, "2 3 4"},
    {M, "MX", MX, 1, 41, "5 6 7"},    {M, "MX", MX, 2, 25, "8 9 10"},   {M, "MX", MX, 2, 41, "11 12 13"},
    {F, "MU", MU, 0, 4, "1"},         {F, "MU", MU, 0, 23, "8 9"},      {F, "MU", MU, 0, 24, "8 9"},
    {F, "MU", MUR, 0, 24, "8 9"},     {F, "MU", MU, 0, 40, "2 3 4"},    {F, "MU", MUR, 0, 40, "3"},
    {F, "MU", MU, 0, 56, "6"},        {M, "MU", MU, 0, 21, "8 9"},      {M, "MU", MU, 0, 39, "2 3 4"},
    {M, "MU", MUR, 0, 39, "3"},       {M, "MU", MU, 0, 55, "6"},        {F, "DR", DR, 0, 42, "1 2 3"},
};

class BlockFieldCommitTest : public LcdLadderTest {
protected:
    std::vector<uint8_t> Bytes(const Record& r) {
        const uint8_t* p8 = p.m_blockTables.Record(r.table, 1);
        return std::vector<uint8_t>(p8, p8 + BlockTableOf(r.table).nRecordBytes);
    }
    void Write(const Record& r) {
        uint8_t* p8 = p.m_blockTables.Record(r.table, 1);
        const std::vector<int> bytes = Numbers(r.pszBytes, 16);
        for (size_t i = 0; i < bytes.size(); ++i)
            p8[1 + i] = uint8_t(bytes[i]);
    }
    // The field's page on its sub-page, the cursor on window cell w with the field selected.
    void Show(const Field& f) {
        const std::string kind = f.pszKind;
        const char cPrefix = kind.size() == 2 ? kind[0] : ' ';
        s.m_lcd[63] = LCD_GLYPH_BLANK;
        if (f.family == Family::FunBlock) {
            // A register's page opens from its coil on the listing.
            s.m_nLcdItem = ItemNumberOf(kind == "DR" ? MenuItem::Ladder : MenuItem::FunBlock, false);
            s.m_bLcdWindowFromTop = 1;
            s.m_nLcdTopLine = 0;
            panel.DrawLcdBlockPage(cPrefix, kind.back(), 1);
            if (f.nSubPage == 2)
                panel.DrawLcdPiArPage(kind == "PI" ? ekPI : ekAR);
        } else {
            s.m_nLcdItem = ItemNumberOf(MenuItem::Parameter, false);
            for (int i = 0; i < std::max(f.nSubPage, 1); ++i)
                panel.DrawLcdParamPage(cPrefix, kind.back(), 1);
        }
        s.m_nLcdPage = LCD_PAGE_BLOCK;
        s.m_nLcdCursor = f.w;
        s.m_nLcdCursorGlyph = s.m_lcd[f.w];
    }
    std::string Where(const Field& f) {
        return std::string(f.family == Family::FunBlock ? "FUN.BLOCK " : "PARAMETER ") + f.record.pszName +
               (f.nSubPage ? " sub-page " + std::to_string(f.nSubPage) : "") + " cell " + std::to_string(f.w);
    }
};

TEST_F(BlockFieldCommitTest, EveryFieldKeepsItsRecordUnchangedAndStoresAStepInItsOwnBytes) {
    for (const Field& f : FIELDS) {
        Write(f.record);
        const std::vector<uint8_t> before = Bytes(f.record);
        Show(f);
        const std::vector<std::string> shown = LcdRows(s);
        panel.OnKey(PanelKey::Sel);
        ASSERT_EQ(s.m_nLcdPage, LCD_PAGE_FIELD_EDIT) << Where(f);
        panel.OnKey(PanelKey::Ok);
        EXPECT_EQ(Bytes(f.record), before) << Where(f) << " shown as\n" << ::testing::PrintToString(shown);

        Write(f.record);
        Show(f);
        panel.OnKey(PanelKey::Sel);
        panel.OnKey(PanelKey::Up);
        panel.OnKey(PanelKey::Ok);
        const std::vector<uint8_t> after = Bytes(f.record);
        const std::vector<int> own = Numbers(f.pszBytes, 10);
        bool bChanged = false;
        for (size_t i = 0; i < after.size(); ++i) {
            if (after[i] == before[i])
                continue;
            bChanged = true;
            EXPECT_NE(std::find(own.begin(), own.end(), int(i)), own.end())
                << Where(f) << ": byte " << i << " changed from " << int(before[i]) << " to "
                << int(after[i]);
        }
        EXPECT_TRUE(bChanged) << Where(f) << ": one Up stored nothing";
    }
}

// One Up on the last digit of each PI value stores the value one step up in the unit the page shows
// it in: hundredths of Kp and Ts, tenths of Ti and Td, units of SV and PV.
TEST_F(BlockFieldCommitTest, OneUpOnAPidValuesLastDigitStoresItsNextValue) {
    const struct {
        int nSubPage;
        int w;
        int nByte;
        uint8_t bytes[3];
    } cases[] = {
        {1, 26, 11, {0x02, 0x09, 0x88}},  // Kp 209.87 -> 209.88
        {1, 42, 14, {0x03, 0x06, 0x55}},  // Ti 3065.4 -> 3065.5
        {1, 58, 17, {0x00, 0x32, 0x11}},  // Td 0321.0 -> 0321.1
        {2, 25, 2, {0x10, 0x12, 0x35}},   // SV -01234 -> -01235
        {2, 41, 5, {0x01, 0x56, 0x79}},   // PV 15678 -> 15679
        {2, 58, 8, {0x00, 0x21, 0x44}},   // Ts 021.43 -> 021.44
    };
    for (const Family family : {Family::FunBlock, Family::Param})
        for (const auto& c : cases) {
            Write(PI);
            const Field f{family, "PI", PI, c.nSubPage, c.w, ""};
            Show(f);
            panel.OnKey(PanelKey::Sel);
            panel.OnKey(PanelKey::Up);
            panel.OnKey(PanelKey::Ok);
            const uint8_t* r = p.m_blockTables.Record(BlockTable::PI, 1);
            EXPECT_EQ(std::vector<uint8_t>(r + c.nByte, r + c.nByte + 3),
                      std::vector<uint8_t>(std::begin(c.bytes), std::end(c.bytes)))
                << Where(f);
        }
}

// PI's integral time has its point in column 9 (tenths of a second): Right and Left walk its digits
// 37..40 and 42 on both page families.
TEST_F(BlockFieldCommitTest, TheIntegralTimesDigitsAreTheStopsAroundItsPoint) {
    Write(PI);
    for (const Family family : {Family::FunBlock, Family::Param})
        for (const int nPage : {LCD_PAGE_BLOCK, LCD_PAGE_FIELD_EDIT}) {
            Show({family, "PI", PI, 1, 40, ""});
            s.m_nLcdPage = nPage;
            const std::string where = family == Family::FunBlock ? "FUN.BLOCK" : "PARAMETER";
            panel.OnKey(PanelKey::Right);
            EXPECT_EQ(s.m_nLcdCursor, 42) << where << " page " << nPage;
            panel.OnKey(PanelKey::Left);
            EXPECT_EQ(s.m_nLcdCursor, 40) << where << " page " << nPage;
        }
}

// Every signed value of the PARAMETER page has its sign cell for a stop: Left from the first digit
// reaches it, Up there turns the sign and OK stores the constant with it, its digits kept.
TEST_F(BlockFieldCommitTest, ASignedParameterValueTurnsItsSignFromItsSignCell) {
    const struct {
        const Record& record;
        int nSubPage;
        int nSign;  // the field's sign cell
        int nByte;  // the field's first byte, which holds the sign
        uint8_t byAfter;
    } cases[] = {
        {PI, 2, 20, 2, 0x00}, {PI, 2, 36, 5, 0x11}, {AR, 1, 20, 2, 0x00},
        {AR, 1, 36, 5, 0x10}, {AR, 1, 52, 8, 0x11}, {AR, 2, 52, 20, 0x00},
    };
    for (const auto& c : cases) {
        const Field f{Family::Param, c.record.table == BlockTable::PI ? "PI" : "AR",
                      c.record,      c.nSubPage,
                      c.nSign + 1,   ""};
        Write(c.record);
        std::vector<uint8_t> expected = Bytes(c.record);
        expected[size_t(c.nByte)] = c.byAfter;
        Show(f);
        panel.OnKey(PanelKey::Sel);
        panel.OnKey(PanelKey::Left);
        EXPECT_EQ(s.m_nLcdCursor, c.nSign) << Where(f);
        panel.OnKey(PanelKey::Up);
        panel.OnKey(PanelKey::Ok);
        EXPECT_EQ(Bytes(c.record), expected) << Where(f);
    }
}

// AR's second sub-page: Right walks the start level's digits on the first line and passes over the
// gain's point.
TEST_F(BlockFieldCommitTest, TheRampsSecondParameterSubPageWalksEachValuesDigits) {
    Write(AR);
    for (const int nPage : {LCD_PAGE_BLOCK, LCD_PAGE_FIELD_EDIT})
        for (const std::vector<int>& chain :
             {std::vector<int>{5, 6, 7, 8, 9}, std::vector<int>{37, 38, 40, 41}}) {
            Show({Family::Param, "AR", AR, 2, chain.front(), ""});
            s.m_nLcdPage = nPage;
            std::vector<int> visited = {s.m_nLcdCursor};
            for (size_t i = 1; i < chain.size() + 1; ++i) {
                panel.OnKey(PanelKey::Right);
                if (s.m_nLcdCursor != visited.back())
                    visited.push_back(s.m_nLcdCursor);
            }
            EXPECT_EQ(visited, chain) << "page " << nPage;
        }
}

// Down onto a field that holds a reference leaves the cursor on its first letter; an arrow takes it on
// to the number, and Up on its units digit steps the number, so OK stores the same kind with another
// number.
TEST_F(BlockFieldCommitTest, AReferenceReachedWithDownHasItsNumberSteppedAfterAnArrow) {
    const Record asRef = {"AS A01, MD10, 12345", BlockTable::AS, "30 01 00 A0 10 00 01 23 45"};
    const struct {
        int nDowns;
        PanelKey arrow;
        int nTens;  // the cell of the number's first digit
        int nByte;  // the field's first byte
    } cases[] = {{1, PanelKey::Right, 23, 1},
                 {1, PanelKey::Left, 23, 1},
                 {2, PanelKey::Right, 39, 4},
                 {2, PanelKey::Left, 39, 4}};
    for (const auto& c : cases) {
        Write(asRef);
        const std::vector<uint8_t> before = Bytes(asRef);
        const Field f{Family::Param, "AS", asRef, 0, 13, ""};
        Show(f);
        for (int i = 0; i < c.nDowns; ++i)
            panel.OnKey(PanelKey::Down);
        panel.OnKey(c.arrow);
        EXPECT_EQ(s.m_nLcdCursor, c.nTens) << "row " << c.nDowns;
        panel.OnKey(PanelKey::Right);
        panel.OnKey(PanelKey::Sel);
        panel.OnKey(PanelKey::Up);
        panel.OnKey(PanelKey::Ok);
        const std::vector<uint8_t> after = Bytes(asRef);
        const size_t k = size_t(c.nByte);
        EXPECT_EQ(after[k], before[k]) << "row " << c.nDowns << ": the reference keeps its kind";
        EXPECT_NE(after[k + 1], before[k + 1]) << "row " << c.nDowns << ": the number is stepped";
        std::vector<uint8_t> expected = before;
        expected[k + 1] = after[k + 1];
        EXPECT_EQ(after, expected) << "row " << c.nDowns << ": only the number's byte changes";
    }
}

// A register source shows its letters where a constant shows its first hex digits: OK on them stores
// the register, not the letters read as digits.
TEST_F(BlockFieldCommitTest, OkOnTheLettersOfARegisterSourceKeepsTheRegister) {
    for (const int w : {36, 37}) {
        Write(MUR);
        const std::vector<uint8_t> before = Bytes(MUR);
        Show({Family::Param, "MU", MUR, 0, w, ""});
        panel.OnKey(PanelKey::Sel);
        panel.OnKey(PanelKey::Ok);
        EXPECT_EQ(Bytes(MUR), before) << "cell " << w;
    }
}

}  // namespace
