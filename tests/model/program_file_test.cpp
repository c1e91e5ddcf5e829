// Tests of the program file in its current layout: the bytes a save writes at each offset, files of
// older versions and files cut short, and files that claim more than they hold.
#include "model/program_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "model/elem_note.h"
#include "model/program_check.h"
#include "model/program_data.h"
#include "model_test_env.h"
#include "platform/archive.h"

namespace {

// Offsets of the fixed part of a version-25-or-later file.
constexpr size_t OFF_MODEL = 14, OFF_PASSWORD_FLAG = 15, OFF_PASSWORD = 16, OFF_SPARE = 20,
                 OFF_HEADER_NUM = 21;
// Each offset is the one before it plus the size of that area: 31 + 2 * 4800 interleaved line and
// link bytes gives 9631, 800 row flags give 10431, and 31 groups of 71 bytes give 12632, where the
// AS records start. A change to one size therefore moves each offset after it.
constexpr size_t OFF_SYSSET = 24, OFF_LINES = 31, OFF_ROW_FLAGS = 9631, OFF_GROUPS = 10431;
constexpr size_t OFF_AS = 12632, OFF_MD = 13252, OFF_MX = 13872, OFF_AR = 14172, OFF_PI = 14622;
constexpr size_t OFF_P1 = 15072, OFF_P2 = 15128, OFF_DR = 15184, OFF_AQ = 17584, OFF_SHIFT = 17624;
// 31 screens of 4 rows by 16 characters take 1984 bytes, so 17634 + 1984 = 19618. From there on,
// texts carry their own lengths, so later positions are found by counting back from the end of the
// file.
constexpr size_t OFF_SCREENS = 17634, OFF_VARIABLE = 19618;

// A program and the document's identity (model code and station), as the file carries them.
struct Program {
    std::vector<uint8_t> Save() {
        CArchive ar = CArchive::ForStoring();
        WriteProgramFile(ar, *pData, doc);
        return ar.GetBuffer();
    }
    // The bytes are taken by value and moved into the archive, so a caller can pass a temporary or
    // keep its own copy for a later comparison. Exceptions from the reader pass through to the
    // test.
    void Load(std::vector<uint8_t> bytes) {
        CArchive ar = CArchive::ForLoading(std::move(bytes));
        ReadProgramFile(ar, *pData, doc);
    }

    std::unique_ptr<ProgramData> pData = std::make_unique<ProgramData>();  // 200 KB: never on the stack
    ProgramIdentity doc;
};

class ProgramFileTest : public ::testing::Test {
protected:
    // The strings must be loaded first because the file header is string resource 61458. The line
    // limit is a global that a load can change to 200, so it is put back to 300 before and after
    // each test.
    void SetUp() override {
        ASSERT_TRUE(LoadTestStrings());
        g_nLineLimit = 300;
    }
    void TearDown() override { g_nLineLimit = 300; }
};

// Distinct values in every area of the store, so a byte in the wrong place shows.
void FillMarkers(Program& p) {
    ProgramData& v = *p.pData;
    p.doc.m_nModelCode = 0x16;
    p.doc.m_nStationNo = 17;
    // The password is kept as four hex digits in one number, so 0xA1B2 should reach the file as
    // the characters A, 1, B and 2, each with its high bit set.
    v.m_nProgramPassword = 0xA1B2;
    v.m_nHeaderNum = 7;
    // Each entry is its index plus 10, so a value in the file names the entry it came from. The
    // save reorders them: the first byte, 11, is entry 1 and the last, 10, is entry 0.
    const int sysSet[SYSSET_COUNT] = {10, 11, 12, 13, 14, 15, 16};
    std::copy(sysSet, sysSet + SYSSET_COUNT, v.m_sysSet);
    // The two moduli differ and are not multiples of the line size, so swapped or shifted arrays
    // give other values. Byte 1 gives 1 and 7; byte 4799 gives 30 and 197.
    for (int i = 0; i < PROG_MAX_LINES * PROG_LINE_BYTES; ++i) {
        v.m_lines[i] = uint8_t(i % 251);
        v.m_links[i] = uint8_t((i * 7) % 253);
    }
    // Two flagged rows lie far apart. With a limit of 300 lines they make the loaded program 302
    // rows long.
    v.m_rowFlags[5] = 1;
    v.m_rowFlags[700] = 1;
    BlockParamTables& t = v.m_blockTables;
    // The last byte of each record is marked, so a record written too short or started at the
    // wrong place fails the check. The counter's extra byte has its own range, 0x41 to 0x5F,
    // because it lies outside the ten-byte record.
    for (int n = 1; n <= 31; ++n) {
        t.Record(BlockTable::T, n)[9] = uint8_t(0x10 + n);
        t.Record(BlockTable::C, n)[9] = uint8_t(0x20 + n);
        *t.CounterExtra(n) = uint8_t(0x40 + n);
        t.Record(BlockTable::G, n)[9] = uint8_t(0x60 + n);
        t.Record(BlockTable::A, n)[9] = uint8_t(0x80 + n);
        t.Record(BlockTable::AS, n)[19] = uint8_t(n);
        t.Record(BlockTable::MD, n)[19] = uint8_t(n + 1);
    }
    for (int n = 1; n <= 15; ++n) {
        t.Record(BlockTable::MX, n)[19] = uint8_t(n + 2);
        t.Record(BlockTable::AR, n)[29] = uint8_t(n + 3);
        t.Record(BlockTable::PI, n)[29] = uint8_t(n + 4);
        t.Record(BlockTable::MU, n)[9] = uint8_t(n + 5);
    }
    // Byte 55 is the last one of a P record that the file carries. Byte 60 is set as well so that
    // the round trip can show it is dropped.
    t.Record(BlockTable::P, 1)[55] = 0xD1;
    t.Record(BlockTable::P, 2)[55] = 0xD2;
    t.Record(BlockTable::P, 2)[60] = 0xEE;  // beyond what the file carries
    t.Record(BlockTable::DR, 240)[9] = 0xD3;
    t.Record(BlockTable::AQ, 4)[9] = 0xD4;
    t.Record(BlockTable::SHIFT, 1)[9] = 0xD5;
    // These 16 characters fill the last row of the last screen without a terminator, so in the
    // file they end exactly where the variable part begins.
    std::memcpy(v.m_textScreens[31].m_text[3], "LAST SCREEN ROW!", 16);
    // Notes are indexed from zero: index 4 of table 6 is read back later as the comment of M05.
    v.m_pElemNote->AddTable(6)->SetNote(4, "valve");
    std::strcpy(reinterpret_cast<char*>(v.m_rowComments[5][2]), "abc");
    std::strcpy(reinterpret_cast<char*>(v.m_titleBlock.Slot(7)), "checked by");
    // This is the last byte of the last glyph, 59 * 32 + 31 = 1919, so a glyph area written too
    // short would lose it.
    v.m_userGlyphs[59][31] = 0x77;
    SimEventRule rule;
    // The numbers 1 to 8 follow the field order here, not the file order. The expected sequence 3,
    // 7, 8, 1, 4, 2, 5, 6 thus shows which field goes where, starting with cond2Enabled and ending
    // with delayMs.
    rule.cond1Output = 1, rule.cond1State = 2, rule.cond2Enabled = 3, rule.cond2Output = 4;
    rule.cond2State = 5, rule.delayMs = 6, rule.targetInput = 7, rule.targetValue = 8;
    rule.cond1NoText = "c1", rule.cond2NoText = "c2", rule.targetNoText = "tg";
    v.m_simEvents.push_back(rule);
    for (int i = 0; i < RUN_CHANNEL_SETTINGS; ++i)
        ChannelSetting(v.m_runState, i).m_nValue = 1000 + i;
    v.m_nLcdLanguage = 4;
    v.m_nLcdLanguageExt = 2;
    // Entry 5 is stored ahead of entries 0 and 1 in the tail, so the three values differ to expose
    // a swap.
    v.m_nDeviceSet[5] = 55, v.m_nDeviceSet[0] = 50, v.m_nDeviceSet[1] = 51;
}

// The variable part and tail that FillMarkers gives, written field by field.
std::vector<uint8_t> ExpectedVariablePart(const Program& p) {
    // The notes are written by their own class, so this comparison checks their place in the file,
    // while the round-trip test checks that a note comes back. The other items are spelled out in
    // file order.
    CArchive ar = CArchive::ForStoring();
    p.pData->m_pElemNote->Write(ar);
    // Rows without a comment still write four empty texts each, so the size of this area does not
    // depend on the row flags.
    for (int r = 0; r < PROG_MAX_ROWS; ++r)
        for (int l = 0; l < 4; ++l)
            ar.WriteShortText(r == 5 && l == 2 ? "abc" : "");
    for (int s = 0; s < 8; ++s)
        ar.WriteShortText(s == 7 ? "checked by" : "");
    for (int i = 0; i < 60 * 32; ++i)
        ar.WriteByte(i == 60 * 32 - 1 ? 0x77 : 0);
    ar.WriteInt32(1);
    for (int n : {3, 7, 8, 1, 4, 2, 5, 6})
        ar.WriteInt32(n);  // the rule's ints in file order
    for (const char* psz : {"tg", "c1", "c2"})
        ar.WriteString(psz);
    for (int i = 0; i < 40; ++i)
        ar.WriteInt32(1000 + i);
    // The MU records come after the channel values and not with the other tables in the fixed
    // part. They take 15 * 10 = 150 bytes, a size the version and bad-file tests count on.
    for (int n = 1; n <= 15; ++n)
        ar.WriteBytes(p.pData->m_blockTables.Record(BlockTable::MU, n), 10);
    // In order: language, language extension, station, device settings 5, 0 and 1, and the
    // 200-line flag, which stays 0 here. The tests that cut the tail depend on this order.
    for (int n : {4, 2, 17, 55, 50, 51, 0})
        ar.WriteInt32(n);
    return ar.GetBuffer();
}

}  // namespace

TEST_F(ProgramFileTest, SaveWritesEveryAreaAtItsOffset) {
    Program p;
    FillMarkers(p);
    const std::vector<uint8_t> file = p.Save();
    auto at = [&](size_t nOffset) { return file.at(nOffset); };

    EXPECT_EQ(std::string(file.begin(), file.begin() + 14), LoadResString(61458).ToStdString());
    // The model code is stored with 0x80 added, so 0x16 becomes 0x96.
    EXPECT_EQ(at(OFF_MODEL), 0x16 + 0x80);
    EXPECT_EQ(at(OFF_PASSWORD_FLAG), 1);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + OFF_PASSWORD, file.begin() + OFF_PASSWORD + 4),
              (std::vector<uint8_t>{'A' | 0x80, '1' | 0x80, 'B' | 0x80, '2' | 0x80}));
    EXPECT_EQ(at(OFF_SPARE), 0);
    EXPECT_EQ(std::string(file.begin() + OFF_HEADER_NUM, file.begin() + OFF_HEADER_NUM + 3), "007");
    // REMOTE I/O, M KEEP, I/O NUMBER, I/O ALARM, C KEEP, BACKLIGHT, Z SET.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + OFF_SYSSET, file.begin() + OFF_SYSSET + 7),
              (std::vector<uint8_t>{11, 13, 16, 15, 14, 12, 10}));
    // Line and link bytes alternate, the line byte first. The last pair, for index 4799, sits at
    // 9629 and 9630, directly before the row flags.
    for (int i : {0, 1, 2, 4799}) {
        EXPECT_EQ(at(OFF_LINES + 2 * size_t(i)), i % 251) << "line byte " << i;
        EXPECT_EQ(at(OFF_LINES + 2 * size_t(i) + 1), (i * 7) % 253) << "link byte " << i;
    }
    EXPECT_EQ(at(OFF_ROW_FLAGS + 5), 1);
    EXPECT_EQ(at(OFF_ROW_FLAGS + 700), 1);
    // Group 31 starts at 10431 + 71 * 30 = 12561, and its last byte is 12631, just before the AS
    // area. Checking the first and last group proves both the start and the stride of 71.
    for (int n : {1, 31}) {
        const size_t g = OFF_GROUPS + 71 * size_t(n - 1);
        // The first byte of a record holds its number with the high bit set, so T record 31 starts
        // with 0x9F. The fixture does not set this byte; it comes from the defaults.
        EXPECT_EQ(at(g), 0x80 | n) << "T record " << n;
        EXPECT_EQ(at(g + 9), 0x10 + n);
        EXPECT_EQ(at(g + 19), 0x20 + n) << "C record " << n;
        EXPECT_EQ(at(g + 20), 0x40 + n) << "C extra byte " << n;
        EXPECT_EQ(at(g + 30), 0x60 + n) << "G record " << n;
        EXPECT_EQ(at(g + 61), 0x80 | n) << "A record " << n;
        EXPECT_EQ(at(g + 70), 0x80 + n);
    }
    EXPECT_EQ(at(OFF_AS + 19), 1);
    EXPECT_EQ(at(OFF_MD + 20 * 30 + 19), 32);
    EXPECT_EQ(at(OFF_MX + 20 * 14 + 19), 17);
    EXPECT_EQ(at(OFF_AR + 29), 4);
    EXPECT_EQ(at(OFF_PI + 30 * 14 + 29), 19);
    EXPECT_EQ(at(OFF_P1), 0x81);
    EXPECT_EQ(at(OFF_P1 + 55), 0xD1);
    EXPECT_EQ(at(OFF_P2), 0x82);
    EXPECT_EQ(at(OFF_P2 + 55), 0xD2);
    EXPECT_EQ(at(OFF_DR + 2399), 0xD3);
    EXPECT_EQ(at(OFF_AQ + 39), 0xD4);
    EXPECT_EQ(at(OFF_SHIFT), 0x81);
    EXPECT_EQ(at(OFF_SHIFT + 9), 0xD5);
    EXPECT_EQ(std::string(file.begin() + OFF_SCREENS, file.begin() + OFF_SCREENS + 16), std::string(16, ' '));
    EXPECT_EQ(std::string(file.begin() + OFF_VARIABLE - 16, file.begin() + OFF_VARIABLE), "LAST SCREEN ROW!");
    // The comparison runs to the end of the file, so extra bytes after the tail fail it as well as
    // wrong ones.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + OFF_VARIABLE, file.end()), ExpectedVariablePart(p));
}

TEST_F(ProgramFileTest, RoundTripKeepsTheProgram) {
    Program a;
    FillMarkers(a);
    const std::vector<uint8_t> file = a.Save();
    Program b;
    b.Load(file);
    const ProgramData& v = *b.pData;
    EXPECT_EQ(b.doc.m_nModelCode, 0x16);
    EXPECT_EQ(b.doc.m_nStationNo, 17);
    EXPECT_EQ(v.m_nProgramPassword, 0xA1B2);
    EXPECT_EQ(v.m_nHeaderNum, 7);
    EXPECT_TRUE(std::equal(v.m_sysSet, v.m_sysSet + SYSSET_COUNT, a.pData->m_sysSet));
    EXPECT_EQ(std::memcmp(v.m_lines, a.pData->m_lines, 4800), 0);
    EXPECT_EQ(std::memcmp(v.m_links, a.pData->m_links, 4800), 0);
    // 300 lines plus the two flagged rows give 302.
    EXPECT_EQ(v.m_nRows, 302);
    EXPECT_EQ(v.m_blockTables.Record(BlockTable::P, 2)[56], 0x01) << "P bytes past 55 keep their defaults";
    // The source program had 0xEE here. The zero shows that the load took the default and that
    // nothing past byte 55 travelled through the file.
    EXPECT_EQ(v.m_blockTables.Record(BlockTable::P, 2)[60], 0);
    EXPECT_EQ(v.m_pElemNote->GetComment("M05"), "valve");
    EXPECT_STREQ(reinterpret_cast<const char*>(v.m_rowComments[5][2]), "abc");
    ASSERT_EQ(v.m_simEvents.size(), 1u);
    EXPECT_EQ(v.m_simEvents[0].delayMs, 6);
    EXPECT_EQ(v.m_simEvents[0].targetNoText, "tg");
    EXPECT_EQ(ChannelSetting(v.m_runState, 39).m_nValue, 1039);
    EXPECT_EQ(v.m_nLcdLanguage, 4);
    EXPECT_EQ(v.m_nDeviceSet[5], 55);
    // A second save gives the same bytes: nothing is lost or moved on the way.
    EXPECT_EQ(b.Save(), file);
}

// The whole life of a program without any window: made, drawn, saved, read back and checked.
TEST_F(ProgramFileTest, ProgramIsMadeSavedLoadedAndCheckedWithoutWindows) {
    Program a;
    a.doc.m_nModelCode = 0x08;
    a.pData->m_bLimit200 = 1;
    a.pData->ResetProgram();
    ProgramLine& line = a.pData->m_program.Line(0);
    // Four bytes fill the first contact cell. The coil below is set in two steps, its prefix and
    // then three bytes starting at the letter, so the letter and number fields must stay adjacent.
    std::memcpy(&line.m_contacts[0], "I01-", 4);
    line.m_byCoilPrefix = uint8_t(CoilMode::Normal);
    std::memcpy(&line.m_byCoilLetter, "T05", 3);
    a.pData->m_program.Line(1) = line;  // the same timer driven twice
    const std::vector<uint8_t> file = a.Save();

    // The global is set back to 300 so that the 200 expected below can come from the load alone,
    // not from what was done to the first program.
    g_nLineLimit = 300;
    Program b;
    b.Load(file);
    EXPECT_EQ(g_nLineLimit, 200) << "the limit follows the loaded program's series";
    EXPECT_EQ(b.pData->m_nRows, 200);
    EXPECT_EQ(std::memcmp(b.pData->m_lines, a.pData->m_lines, PROG_LINES_BYTES), 0);
    EXPECT_EQ(b.pData->m_strUsage[6][6], '*') << "the usage strings are rebuilt after the load";
    const std::optional<ProgramFault> fault = FindProgramFault(*b.pData, b.doc.m_nModelCode);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->strWhat, " T05");
    EXPECT_EQ(b.Save(), file) << "saving what was loaded gives the same bytes";
}

// The digits are there even without a password: '0' is 0x30, and with the high bit 0xB0. The flag
// byte in front tells the two cases apart.
TEST_F(ProgramFileTest, NoPasswordIsWrittenAsFourZeroDigits) {
    Program a;
    const std::vector<uint8_t> file = a.Save();
    EXPECT_EQ(file[OFF_PASSWORD_FLAG], 0);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(file[OFF_PASSWORD + i], 0xB0);
    Program b;
    b.Load(file);
    EXPECT_EQ(b.pData->m_nProgramPassword, 0);
}

namespace {

// Cuts a file of the current layout down to an older version: version digits, and the items that
// the older versions did not carry yet.
std::vector<uint8_t> AsVersion(std::vector<uint8_t> file, int nVersion) {
    file[12] = uint8_t('0' + nVersion / 10);
    file[13] = uint8_t('0' + nVersion % 10);
    // Positions are counted from the end because the texts before them vary in length. The seven
    // tail ints take 28 bytes and the MU records 150, and the 40 channel values before those take
    // 160.
    const size_t nMuStart = file.size() - 7 * 4 - 150;
    const size_t nSimStart = nMuStart - 160;
    // The cuts run from the back of the file to the front, so each one leaves the positions of the
    // later cuts valid. Removing P2 before SHIFT would move SHIFT by 56 bytes and make OFF_SHIFT
    // wrong.
    if (nVersion < 27)
        file.erase(file.begin() + nMuStart, file.begin() + nMuStart + 150);
    if (nVersion < 26)
        file.erase(file.begin() + nSimStart, file.begin() + nSimStart + 160);
    if (nVersion < 25)
        file.erase(file.begin() + OFF_SHIFT, file.begin() + OFF_SHIFT + 10);
    if (nVersion < 24)
        file.erase(file.begin() + OFF_P2, file.begin() + OFF_P2 + 56);
    return file;
}

}  // namespace

TEST_F(ProgramFileTest, OlderVersionsLoadWithDefaultsForWhatTheyLack) {
    Program a;
    FillMarkers(a);
    const std::vector<uint8_t> file = a.Save();
    struct Case {
        int nVersion;
        bool bP2, bShift, bSimValues, bMu;
    };
    // Each flag says whether that version carries the item. Where it does not, the expected value
    // is the default: 0x6F for the P byte, 0 for SHIFT and the channel value, 0x01 for MU. Version
    // 28 is expected to read like 27.
    for (const Case& c : {Case{23, false, false, false, false}, Case{24, true, false, false, false},
                          Case{25, true, true, false, false}, Case{26, true, true, true, false},
                          Case{27, true, true, true, true}, Case{28, true, true, true, true}}) {
        SCOPED_TRACE("version " + std::to_string(c.nVersion));
        Program b;
        ASSERT_NO_THROW(b.Load(AsVersion(file, c.nVersion)));
        const BlockParamTables& t = b.pData->m_blockTables;
        EXPECT_EQ(t.Record(BlockTable::P, 2)[55], c.bP2 ? 0xD2 : 0x6F);
        EXPECT_EQ(t.Record(BlockTable::SHIFT, 1)[9], c.bShift ? 0xD5 : 0);
        EXPECT_EQ(ChannelSetting(b.pData->m_runState, 0).m_nValue, c.bSimValues ? 1000 : 0);
        EXPECT_EQ(t.Record(BlockTable::MU, 15)[9], c.bMu ? 20 : 0x01);
        EXPECT_EQ(b.pData->m_nDeviceSet[0], 50) << "the tail is read in every version";
        EXPECT_EQ(std::string(b.pData->m_szHeader, 14), LoadResString(61458).ToStdString())
            << "the next save writes the current header";
    }
}

TEST_F(ProgramFileTest, FilesCutAfterATailGroupKeepTheDefaultsOfTheRest) {
    Program a;
    FillMarkers(a);
    a.pData->m_bLimit200 = 1;
    const std::vector<uint8_t> file = a.Save();
    struct Case {
        size_t nTailInts;  // how many of the seven tail ints remain
        int nLanguage, nStation, nDeviceSet5, bLimit200;
    };
    // The tail counts in groups: two ints of language, four of station and device settings, then
    // the 200-line flag. With two ints left the language is 4, but the station is still the
    // default 1; with six, just the flag is absent.
    for (const Case& c :
         {Case{0, 1, 1, 0, 0}, Case{2, 4, 1, 0, 0}, Case{6, 4, 17, 55, 0}, Case{7, 4, 17, 55, 1}}) {
        SCOPED_TRACE("tail ints " + std::to_string(c.nTailInts));
        // Four bytes go for each missing int, so keeping two of seven removes 20 bytes.
        std::vector<uint8_t> cut(file.begin(), file.end() - 4 * (7 - long(c.nTailInts)));
        Program b;
        ASSERT_NO_THROW(b.Load(cut));
        EXPECT_EQ(b.pData->m_nLcdLanguage, c.nLanguage);
        EXPECT_EQ(b.doc.m_nStationNo, c.nStation);
        EXPECT_EQ(b.pData->m_nDeviceSet[5], c.nDeviceSet5);
        EXPECT_EQ(b.pData->m_bLimit200, c.bLimit200);
        EXPECT_EQ(g_nLineLimit, c.bLimit200 ? 200 : 300);
        EXPECT_EQ(b.pData->m_nRows, g_nLineLimit + 2);
        // The last case leaves the limit at 200; the reset keeps the cases independent of their
        // order.
        g_nLineLimit = 300;
    }
}

TEST_F(ProgramFileTest, OldRecordsAreRepairedWhereTheyMayStem) {
    struct Case {
        int nModelCode;
        int nBlock;
        uint8_t b4, b5;
    };
    // Bytes 4 and 5 of a G record hold 0xFF before the load. For block 20 they become 5 and 6
    // under model 24 but 1 and 2 under model 2, while block 15 keeps 0xFF. The neighbouring 0xA3
    // must survive in each case.
    for (const Case& c : {Case{24, 20, 5, 6}, Case{2, 20, 1, 2}, Case{24, 15, 0xFF, 0xFF}}) {
        Program a;
        a.doc.m_nModelCode = c.nModelCode;
        uint8_t* pG = a.pData->m_blockTables.Record(BlockTable::G, c.nBlock);
        pG[4] = pG[5] = 0xFF;
        pG[6] = pG[7] = 0xA3;
        Program b;
        b.Load(a.Save());
        const uint8_t* pLoaded = b.pData->m_blockTables.Record(BlockTable::G, c.nBlock);
        EXPECT_EQ(pLoaded[4], c.b4) << "model " << c.nModelCode << " G" << c.nBlock;
        EXPECT_EQ(pLoaded[5], c.b5) << "model " << c.nModelCode << " G" << c.nBlock;
        EXPECT_EQ(pLoaded[6], 0xA3);
    }
    // The stray byte behind an opening timer field: only in the first 15 screens, only in files of
    // the editors before version 27, and never a byte of the field that follows.
    struct ScreenCase {
        int nScreen;
        int nVersion;
        uint8_t byte4, byte5;
        uint8_t byExpected5;
    };
    // The first two cases blank byte 5. The next two keep it, one for screen 16 and one for
    // version 27. In the last two, 0xF2 at byte 4 or 5 opens a new field, so byte 5 belongs to
    // that field and stays.
    for (const ScreenCase& c : {ScreenCase{3, 26, ' ', 'x', ' '}, ScreenCase{3, 23, '1', 'x', ' '},
                                ScreenCase{16, 26, ' ', 'x', 'x'}, ScreenCase{3, 27, ' ', 'x', 'x'},
                                ScreenCase{3, 26, 0xF2, 'A', 'A'}, ScreenCase{3, 26, '5', 0xF2, 0xF2}}) {
        Program a;
        uint8_t* pRow = a.pData->m_textScreens[c.nScreen].m_text[1];
        pRow[0] = 0xF2, pRow[1] = 'T', pRow[2] = '0', pRow[3] = '5', pRow[4] = c.byte4, pRow[5] = c.byte5;
        Program b;
        b.Load(AsVersion(a.Save(), c.nVersion));
        EXPECT_EQ(b.pData->m_textScreens[c.nScreen].m_text[1][5], c.byExpected5)
            << "screen " << c.nScreen << ", version " << c.nVersion << ", byte 4 " << int(c.byte4);
    }
}

TEST_F(ProgramFileTest, LoadingAndSavingACurrentFileKeepsEveryByte) {
    Program a;
    FillMarkers(a);
    // A converted old row: a timer field with the analog field right behind it.
    const uint8_t row[16] = {0xF2, 'T', '0', '5', 0xF2, 'A', '0', '2',
                             '#',  ' ', ' ', ' ', ' ',  ' ', ' ', ' '};
    // Screen 2 is within the range where old files are repaired, and byte 5 is the 'A' of the
    // second field. A repair that ignored the version or the field start would blank it and change
    // the saved bytes.
    std::memcpy(a.pData->m_textScreens[2].m_text[0], row, sizeof row);
    const std::vector<uint8_t> file = a.Save();
    Program b;
    b.Load(file);
    EXPECT_EQ(b.Save(), file);
}

TEST_F(ProgramFileTest, ALoadIntoAProgramThatHoldsOneReplacesWhatItReads) {
    Program a;
    FillMarkers(a);
    const std::vector<uint8_t> file = a.Save();
    // A program with rules and comments of its own, then the file loaded into it twice.
    Program b;
    // The target starts with the same contents plus one more note and two more rules. If a load
    // added to what is there instead of replacing it, the counts and the saved bytes would differ.
    FillMarkers(b);
    b.pData->m_pElemNote->AddTable(6)->SetNote(9, "pump");
    b.pData->m_simEvents.resize(3);
    for (int nLoad = 1; nLoad <= 2; ++nLoad) {
        SCOPED_TRACE("load " + std::to_string(nLoad));
        // The second pass loads over a program that itself came from this file, so leftovers of an
        // earlier load would show here.
        b.Load(file);
        EXPECT_EQ(b.pData->m_simEvents.size(), 1u);
        EXPECT_EQ(b.pData->m_pElemNote->GetComment("M0A"), "");
        EXPECT_EQ(b.Save(), file) << "the saved file is the file that was read";
    }
}

TEST_F(ProgramFileTest, BadFilesFailToLoad) {
    Program a;
    FillMarkers(a);
    const std::vector<uint8_t> file = a.Save();
    // Counting back from the end: 338 bytes of tail, MU and channel values, then one rule of 8
    // ints and 3 texts of a length byte and two characters, 41 bytes, then the count of 4 bytes.
    const size_t nRulesAt = file.size() - (7 * 4 + 150 + 160) - (8 * 4 + 3 * 3) - 4;
    struct Case {
        const char* pszWhat;
        std::function<std::vector<uint8_t>()> make;
    };
    const Case cases[] = {
        {"empty file", [] { return std::vector<uint8_t>(); }},
        {"header only", [&] { return std::vector<uint8_t>(file.begin(), file.begin() + 14); }},
        {"header without version digits",
         [&] {
             auto f = file;
             f[12] = 'x';
             return f;
         }},
        {"cut inside the fixed part",
         [&] { return std::vector<uint8_t>(file.begin(), file.begin() + 9000); }},
        {"cut inside the row comments",
         [&] { return std::vector<uint8_t>(file.begin(), file.begin() + 19700); }},
        {"a rule count beyond the file",
         [&] {
             auto f = file;
             // The count is stored low byte first, so these bytes make 0x7FFFFFFF. The reader must
             // fail with an archive exception and not try to hold that many rules.
             f[nRulesAt] = 0xFF, f[nRulesAt + 1] = 0xFF, f[nRulesAt + 2] = 0xFF, f[nRulesAt + 3] = 0x7F;
             return f;
         }},
        {"a negative rule count",
         [&] {
             auto f = file;
             // The low byte stays 1, so the count becomes 0x80000001, which is below zero as a
             // signed int.
             f[nRulesAt + 3] = 0x80;
             return f;
         }},
    };
    // The offset depends on the fixture having exactly one rule with two-character texts. If the
    // fixture changes, this stops the test before the wrong bytes are damaged.
    ASSERT_EQ(file[nRulesAt], 1) << "the fixture's rule count moved";
    for (const Case& c : cases) {
        Program b;
        // These differ from the file's 0x16 and 17. The model byte sits at offset 14, before most
        // of the cuts, so the reader must not hand over the identity until the rest has been read.
        b.doc.m_nModelCode = 5;
        b.doc.m_nStationNo = 9;
        EXPECT_THROW(b.Load(c.make()), CArchiveException) << c.pszWhat;
        EXPECT_EQ(b.doc.m_nModelCode, 5) << "a failed load leaves the document's model: " << c.pszWhat;
        EXPECT_EQ(b.doc.m_nStationNo, 9) << "a failed load leaves the document's station: " << c.pszWhat;
    }
}

TEST_F(ProgramFileTest, OverlongTextsAndTooManyCommentRowsAreBounded) {
    Program a;
    std::vector<uint8_t> file = a.Save();
    // The first row comment claims 200 characters; the file holds them, so the rest must stay in step.
    const size_t nFirstComment = OFF_VARIABLE + 4;
    file[nFirstComment] = 200;
    file.insert(file.begin() + long(nFirstComment) + 1, 200, 'w');
    for (size_t r = 0; r < 700; ++r)
        file[OFF_ROW_FLAGS + r] = 1;  // more comment rows than fit
    Program b;
    ASSERT_NO_THROW(b.Load(file));
    // The text is cut to 51 characters and a terminator. The other 149 of the 200 must still be
    // consumed, or the next comment would start in the middle of the w's.
    EXPECT_EQ(strnlen(reinterpret_cast<const char*>(b.pData->m_rowComments[0][0]), 52), 51u);
    EXPECT_EQ(b.pData->m_rowComments[0][0][51], 0);
    EXPECT_EQ(b.pData->m_rowComments[0][1][0], 0) << "the next line was read in step";
    EXPECT_EQ(b.pData->m_nRows, PROG_MAX_ROWS);
    // With 300 lines, PROG_MAX_ROWS - 300 rows are left for comments. Flags beyond that must be
    // cleared, so that the flags and the row count agree.
    EXPECT_EQ(std::count(b.pData->m_rowFlags, b.pData->m_rowFlags + PROG_MAX_ROWS, 1), PROG_MAX_ROWS - 300);
}
