// Front-panel display: the home level's status pages, the RTC SET item's clock and summer-time pages,
// and the weekday names every date field of the panel writes and reads back.
#include <algorithm>
#include <cstdio>
#include <string>

#include "model/param_ref.h"
#include "model/program_store.h"
#include "panel/lcd_panel.h"
#include "panel/panel_geometry.h"

namespace {

// Fills the panel's cell buffer with glyphs for the status pages, the clock and summer-time pages
// and the weekday fields. DrawLcdHomeScreen blanks the buffer, then either hands over to a text
// message or draws the page that m_nHomePage selects, passing pages 2..9 and 10..13 on to the
// block and analog painters. States come from m_elemState, settings from m_program, and clocks and
// live analog values from m_hooks. The painters write only the cells they need, so the blanking
// has to come first. Weekdays go out through a name table and come back through ordered rules,
// both indexed by the panel language.
constexpr int HOME_PAGES = 14;
constexpr int FIRST_HOME_CYCLE = 32;  // m_nTextScreen 32..45 stand for the home pages
constexpr int RTC_PAGE_CELLS = 182;
constexpr int HOME_CURSOR = 45;
constexpr LcdGlyph STATE_ON_SHIFT = 55;  // an element that is on shows its digit or letter 55 lower
constexpr LcdGlyph LCD_GLYPH_Z_SET = 482;
constexpr LcdGlyph LCD_GLYPH_Z_PLAIN = 937;
constexpr LcdGlyph LCD_GLYPH_MODULE_FOUND = 968;
constexpr LcdGlyph LCD_GLYPH_MODULE_SET = 969;
constexpr LcdGlyph LCD_GLYPH_DEGREE = 970;
constexpr int EXPANSION_MARKS = 3;
constexpr int LANGUAGE_ENGLISH = 1;
constexpr int LANGUAGE_CHINESE = 7;
constexpr int SATURDAY = 6;

constexpr int Cell(int nLine, int nColumn) {
    return LCD_LINE_CELLS * nLine + nColumn;
}

// Modes 1 and 3 are shown in mA, every other mode in V.
bool IsCurrentChannel(int nMode) {
    return nMode == 1 || nMode == 3;
}

// The two-letter weekday names, Sunday first, of the languages 1..10 as LCD text.
constexpr const char* WEEKDAY_NAMES[LCD_LANGUAGES][7] = {
    {"SU", "MO", "TU", "WE", "TH", "FR", "SA"},
    {"DI", "LU", "MA", "ME", "JE", "VE", "SA"},
    {"DO", "LU", "MA", "MI", "JU", "VI", "SA"},
    {"DO", "LU", "MA", "ME", "GI", "VE", "SA"},
    {"SO", "MO", "DI", "MI", "DO", "FR", "SA"},
    {"DO", "SG", "TE", "QA", "QI", "SX", "SA"},
    {"SU", "MO", "TU", "WE", "TH", "FR", "SA"},
    {"N ", "PN", "WT", "SR", "CZ", "PT", "SP"},
    {"{666}{682}", "{680}{678}", "{666}{683}", "{682}{681}", "{688}{683}", "{680}{683}", "{682}{665}"},
    {"Pz", "Pt", "Sa", "{705}r", "Pr", "Cu", "Ct"},
};
// The four-character forms of English and Chinese; the other Latin-letter languages but Polish and
// Turkish use the last for Saturday.
constexpr const char* WEEKDAY_LONG_NAMES[7] = {"Sun.", "Mon.", "Tues", "Wed.", "Thur", "Fri.", "Sat."};

// The reading of a two-letter name: the first cell, the second ("" for any), the weekday. The first
// rule that fits wins; a pair no rule fits is Sunday.
struct WeekdayRule {
    const char* pszFirst;
    const char* pszSecond;
    int nWeekday;
};
constexpr WeekdayRule ENGLISH_RULES[] = {{"F", "", 5}, {"M", "", 1},  {"W", "", 3}, {"S", "U", 0},
                                         {"S", "", 6}, {"T", "H", 4}, {"T", "U", 2}};
constexpr WeekdayRule FRENCH_RULES[] = {{"D", "", 0}, {"L", "", 1},  {"J", "", 4}, {"V", "", 5},
                                        {"S", "", 6}, {"M", "A", 2}, {"M", "", 3}};
constexpr WeekdayRule ITALIAN_RULES[] = {{"D", "", 0}, {"L", "", 1},  {"G", "", 4}, {"V", "", 5},
                                         {"S", "", 6}, {"M", "A", 2}, {"M", "", 3}};
constexpr WeekdayRule GERMAN_RULES[] = {{"D", "O", 4}, {"D", "", 2},  {"F", "", 5}, {"M", "O", 1},
                                        {"M", "", 3},  {"S", "O", 0}, {"S", "", 6}};
constexpr WeekdayRule PORTUGUESE_RULES[] = {{"Q", "I", 4}, {"Q", "", 3}, {"S", "A", 6}, {"S", "G", 1},
                                            {"S", "", 5},  {"T", "", 2}, {"D", "", 0}};
constexpr WeekdayRule POLISH_RULES[] = {{"C", "", 4},  {"P", "N", 1}, {"P", "T", 5}, {"P", "", 0},
                                        {"S", "R", 3}, {"S", "", 6},  {"W", "", 2},  {"N", "", 0}};
constexpr WeekdayRule RUSSIAN_RULES[] = {{"{666}", "{682}", 0}, {"{666}", "", 2},      {"{680}", "{678}", 1},
                                         {"{680}", "", 5},      {"{682}", "{681}", 3}, {"{682}", "", 6},
                                         {"{688}", "", 4}};
constexpr WeekdayRule TURKISH_RULES[] = {{"C", "u", 5}, {"C", "t", 6}, {"C", "", 0}, {"P", "z", 0},
                                         {"P", "t", 1}, {"P", "", 4},  {"S", "", 2}, {"{705}", "", 3}};
// The rule lists differ in length, so each pointer travels with its count.
struct LanguageRules {
    const WeekdayRule* pRules;
    size_t nRules;
};
// N is deduced from the array, so the count follows the list when a rule is added. Only the
// address is kept: the array must outlive the result, as the constexpr lists above do.
template <size_t N>
constexpr LanguageRules Rules(const WeekdayRule (&rules)[N]) {
    return {rules, N};
}
// Indexed by language - 1, in the order of WEEKDAY_NAMES; a new language needs an entry in both.
// Languages 1 and 7 share the English list, and languages 2 and 3 the French one, because the same
// first letters tell their days apart.
constexpr LanguageRules WEEKDAY_RULES[LCD_LANGUAGES] = {
    Rules(ENGLISH_RULES), Rules(FRENCH_RULES),     Rules(FRENCH_RULES),  Rules(ITALIAN_RULES),
    Rules(GERMAN_RULES),  Rules(PORTUGUESE_RULES), Rules(ENGLISH_RULES), Rules(POLISH_RULES),
    Rules(RUSSIAN_RULES), Rules(TURKISH_RULES),
};

// Going through ParseLcdText lets a rule name a glyph by number: "{666}" is five characters in the
// source but stands for one cell.
LcdGlyph FirstGlyph(const char* pszText) {
    const std::vector<LcdGlyph> glyphs = ParseLcdText(pszText);
    return glyphs.empty() ? LCD_GLYPH_BLANK : glyphs.front();
}

// The kind letters of home pages 2..9, their element states and the number of their first element.
struct BlockStatusPage {
    char cLetter;
    // A function instead of a pointer, so the table can be constexpr while the states are looked
    // up at each draw.
    const int32_t* (*states)(const ElemState&);
    // The highest element number with a state. Numbers outside 1..nSize are drawn plain and never
    // index the array.
    int nSize;
    // Must be a multiple of 16, because the row headings are made from nFirst / 16.
    int nFirst;
};

}  // namespace

// The printable characters up to 'z' are their code + 247 ("=" and "/" included, which CharToGlyph
// leaves blank); anything else is blank.
void CLcdPanel::PutText(int nCell, std::string_view text) {
    for (const char c : text)
        SetCell(nCell++, c >= ' ' && c <= 'z' ? LcdGlyph(c) + 247 : LCD_GLYPH_BLANK);
}

// Two is the least number of digits, not the most: 7 gives "07", but 100 would take three cells
// and run into the next field. The RTC SET page therefore reduces its values by % 100 before
// calling.
void CLcdPanel::PutTwoDigits(int nCell, int nValue) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%.2d", nValue);
    PutText(nCell, sz);
}

// Digit or letter i of digits shows element i of pStates (null: all plain) by the state rule.
void CLcdPanel::PutStateDigits(int nCell, std::string_view digits, const int32_t* pStates) {
    // pStates must hold at least as many elements as digits has characters, since the position in
    // the text is the index: in "123456789ABC" the letter A shows element 9, the tenth.
    for (size_t i = 0; i < digits.size(); ++i) {
        const LcdGlyph g = CharToGlyph(digits[i]);
        SetCell(nCell + int(i), pStates && pStates[i] ? g - STATE_ON_SHIFT : g);
    }
}

// Home pages 0 and 1 and the RTC SET page share this choice, so they agree on whether the relay's
// or the PC's time is shown.
SimClockTime CLcdPanel::ShownClock() {
    return m_hooks.Online() ? m_hooks.DeviceClock() : m_hooks.PcClock();
}

void CLcdPanel::DrawLcdHomeScreen() {
    LcdPanelState& s = m_state;
    s.m_nLcdLevel = 1;
    s.m_bLcdWindowFromTop = 0;
    // The whole buffer is blanked before the text-message branch as well, so nothing of the
    // previous page shows through either kind of screen.
    std::fill(std::begin(s.m_lcd), std::end(s.m_lcd), LCD_GLYPH_BLANK);
    s.m_nLcdCursor = 0;
    // A text screen wins over the status pages only while one is active and the cycle stands below
    // 32. At 32..45 the user has moved on to a home page, which is drawn even though text screens
    // are active.
    if (s.m_nActiveScreens > 0 && s.m_nTextScreen < FIRST_HOME_CYCLE) {
        DrawTextMessage();
        return;
    }
    const ElemState& e = m_elemState;
    const int nPage = s.m_nHomePage;
    if (nPage == 0) {
        s.m_nLcdCursor = HOME_CURSOR;
        PutText(0, "I.");
        PutStateDigits(2, "123456789ABC", e.m_i);
        PutText(16, "Z.");
        // Without the Z setting the four digits stay plain whatever the states in m_z are, and
        // cell 30 gets the other glyph.
        const bool bZSet = m_program.m_sysSet[SYSSET_Z_SET] != 0;
        PutStateDigits(18, "1234", bZSet ? e.m_z : nullptr);
        SetCell(30, bZSet ? LCD_GLYPH_Z_SET : LCD_GLYPH_Z_PLAIN);
        PutText(32, "Q.");
        PutStateDigits(34, "12345678", e.m_q);
        PutText(48, m_hooks.Simulating() || m_hooks.Monitoring() ? "RUN" : "STOP");
        const SimClockTime clock = ShownClock();
        // The name takes cell 53 and up to three from 54 on, ending at 56, so it stays clear of
        // the hour at 58.
        PutLcdWeekdayLongName(clock.nWeekday, 53, 54);
        PutTwoDigits(58, clock.nHour);
        PutTwoDigits(61, clock.nMinute);
    } else if (nPage == 1) {
        PutText(0, "X.");
        PutStateDigits(2, "123456789ABC", e.m_x);
        PutText(16, "Y.");
        PutStateDigits(18, "123456789ABC", e.m_y);
        PutText(32, "EXE.");
        // The marks never pass their three cells, whatever count the settings or the relay give.
        const int nSet = std::clamp(m_program.m_sysSet[SYSSET_IO_NUMBER], 0, EXPANSION_MARKS);
        const int nFound = std::clamp(m_program.m_nExpansionsFound, 0, EXPANSION_MARKS);
        std::fill(s.m_lcd + 36, s.m_lcd + 36 + nSet, LCD_GLYPH_MODULE_SET);
        // Painted second, so found modules cover the set ones. With three set and one found, cell
        // 36 shows the found mark and cells 37 and 38 the set mark.
        std::fill(s.m_lcd + 36, s.m_lcd + 36 + nFound, LCD_GLYPH_MODULE_FOUND);
        const SimClockTime clock = ShownClock();
        char sz[32];
        // The clock counts years from 2000, so 24 prints as 2024. The remainders keep each part to
        // its own width, and the date stays within cells 52..61.
        std::snprintf(sz, sizeof sz, "%.4d.%.2d.%.2d", (clock.nYear + 2000) % 10000, clock.nMonth % 100,
                      clock.nDay % 100);
        PutText(52, sz);
    } else if (nPage >= 2 && nPage <= 9) {
        DrawHomeBlockPage(nPage);
    } else if (nPage >= 10 && nPage < HOME_PAGES) {
        DrawHomeAnalogPage(nPage);
    }
}

// Pages 2..9: the elements of one kind as four rows of hex digits, 01..1F or 20..3F.
void CLcdPanel::DrawHomeBlockPage(int nPage) {
    static constexpr BlockStatusPage PAGES[] = {
        {'M', [](const ElemState& e) -> const int32_t* { return e.m_m; }, 63, 0x00},
        {'M', [](const ElemState& e) -> const int32_t* { return e.m_m; }, 63, 0x20},
        {'N', [](const ElemState& e) -> const int32_t* { return e.m_n; }, 63, 0x00},
        {'N', [](const ElemState& e) -> const int32_t* { return e.m_n; }, 63, 0x20},
        {'T', [](const ElemState& e) -> const int32_t* { return e.m_t; }, 31, 0x00},
        {'C', [](const ElemState& e) -> const int32_t* { return e.m_c; }, 31, 0x00},
        {'R', [](const ElemState& e) -> const int32_t* { return e.m_r; }, 31, 0x00},
        {'G', [](const ElemState& e) -> const int32_t* { return e.m_g; }, 31, 0x00},
    };
    // The caller passes only 2..9; any other page would index outside the table.
    const BlockStatusPage& page = PAGES[nPage - 2];
    // Element number n (from 1) is index n - 1; the rows hold the numbers from their first cell on.
    const int32_t* pStates = page.states(m_elemState);
    // Gives the digits consecutive element numbers from nFirstNumber. On the 0x20 page the row
    // "ABCDEF" starts at 32 + 10 = 42, which is 0x2A, and its state is at index 41.
    auto putRow = [&](int nCell, std::string_view digits, int nFirstNumber) {
        for (size_t i = 0; i < digits.size(); ++i) {
            const int n = nFirstNumber + int(i);
            const bool bOn = n >= 1 && n <= page.nSize && pStates[n - 1] != 0;
            const LcdGlyph g = CharToGlyph(digits[i]);
            SetCell(nCell + int(i), bOn ? g - STATE_ON_SHIFT : g);
        }
    };
    // The high hex digit of the first two rows; the last two rows use the next one. For nFirst
    // 0x20 the rows are headed 2, 2, 3 and 3.
    const char cHigh = char('0' + page.nFirst / 16);
    const char cNext = char(cHigh + 1);
    SetCell(0, CharToGlyph(page.cLetter));
    PutText(1, std::string{cHigh, '.'});
    // There is no element 0, so the first page leaves cell 3 blank and starts with 1 at cell 4.
    // Each digit then stands in the same column as on the 0x20 page, whose row starts with 0 at
    // cell 3.
    if (page.nFirst == 0)
        putRow(4, "123456789", 1);
    else
        putRow(3, "0123456789", page.nFirst);
    PutText(17, std::string{cHigh, '.'});
    putRow(19, "ABCDEF", page.nFirst + 10);
    PutText(33, std::string{cNext, '.'});
    putRow(35, "0123456789", page.nFirst + 16);
    PutText(49, std::string{cNext, '.'});
    putRow(51, "ABCDEF", page.nFirst + 26);
}

// Pages 10..13: A01..A04, A05..A08, AT01..AT04 and AQ01..AQ04, one channel a line.
void CLcdPanel::DrawHomeAnalogPage(int nPage) {
    // A one-digit whole part gets a leading "0", so the point stands in the same column for 0..99.
    auto twoDigitWhole = [](std::string str) {
        if (str.find('.') == 1)
            str.insert(0, "0");
        return str;
    };
    const bool bRunning = m_hooks.Simulating() || m_hooks.Monitoring();
    for (int k = 0; k < 4; ++k) {
        const int nLine = Cell(k, 0);
        char szLabel[8];
        if (nPage == 10 || nPage == 11) {
            const int nChannel = nPage == 10 ? k : 4 + k;
            std::snprintf(szLabel, sizeof szLabel, "A%.2d=", nChannel + 1);
            PutText(nLine + 1, szLabel);
            // The scaled form exists only for A05..A08, where a reading of 2.5 is shown as 10.00
            // mA.
            const bool bScaled = nPage == 11 && m_state.m_bHomeAnalogScaled;
            const float fValue = m_hooks.AnalogIn(nChannel) * (bScaled ? 4.0f : 1.0f);
            // Cutting to five characters keeps the value in columns 5..9, clear of the unit at
            // column 10.
            PutText(nLine + 5, twoDigitWhole(FormatFixed(fValue, 1, 2)).substr(0, 5));
            PutText(nLine + 10, bScaled ? "mA" : "V");
        } else if (nPage == 12) {
            std::snprintf(szLabel, sizeof szLabel, "AT%.2d=", k + 1);
            PutText(nLine + 1, szLabel);
            // Right-aligned on column 12; a text too long for the line loses its first characters.
            std::string str = FormatFixed(m_hooks.AnalogOut(k), 4, 1);
            if (str.size() > 13)
                str.erase(0, str.size() - 13);
            PutText(nLine + 13 - int(str.size()), str);
            SetCell(nLine + 13, LCD_GLYPH_DEGREE);
            PutText(nLine + 14, "C");
        } else {
            std::snprintf(szLabel, sizeof szLabel, "AQ%.2d=", k + 1);
            PutText(nLine + 1, szLabel);
            const bool bCurrent = IsCurrentChannel(AqMode(m_program.m_runState, k));
            PutText(nLine + 11, bCurrent ? "mA" : "V");
            // While running, the live value is shown and the stored record is not consulted.
            if (bRunning) {
                const double v = m_program.m_runState.m_fAqValue[k];
                // For a current channel the value is cut to whole hundredths before it is scaled:
                // 2.5 gives 250, and 250 * 0.04 is 10.00 mA.
                const std::string str =
                    bCurrent ? FormatFixed(int(v * 100) * 0.04, 1, 2) : FormatFixed(v, 1, 2);
                PutText(nLine + 6, twoDigitWhole(str).substr(0, 5));
                continue;
            }
            const uint8_t* pRecord = m_program.m_blockTables.Record(BlockTable::AQ, k + 1);
            // With no record for the output, its label and unit stay and the value is left blank.
            if (!pRecord)
                continue;
            std::string str = FormatParamRef(pRecord + 1, 6, 2);
            if (str.size() > 4)
                str.erase(0, str.size() - 4);
            // A nonzero byte here marks a reference to another element, which is shown by its
            // name, without a decimal point or scaling.
            if (pRecord[1] != 0) {
                PutText(nLine + 6, str);
                continue;
            }
            // A constant in hundredths: a current channel stores a quarter of the milliamperes.
            if (bCurrent) {
                char sz[16];
                // A stored 0250 becomes 1000 and is shown as 10.00 mA. The remainder keeps the
                // result to the four digits the line has room for.
                std::snprintf(sz, sizeof sz, "%.4d", std::atoi(str.c_str()) * 4 % 10000);
                str = sz;
            }
            // Padding to four characters makes both cuts below valid, since substr throws when its
            // start lies past the end of the text.
            str.resize(4, ' ');
            PutText(nLine + 6, str.substr(0, 2));
            PutText(nLine + 8, ".");
            PutText(nLine + 9, str.substr(2, 2));
        }
    }
}

void CLcdPanel::DrawLcdRtcSetPage() {
    LcdPanelState& s = m_state;
    std::fill(s.m_lcd, s.m_lcd + RTC_PAGE_CELLS, LCD_GLYPH_BLANK);
    // The "R" in cell 0 does more than head the page: ShowsRunningClock tells the clock page from
    // the summer-time page by it.
    PutText(0, "RTC SET");
    if (m_hooks.Online()) {
        // The first and third characters of "3.1".
        const std::string strFirmware = m_hooks.FirmwareText() + "   ";
        PutText(8, std::string{'V', strFirmware[0], '.', strFirmware[2]});
    } else {
        PutText(8, "Vx.x");
    }
    int nYear, nMonth, nDay, nWeekday, nHour, nMinute;
    // During entry on a connected relay the page shows the values being edited, not the clock,
    // which would overwrite them at each redraw. Offline it shows the PC clock even on page 10.
    if (m_hooks.Online() && s.m_nLcdPage == 10) {
        // The year's last two digits are kept under the cells that show them, 20 and 21, since the
        // date starts at 18: 2 and 4 give 2024. The other fields come whole from m_rtcEdit.
        nYear = 2000 + 10 * s.m_lcdCellValue[20] + s.m_lcdCellValue[21];
        nWeekday = s.m_rtcEdit[0];
        nHour = s.m_rtcEdit[1];
        nMinute = s.m_rtcEdit[2];
        nMonth = s.m_rtcEdit[3];
        nDay = s.m_rtcEdit[4];
    } else {
        const SimClockTime clock = ShownClock();
        nYear = clock.nYear + 2000;
        nMonth = clock.nMonth;
        nDay = clock.nDay;
        nWeekday = clock.nWeekday;
        nHour = clock.nHour;
        nMinute = clock.nMinute;
    }
    char sz[32];
    std::snprintf(sz, sizeof sz, "%.4d.%.2d.%.2d", nYear % 10000, nMonth % 100, nDay % 100);
    PutText(18, sz);
    PutLcdWeekdayLongName(nWeekday, 34, 35);
    PutTwoDigits(39, nHour % 100);
    PutTwoDigits(42, nMinute % 100);
}

void CLcdPanel::DrawLcdSummerTimePage() {
    LcdPanelState& s = m_state;
    std::fill(s.m_lcd, s.m_lcd + RTC_PAGE_CELLS, LCD_GLYPH_BLANK);
    PutText(0, "SUM/WIN SET");
    PutText(28, "H:");
    PutText(32, "SUM");
    PutText(39, "M:");
    PutText(44, "D:");
    PutText(48, "WINTER");
    PutText(55, "M:");
    PutText(60, "D:");
    const bool bEntering = s.m_nLcdPage == 10;
    const SummerTimeSettings summer = m_hooks.SummerTime();
    // During entry the rule number is kept in the entry value of cell 16, the cell where its name
    // starts.
    const int nRule = bEntering ? s.m_lcdCellValue[16] : summer.nMode;
    static constexpr const char* RULE_NAMES[] = {"NO", "EUROPE", "USA", "OTHER"};
    // An unknown rule leaves only the labels and also keeps the index into RULE_NAMES in range.
    if (nRule < 0 || nRule > 3)
        return;
    PutText(16, RULE_NAMES[nRule]);
    const int* pDates = summer.Dates(nRule);
    // A rule without dates shows its name and empty value fields, also during entry.
    if (!pDates)
        return;
    // The cells of the values in the order the rule keeps them: summer month and week, switch hour,
    // winter month and week.
    static constexpr int VALUE_CELLS[5] = {41, 46, 30, 57, 62};
    for (int i = 0; i < 5; ++i) {
        const int c = VALUE_CELLS[i];
        // During entry each cell has its own digit, so a half-typed value shows as typed.
        // Otherwise the stored number is split into two digits and its sign dropped: -1 shows as
        // "01".
        if (bEntering) {
            SetCell(c, CharToGlyph(char('0' + s.m_lcdCellValue[c] % 10)));
            SetCell(c + 1, CharToGlyph(char('0' + s.m_lcdCellValue[c + 1] % 10)));
        } else {
            PutTwoDigits(c, std::abs(pDates[i]) % 100);
        }
    }
}

// The two cells are passed separately and need not be adjacent. A weekday or language out of range
// writes nothing, so the cells keep what they held.
void CLcdPanel::PutLcdWeekdayName(int nWeekday, int a, int b) {
    const int nLanguage = m_program.m_nLcdLanguage;
    if (nWeekday < 0 || nWeekday > 6 || nLanguage < 1 || nLanguage > LCD_LANGUAGES)
        return;
    const std::vector<LcdGlyph> glyphs = ParseLcdText(WEEKDAY_NAMES[nLanguage - 1][nWeekday]);
    SetCell(a, glyphs.size() > 0 ? glyphs[0] : LCD_GLYPH_BLANK);
    SetCell(b, glyphs.size() > 1 ? glyphs[1] : LCD_GLYPH_BLANK);
}

void CLcdPanel::PutLcdWeekdayLongName(int nWeekday, int a, int b) {
    const int nLanguage = m_program.m_nLcdLanguage;
    if (nWeekday < 0 || nWeekday > 6 || nLanguage < 1 || nLanguage > LCD_LANGUAGES)
        return;
    const bool bEnglishForms = nLanguage == LANGUAGE_ENGLISH || nLanguage == LANGUAGE_CHINESE;
    // Languages 2..6 write Saturday as "Sat." and their other days with two letters.
    const bool bLongSaturday = nLanguage >= 2 && nLanguage <= 6 && nWeekday == SATURDAY;
    if (!bEnglishForms && !bLongSaturday) {
        // Only a and b are written here; b + 1 and b + 2 keep their content, so a caller redrawing
        // over a longer name has to blank them first.
        PutLcdWeekdayName(nWeekday, a, b);
        return;
    }
    const std::string_view name = WEEKDAY_LONG_NAMES[nWeekday];
    SetCell(a, CharToGlyph(name[0]));
    for (int i = 1; i < 4; ++i)
        SetCell(b + i - 1, CharToGlyph(name[size_t(i)]));
}

// Turns a name edited on the panel back into 0..6 by the rules of the language. Sunday, 0, is also
// the answer for a bad language, a bad cell or an unmatched pair, so a caller cannot tell these
// apart.
int CLcdPanel::LcdWeekdayFromGlyphs(int a, int b) {
    const int nLanguage = m_program.m_nLcdLanguage;
    if (nLanguage < 1 || nLanguage > LCD_LANGUAGES || a < 0 || a >= LCD_CELLS || b < 0 || b >= LCD_CELLS)
        return 0;
    const LcdGlyph first = m_state.m_lcd[a], second = m_state.m_lcd[b];
    const LanguageRules& rules = WEEKDAY_RULES[nLanguage - 1];
    // Order decides, so a rule with a second letter must stand before the catch-all for the same
    // first letter. In English "SU" meets the first S rule and gives 0, while "SA" falls through
    // to the second and gives 6.
    for (size_t i = 0; i < rules.nRules; ++i) {
        const WeekdayRule& rule = rules.pRules[i];
        if (FirstGlyph(rule.pszFirst) != first || (*rule.pszSecond && FirstGlyph(rule.pszSecond) != second))
            continue;
        // An English or Chinese Saturday is written back in its own form.
        if (rule.nWeekday == SATURDAY && rules.pRules == ENGLISH_RULES)
            m_state.m_lcd[b] = CharToGlyph('A');
        return rule.nWeekday;
    }
    return 0;
}
