// Tests of the settings pages of the main menu (PASSWORD, SET, LANGUAGE, ANALOG SET, INITIAL) as the
// LCD lines a user reads: the stored settings, the values being entered and the words of the languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "panel/fake_panel_hooks.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_panel.h"
#include "panel/lcd_rows.h"

namespace {

using Rows = std::vector<std::string>;
using Glyphs = std::vector<LcdGlyph>;

// LcdRows renders this glyph as "⚿" in the expected rows.
constexpr LcdGlyph ON_MARK = 498;
constexpr LcdGlyph CHECK = 482;
constexpr LcdGlyph SMALL_X = 367;
constexpr LcdGlyph SLASH = 294;
constexpr LcdGlyph JUNK = LCD_GLYPH_CURSOR;  // reads "█": a cell no page cleared

// Lets a test choose the station number the SET page asks for; the other hooks keep the fake's
// behaviour.
struct PageHooks : FakePanelHooks {
    int StationNo() override { return nStation; }
    int nStation = 1;
};

// Plain letters as the glyph set numbers them: the character code + 247.
Glyphs Latin(std::string_view text) {
    // 'A' is 65 + 247 = 312 and '.' is 46 + 247 = 293. A space is the exception and becomes
    // LCD_GLYPH_BLANK.
    Glyphs g;
    for (const char c : text)
        g.push_back(c == ' ' ? LCD_GLYPH_BLANK : LcdGlyph(c) + 247);
    return g;
}
// Joins runs of cells so that an expected word can mix Latin letters with numbered glyphs. The
// left side is taken by value and extended, so the caller's vector is unchanged.
Glyphs operator+(Glyphs a, const Glyphs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Draws the pages directly on a panel, with no keys or timers. The tests set the program, the edit
// cells or the entered values first, draw, and then read the cells.
class MenuPagesTest : public ::testing::Test {
protected:
    // Every cell starts as junk, so a cell that a page neither clears nor draws shows up in the
    // rows, and the tests can also prove where a page stops clearing.
    void SetUp() override { std::fill(state.m_lcd, state.m_lcd + LCD_CELLS, JUNK); }
    Glyphs CellsAt(int nCell, size_t nCount) const {
        return Glyphs(state.m_lcd + nCell, state.m_lcd + nCell + nCount);
    }
    // The lines a page clears hold nothing else below the rows a test reads.
    bool Blank(int nFirst, int nEnd) const {
        return std::all_of(state.m_lcd + nFirst, state.m_lcd + nEnd,
                           [](LcdGlyph g) { return g == LCD_GLYPH_BLANK; });
    }
    ProgramData& p() { return *program; }
    // The sub-page is chosen through its edit cell, which must be set before drawing. Returns the
    // four rows of the window; lines below it have to be read from the cells.
    Rows SetPage(int nSubPage) {
        state.m_lcdEdit[LCD_EDIT_SET_PAGE] = nSubPage;
        panel.DrawLcdSetValues();
        return LcdRows(state);
    }

    std::unique_ptr<ProgramData> program = std::make_unique<ProgramData>();
    ElemState elems{};
    LcdPanelState state;
    PageHooks hooks;
    // Built from the members above, so it has to stay declared after them.
    CLcdPanel panel{state, *program, elems, hooks};
};

// ---- PASSWORD -----------------------------------------------------------------------------------------

TEST_F(MenuPagesTest, PasswordPageShowsOnlyWhetherAPasswordIsSet) {
    struct Case {
        int nPassword;
        const char* pszLine0;
        const char* pszLine2;
    };
    // 0xA000 would be negative in a signed 16-bit value; held in an int it is 40960, so the page
    // must still treat it as a password.
    const Case cases[] = {
        {0, "PASSWORD   x    ", "    0000        "},
        {-5, "PASSWORD   x    ", "    0000        "},  // 0 or less is no password
        {0x1234, "PASSWORD   ✓    ", "    ****        "},
        {0xA000, "PASSWORD   ✓    ", "    ****        "},
    };
    for (const Case& c : cases) {
        program->m_nProgramPassword = c.nPassword;
        panel.DrawLcdPasswordPage();
        const Rows rows = LcdRows(state);
        EXPECT_EQ(rows[0], c.pszLine0) << c.nPassword;
        EXPECT_EQ(rows[2], c.pszLine2) << c.nPassword;
        // Checks the glyph itself in column 11, beyond the character that the row text renders for
        // it.
        EXPECT_EQ(state.m_lcd[11], c.nPassword > 0 ? CHECK : SMALL_X);
    }
    EXPECT_TRUE(Blank(48, 192)) << "lines 3..11 cleared";
    EXPECT_EQ(state.m_lcd[192], JUNK) << "line 12 is not the page's";
}

TEST_F(MenuPagesTest, PasswordPageShowsTheHexDigitsBeingEntered) {
    // The stored password differs from the digits entered below, so a page that showed the stored
    // value or the stars would fail.
    program->m_nProgramPassword = 0x1234;
    state.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
    const int digits[] = {0xA, 0x0, 0xF, 0x9};
    std::copy(std::begin(digits), std::end(digits), state.m_lcdCellValue + 4);
    panel.DrawLcdPasswordPage();
    EXPECT_EQ(LcdRowText(state, 2), "    A0F9        ");
    // The mark still follows the stored password while another is being entered.
    EXPECT_EQ(state.m_lcd[11], CHECK);
}

TEST(HexDigitGlyphTest, DigitsAndLettersAndAnythingElseAsACharacter) {
    // Digits follow the character code + 247 rule: '0' is 48 + 247 = 295.
    EXPECT_EQ(CLcdPanel::HexDigitGlyph(0), 295);
    EXPECT_EQ(CLcdPanel::HexDigitGlyph(9), 304);
    EXPECT_EQ(CLcdPanel::HexDigitGlyph(10), 312);  // "A"
    EXPECT_EQ(CLcdPanel::HexDigitGlyph(15), 317);  // "F"
    EXPECT_EQ(CLcdPanel::HexDigitGlyph(16), LCD_GLYPH_BLANK) << "'0' + 16 is '@', which has no plain glyph";
    // Past 15 the value is simply added to '0', so 17 gives code 65 and the same glyph as the hex
    // digit 10.
    EXPECT_EQ(CLcdPanel::HexDigitGlyph(17), 312) << "'0' + 17 is 'A'";
}

// ---- SET ----------------------------------------------------------------------------------------------

enum class Source { Station, SysSet, DeviceSet };
// One setting, the value stored in it and the single cell that must show it. nIndex picks the
// element of the array named by the source and is ignored for the station number.
struct SetCase {
    const char* pszSentence;
    int nSubPage;
    Source source;
    int nIndex;
    int nValue;
    int nCell;
    LcdGlyph nExpected;
};
// The mark does not mean the same value everywhere: BACKLIGHT shows it for 2, M KEEP and I/O ALARM
// for zero, C KEEP and Z SET for 1 but not for 2 or -1. Keep these senses apart when changing how
// a setting is drawn.
constexpr SetCase SET_CASES[] = {
    {"station 7 shows a leading 0", 1, Source::Station, 0, 7, 13, 295},
    {"and then the 7", 1, Source::Station, 0, 7, 14, 302},
    {"station 42 shows its tens", 1, Source::Station, 0, 42, 13, 299},
    {"REMOTE I/O 1 is N", 1, Source::SysSet, SYSSET_REMOTE_IO, 1, 30, 'N' + 247},
    {"REMOTE I/O 2 is M", 1, Source::SysSet, SYSSET_REMOTE_IO, 2, 30, 'M' + 247},
    {"REMOTE I/O 3 is S", 1, Source::SysSet, SYSSET_REMOTE_IO, 3, 30, 'S' + 247},
    {"REMOTE I/O 0 leaves its cell blank", 1, Source::SysSet, SYSSET_REMOTE_IO, 0, 30, LCD_GLYPH_BLANK},
    {"BACKLIGHT on is the mark", 1, Source::SysSet, SYSSET_BACKLIGHT, 2, 46, ON_MARK},
    {"BACKLIGHT off is x", 1, Source::SysSet, SYSSET_BACKLIGHT, 0, 46, SMALL_X},
    {"M KEEP non-zero is x", 1, Source::SysSet, SYSSET_M_KEEP, 1, 62, SMALL_X},
    {"M KEEP zero is the mark", 1, Source::SysSet, SYSSET_M_KEEP, 0, 62, ON_MARK},
    {"I/O NUMBER is one digit", 2, Source::SysSet, SYSSET_IO_NUMBER, 3, 14, 298},
    {"and nothing before it", 2, Source::SysSet, SYSSET_IO_NUMBER, 3, 13, LCD_GLYPH_BLANK},
    {"I/O ALARM non-zero is x", 2, Source::SysSet, SYSSET_IO_ALARM, 2, 30, SMALL_X},
    {"I/O ALARM zero is the mark", 2, Source::SysSet, SYSSET_IO_ALARM, 0, 30, ON_MARK},
    {"C KEEP 1 is the mark", 2, Source::SysSet, SYSSET_C_KEEP, 1, 46, ON_MARK},
    {"C KEEP 2 is x", 2, Source::SysSet, SYSSET_C_KEEP, 2, 46, SMALL_X},
    {"Z SET 1 is the mark", 2, Source::SysSet, SYSSET_Z_SET, 1, 62, ON_MARK},
    {"Z SET -1 is x", 2, Source::SysSet, SYSSET_Z_SET, -1, 62, SMALL_X},
    {"V COMM's first digit", 3, Source::DeviceSet, 0, 2, 13, 297},
    {"V COMM's second digit", 3, Source::DeviceSet, 1, 5, 14, 300},
    {"DATA REG. signed is S", 3, Source::DeviceSet, 5, 1, 30, 'S' + 247},
    {"DATA REG. unsigned is U", 3, Source::DeviceSet, 5, 0, 30, 'U' + 247},
};

TEST_F(MenuPagesTest, SetPagesShowEachStoredSettingInItsForm) {
    // The program is not reset between rows, so values of earlier rows stay stored; each row
    // therefore checks just the cell of the setting it has written.
    for (const SetCase& c : SET_CASES) {
        ProgramData& p = *program;
        if (c.source == Source::Station)
            hooks.nStation = c.nValue;
        else if (c.source == Source::SysSet)
            p.m_sysSet[c.nIndex] = c.nValue;
        else
            p.m_nDeviceSet[c.nIndex] = c.nValue;
        SetPage(c.nSubPage);
        EXPECT_EQ(state.m_lcd[c.nCell], c.nExpected) << c.pszSentence;
    }
}

TEST_F(MenuPagesTest, SetPagesReadInEnglish) {
    hooks.nStation = 7;
    p().m_sysSet[SYSSET_REMOTE_IO] = 2;
    EXPECT_EQ(SetPage(1),
              (Rows{"ID SET       07 ", "REMOTE I/O    M ", "BACKLIGHT     x ", "M KEEP        ⚿ "}));
    // Nothing here sets these values, so the rows also pin the defaults of a new ProgramData: the
    // x of I/O ALARM means a non-zero default, and V COMM's 03 below comes from its first two
    // device settings.
    EXPECT_EQ(SetPage(2),
              (Rows{"I/O NUMBER:   0 ", "I/O ALARM     x ", "C KEEP        x ", "Z SET         x "}));
    EXPECT_EQ(SetPage(3),
              (Rows{"V COMM SET   03 ", "DATA REG.     U ", std::string(16, ' '), std::string(16, ' ')}));
    EXPECT_TRUE(Blank(64, 192));
}

TEST_F(MenuPagesTest, SetPagesShowTheValuesBeingEntered) {
    // The stored station and backlight differ from what is entered below, so the rows show which
    // of the two the page reads.
    hooks.nStation = 99;
    p().m_sysSet[SYSSET_BACKLIGHT] = 1;
    state.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
    int* v = state.m_lcdCellValue;
    // Indexed by the LCD cell where each value appears: 13 and 14 are the station's digits, 30
    // REMOTE I/O, 46 BACKLIGHT and 62 M KEEP.
    v[13] = 4, v[14] = 2, v[30] = 3, v[46] = 0, v[62] = 1;
    const Rows rows = SetPage(1);
    EXPECT_EQ(rows[0].substr(13, 2), "42");
    EXPECT_EQ(state.m_lcd[30], 'S' + 247);
    EXPECT_EQ(state.m_lcd[46], SMALL_X) << "the entered backlight, not the stored one";
    EXPECT_EQ(state.m_lcd[62], SMALL_X);
    // Sub-page 3 takes V COMM's digits from the same two entries that held the station's on
    // sub-page 1, so they have to be refilled for it. 1 and 4 become 49 + 247 = 296 and 52 + 247 =
    // 299.
    v[13] = 1, v[14] = 4;
    SetPage(3);
    EXPECT_EQ(CellsAt(13, 2), (Glyphs{296, 299}));
}

TEST_F(MenuPagesTest, ASubPageOutsideOneToThreeDrawsNothing) {
    for (const int nSubPage : {0, 4}) {
        SetPage(nSubPage);
        EXPECT_TRUE(Blank(0, 192)) << nSubPage;
    }
}

// Words of the SET sub-pages cell by cell, as the relay's LCD spells them.
struct WordCase {
    // Shared by the SET, ANALOG SET and INITIAL tests; the last two leave nSubPage at 0 and do not
    // read it.
    int nLanguage;
    int nSubPage;
    int nCell;
    Glyphs expected;
};

TEST_F(MenuPagesTest, SetWordsOfTheLanguagesStartInTheirColumns) {
    const WordCase cases[] = {
        {2, 1, 32, Latin("CONTRE-jour")},  // small letters
        {3, 1, 32, Latin("    CONTRALUZ")},
        {4, 1, 32, Latin("    LAMPADINA")},
        {7, 1, 32, Latin("    ") + Glyphs{1216, 47, 1216, 48}},
        {7, 1, 0, Latin("ID ") + Glyphs{1216, 35, 1216, 55}},
        {6, 1, 16, Latin("E") + Glyphs{SLASH} + Latin("S REMOTE")},
        {3, 1, 16, Latin("ALEJADO IO")},
        {9, 1, 16,
         Glyphs{684, 668, 664, 680, 669, 678, 678, 692, 674, 279} + Latin("I") + Glyphs{SLASH, 'O' + 247}},
        {8, 1, 32, Latin("POD") + Glyphs{420} + Latin("WIETL.")},
        {10, 1, 32, Latin("ARKA I") + Glyphs{724} + Latin("IK")},
        {9, 1, 48, Glyphs{677, 279, 682, 679, 686, 681, 664, 678, 673, 683, 691}},
        {7, 2, 0, Latin("I") + Glyphs{SLASH, 'O' + 247, 1216, 71, 1216, 21}},
        {10, 2, 0, Latin("I") + Glyphs{SLASH} + Latin("O NUMARASI")},
        {7, 2, 32, Latin("C") + Glyphs{1216, 56, 1216, 57}},
        {10, 2, 48, Latin("EkranGiris")},
        {9, 2, 48, Latin("Z ") + Glyphs{678, 664, 682, 683, 681, 292, 675, 673}},
        {8, 3, 0, Latin("USTAW V COMM.")},
        {9, 3, 16, Latin("DR ") + Glyphs{678, 664, 682, 683, 292, 675, 673}},
        {0, 3, 16, Latin("DATA REG.")},  // a language outside 1..10 reads English
    };
    for (const WordCase& c : cases) {
        program->m_nLcdLanguage = c.nLanguage;
        SetPage(c.nSubPage);
        // Compares as many cells as the expected word has; the value further along the line is
        // left to the other tests.
        EXPECT_EQ(CellsAt(c.nCell, c.expected.size()), c.expected)
            << "language " << c.nLanguage << ", sub-page " << c.nSubPage << ", cell " << c.nCell;
    }
}

// ---- LANGUAGE -----------------------------------------------------------------------------------------

TEST_F(MenuPagesTest, LanguageListIsTheSameInEveryLanguageAndLeavesLineTenBlank) {
    const Rows latin = {" ENGLISH        ", " FRANÇAIS       ", " ESPAÑOL        ",
                        " ITALIANO       ", " DEUTSCH        ", " PORTUGUES      "};
    for (const int nLanguage : {1, 7, 9}) {
        program->m_nLcdLanguage = nLanguage;
        // Junk is put back for each language; otherwise the list drawn in the previous round could
        // hide a cell that this round fails to draw.
        std::fill(state.m_lcd, state.m_lcd + LCD_CELLS, JUNK);
        panel.DrawLcdLanguageList();
        for (size_t n = 0; n < latin.size(); ++n)
            EXPECT_EQ(LcdRowText(state, int(n)), latin[n]) << nLanguage;
        EXPECT_EQ(CellsAt(97, 8), (Glyphs{1216, 49, 1216, 50, 1216, 36, 1216, 46}));
        EXPECT_EQ(LcdRowText(state, 7), " POLSKI         ");
        EXPECT_EQ(CellsAt(129, 7), (Glyphs{683, 684, 682, 682, 675, 673, 674}));
        EXPECT_EQ(CellsAt(145, 6), Latin("T") + Glyphs{727} + Latin("RK") + Glyphs{705} + Latin("E"));
        EXPECT_TRUE(Blank(160, 169)) << "line 10's first nine cells";
        EXPECT_EQ(state.m_lcd[169], JUNK);
    }
}

// ---- ANALOG SET ---------------------------------------------------------------------------------------

void SetAnalogRecord(ProgramData& p, int nChannel, uint8_t byHundreds, uint8_t byTensUnits, uint8_t bySign,
                     uint8_t byOffset) {
    // Gain and offset are stored as decimal digits in nibbles: 1 and 0x23 make gain 123, and 0x45
    // is offset 45. Byte 0 of the record is left as it was.
    uint8_t* r = p.m_blockTables.Record(BlockTable::A, nChannel);
    r[1] = byHundreds, r[2] = byTensUnits, r[3] = bySign, r[4] = byOffset;
}

TEST_F(MenuPagesTest, AnalogPageShowsGainSignAndOffsetOfTheFirstPair) {
    SetAnalogRecord(p(), 1, 1, 0x23, 0x10, 0x45);  // gain 123, negative, offset 45
    SetAnalogRecord(p(), 2, 0, 0x05, 0x03, 0x00);  // gain 005, positive (the low nibble is no sign)
    panel.DrawLcdAnalogPage();
    EXPECT_EQ(LcdRows(state),
              (Rows{"A01=GAIN  :123  ", "    OFFSET:-45  ", "A02=GAIN  :005  ", "    OFFSET:+00  "}));
    EXPECT_EQ(state.m_lcd[27], 292) << "the minus is the plain '-'";
    EXPECT_EQ(state.m_lcd[59], 290);
    EXPECT_TRUE(Blank(64, 192));
}

TEST_F(MenuPagesTest, AnalogPageShowsThePairItsSlotNames) {
    // Every channel gets its own number, so each row tells which record was read: channel 3 stores
    // 0x33 and 0x03 and shows gain 033 and offset +03.
    for (int n = 1; n <= 8; ++n)
        SetAnalogRecord(p(), n, 0, uint8_t(0x10 * n + n), 0, uint8_t(n));  // gain and offset 0n
    struct Case {
        int nSlot;  // -1: none set
        const char* pszLine0;
        const char* pszLine3;
    };
    const Case cases[] = {
        {-1, "A01=GAIN  :011  ", "    OFFSET:+02  "},
        {0, "A03=GAIN  :033  ", "    OFFSET:+04  "},
        {1, "A05=GAIN  :055  ", "    OFFSET:+06  "},
        {2, "A07=GAIN  :077  ", "    OFFSET:+08  "},
    };
    for (const Case& c : cases) {
        // All slots are zeroed first, so that the slot set by the previous case is not still set
        // beside the new one.
        std::fill(state.m_lcdEdit + LCD_EDIT_ANALOG_PAIR,
                  state.m_lcdEdit + LCD_EDIT_ANALOG_PAIR + LCD_EDIT_ANALOG_PAIR_SLOTS, 0);
        if (c.nSlot >= 0)
            state.m_lcdEdit[LCD_EDIT_ANALOG_PAIR + c.nSlot] = 1;
        panel.DrawLcdAnalogPage();
        EXPECT_EQ(LcdRowText(state, 0), c.pszLine0) << c.nSlot;
        EXPECT_EQ(LcdRowText(state, 3), c.pszLine3) << c.nSlot;
    }
}

TEST_F(MenuPagesTest, AnalogPageShowsTheValuesBeingEntered) {
    SetAnalogRecord(p(), 1, 1, 0x11, 0x00, 0x11);
    state.m_nLcdPage = LCD_PAGE_VALUE_ENTRY;
    int* v = state.m_lcdCellValue;
    // The entered sign runs opposite to the stored one: here 0 is minus and 1 is plus, while in
    // the record 0x10 is minus and a zero high nibble is plus.
    v[11] = 9, v[12] = 8, v[13] = 7, v[27] = 0, v[28] = 5, v[29] = 0;  // sign cell 0: negative
    v[43] = 0, v[44] = 1, v[45] = 2, v[59] = 1, v[60] = 0, v[61] = 9;
    panel.DrawLcdAnalogPage();
    EXPECT_EQ(LcdRows(state),
              (Rows{"A01=GAIN  :987  ", "    OFFSET:-50  ", "A02=GAIN  :012  ", "    OFFSET:+09  "}));
}

TEST_F(MenuPagesTest, AnalogWordsOfTheLanguagesStartInTheirColumns) {
    const WordCase cases[] = {
        {5, 0, 0, Latin("A01=GEWI  :")},
        {5, 0, 16, Latin("   VERSATZ:")},
        {6, 0, 4, Latin("GANHO")},
        {7, 0, 4, Glyphs{1216, 62, 1216, 63}},
        {7, 0, 20, Glyphs{1216, 54, 1216, 0}},
        {9, 0, 36, Glyphs{677, 678, 679, 671, 673, 293, 305}},
        {9, 0, 50, Glyphs{682, 677, 669, 690, 669, 678, 673, 669, 305}},
        {10, 0, 4, Latin("KAZAN") + Glyphs{705}},
        {10, 0, 20, Latin("E") + Glyphs{724, 713} + Latin("K")},
        {3, 0, 52, Latin("COMPEN")},
    };
    for (const WordCase& c : cases) {
        program->m_nLcdLanguage = c.nLanguage;
        panel.DrawLcdAnalogPage();
        EXPECT_EQ(CellsAt(c.nCell, c.expected.size()), c.expected)
            << "language " << c.nLanguage << ", cell " << c.nCell;
    }
}

// ---- INITIAL ------------------------------------------------------------------------------------------

TEST_F(MenuPagesTest, InitialPageMarksTheChoiceAndPutsTheCursorOnIt) {
    state.m_lcdEdit[LCD_EDIT_INITIAL_CHOICE] = 1;
    panel.DrawLcdInitialPage();
    EXPECT_EQ(LcdRows(state),
              (Rows{" INITIAL        ", std::string(16, ' '), " LADDER    ✓    ", " FBD            "}));
    EXPECT_EQ(state.m_lcd[43], CHECK);
    EXPECT_EQ(state.m_nLcdCursor, 32);
    EXPECT_EQ(state.m_nLcdCursorGlyph, LCD_GLYPH_ARROW);
    EXPECT_EQ(state.m_lcd[64], JUNK) << "only the window's four lines";

    state.m_lcdEdit[LCD_EDIT_INITIAL_CHOICE] = 0;
    panel.DrawLcdInitialPage();
    EXPECT_EQ(LcdRowText(state, 2), " LADDER         ");
    EXPECT_EQ(LcdRowText(state, 3), " FBD       ✓    ");
    EXPECT_EQ(state.m_nLcdCursor, 48);
    // 309 is '>' by the same numbering, 62 + 247.
    EXPECT_EQ(state.m_nLcdCursorGlyph, 309);
}

TEST_F(MenuPagesTest, InitialPageNamesTheBlockDiagramInTheLanguage) {
    state.m_lcdEdit[LCD_EDIT_INITIAL_CHOICE] = 0;
    const WordCase cases[] = {
        {8, 0, 49, Latin("FDB")},
        {5, 0, 49, Latin("FBD")},
        {9, 0, 49, Latin("FBD")},
        {7, 0, 49, Glyphs{1216, 19, 1216, 20, 1216, 84, 1216, 21, 1216, 18, CHECK}},
    };
    for (const WordCase& c : cases) {
        program->m_nLcdLanguage = c.nLanguage;
        panel.DrawLcdInitialPage();
        EXPECT_EQ(CellsAt(c.nCell, c.expected.size()), c.expected) << "language " << c.nLanguage;
    }
}

}  // namespace
