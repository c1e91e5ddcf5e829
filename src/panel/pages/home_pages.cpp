// Front-panel display: the home level's status pages, the RTC SET item's clock and summer-time pages,
// and the weekday names every date field of the panel writes and reads back.
#include <algorithm>
#include <cstdio>
#include <string>

#include "model/param_ref.h"
#include "model/program_store.h"
#include "model/shared_codes.h"
#include "panel/lcd_menu_state.h"
#include "panel/pages/lcd_pages.h"

namespace {

// Pages run 0..13, which matches the text screen numbers 32..45 below. DrawLcdHomeScreen draws
// nothing for a number outside that range, so a new page needs both a larger count and a branch
// there.
constexpr int HOME_PAGES = 14;
constexpr int FIRST_HOME_CYCLE = 32;  // m_nTextScreen 32..45 stand for the home pages
// Both settings pages blank this many cells from the start before drawing, while the home screen
// clears the whole buffer.
constexpr int RTC_PAGE_CELLS = 182;
constexpr int HOME_CURSOR = 45;
constexpr LcdGlyph STATE_ON_SHIFT = 55;  // an element that is on shows its digit or letter 55 lower
constexpr LcdGlyph LCD_GLYPH_Z_SET = 482;
constexpr LcdGlyph LCD_GLYPH_Z_PLAIN = 937;
constexpr LcdGlyph LCD_GLYPH_MODULE_FOUND = 968;
constexpr LcdGlyph LCD_GLYPH_MODULE_SET = 969;
constexpr int EXPANSION_MARKS = 3;
constexpr int LANGUAGE_ENGLISH = 1;
constexpr int LANGUAGE_CHINESE = 7;
constexpr int SATURDAY = 6;

// Turns line and column into an index of the flat cell buffer. The literal positions elsewhere,
// such as 16, 32 and 48 for the line starts, count sixteen cells a line and do not follow
// LCD_LINE_CELLS.
constexpr int Cell(int nLine, int nColumn) {
    return LCD_LINE_CELLS * nLine + nColumn;
}

// Modes 1 and 3 make an output channel read in mA; every other mode value falls through to volts.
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
    // Each text stands for one glyph, either a plain character or a code in braces. The match is
    // on glyphs, so upper and lower case differ.
    const char* pszFirst;
    const char* pszSecond;
    int nWeekday;
};
// Order matters: "SU" has to be tried before the bare "S", otherwise Sunday would be read as
// Saturday. "T" has no catch-all, so a T followed by anything but H or U matches no rule.
constexpr WeekdayRule ENGLISH_RULES[] = {{"F", "", 5}, {"M", "", 1},  {"W", "", 3}, {"S", "U", 0},
                                         {"S", "", 6}, {"T", "H", 4}, {"T", "U", 2}};
constexpr WeekdayRule FRENCH_RULES[] = {{"D", "", 0}, {"L", "", 1},  {"J", "", 4}, {"V", "", 5},
                                        {"S", "", 6}, {"M", "A", 2}, {"M", "", 3}};
constexpr WeekdayRule ITALIAN_RULES[] = {{"D", "", 0}, {"L", "", 1},  {"G", "", 4}, {"V", "", 5},
                                         {"S", "", 6}, {"M", "A", 2}, {"M", "", 3}};
// The specific pairs stand before their catch-alls: "DO" gives 4 and any other D gives 2, so "DI"
// is read as Tuesday.
constexpr WeekdayRule GERMAN_RULES[] = {{"D", "O", 4}, {"D", "", 2},  {"F", "", 5}, {"M", "O", 1},
                                        {"M", "", 3},  {"S", "O", 0}, {"S", "", 6}};
// "QI" is 4 and any other Q is 3; "SA" is 6, "SG" is 1 and any other S is 5, which is how "SX" is
// read.
constexpr WeekdayRule PORTUGUESE_RULES[] = {{"Q", "I", 4}, {"Q", "", 3}, {"S", "A", 6}, {"S", "G", 1},
                                            {"S", "", 5},  {"T", "", 2}, {"D", "", 0}};
constexpr WeekdayRule POLISH_RULES[] = {{"C", "", 4},  {"P", "N", 1}, {"P", "T", 5}, {"P", "", 0},
                                        {"S", "R", 3}, {"S", "", 6},  {"W", "", 2},  {"N", "", 0}};
constexpr WeekdayRule RUSSIAN_RULES[] = {{"{666}", "{682}", 0}, {"{666}", "", 2},      {"{680}", "{678}", 1},
                                         {"{680}", "", 5},      {"{682}", "{681}", 3}, {"{682}", "", 6},
                                         {"{688}", "", 4}};
constexpr WeekdayRule TURKISH_RULES[] = {{"C", "u", 5}, {"C", "t", 6}, {"C", "", 0}, {"P", "z", 0},
                                         {"P", "t", 1}, {"P", "", 4},  {"S", "", 2}, {"{705}", "", 3}};
// A view of one rule table. It owns nothing, so the table must outlive it, as the namespace-level
// arrays here do.
struct LanguageRules {
    const WeekdayRule* pRules;
    size_t nRules;
};
// Takes the rule count from the array type, so adding or removing a rule cannot leave a stale
// length behind.
template <size_t N>
constexpr LanguageRules Rules(const WeekdayRule (&rules)[N]) {
    return {rules, N};
}
// Indexed by language - 1, in the same order as WEEKDAY_NAMES, so the two tables must change
// together. Language 3 reads with the rules of language 2, and language 7 with those of language
// 1.
constexpr LanguageRules WEEKDAY_RULES[LCD_LANGUAGES] = {
    Rules(ENGLISH_RULES), Rules(FRENCH_RULES),     Rules(FRENCH_RULES),  Rules(ITALIAN_RULES),
    Rules(GERMAN_RULES),  Rules(PORTUGUESE_RULES), Rules(ENGLISH_RULES), Rules(POLISH_RULES),
    Rules(RUSSIAN_RULES), Rules(TURKISH_RULES),
};

// An empty text yields the blank glyph rather than a wildcard, so a caller that treats "" as "any"
// has to test for it before comparing.
LcdGlyph FirstGlyph(const char* pszText) {
    const std::vector<LcdGlyph> glyphs = ParseLcdText(pszText);
    return glyphs.empty() ? LCD_GLYPH_BLANK : glyphs.front();
}

// The kind letters of home pages 2..9, their element states and the number of their first element.
struct BlockStatusPage {
    char cLetter;
    const int32_t* (*states)(const ElemState&);
    // The highest valid element number; a cell with a larger number is drawn plain and its state
    // is not read.
    int nSize;
    // The number belonging to the "0" column of the first row. There is no element 0, so a page
    // with 0x00 really starts at element 1.
    int nFirst;
};

}  // namespace

namespace panel {

// Declared ahead because DrawLcdHomeScreen dispatches to both pages before their definitions.
void DrawHomeBlockPage(PanelContext& ctx, int nPage);
void DrawHomeAnalogPage(PanelContext& ctx, int nPage);

// The printable characters up to 'z' are their code + 247 ("=" and "/" included, which CharToGlyph
// leaves blank); anything else is blank.
void PutText(PanelContext& ctx, int nCell, std::string_view text) {
    // For example 'A' (65) becomes glyph 312. The text runs on over consecutive cells with no
    // wrapping or clipping here, so callers choose lengths that fit the line.
    for (const char c : text)
        SetCell(ctx, nCell++, c >= ' ' && c <= 'z' ? LcdGlyph(c) + 247 : LCD_GLYPH_BLANK);
}

// Pads to at least two digits but does not cut: 7 gives "07", while 123 would take three cells.
// Callers with unbounded values reduce them modulo 100 first.
void PutTwoDigits(PanelContext& ctx, int nCell, int nValue) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%.2d", nValue);
    PutText(ctx, nCell, sz);
}

// Digit or letter i of digits shows element i of pStates (null: all plain) by the state rule.
void PutStateDigits(PanelContext& ctx, int nCell, std::string_view digits, const int32_t* pStates) {
    // The position in digits is the index of the element, so "123456789ABC" needs twelve states,
    // with A, B and C showing elements 10 to 12.
    for (size_t i = 0; i < digits.size(); ++i) {
        const LcdGlyph g = CharToGlyph(digits[i]);
        SetCell(ctx, nCell + int(i), pStates && pStates[i] ? g - STATE_ON_SHIFT : g);
    }
}

// The device's clock counts while online, the PC's otherwise. The home pages and the RTC SET page
// share this choice and so show the same source.
SimClockTime ShownClock(PanelContext& ctx) {
    return ctx.m_hooks.Online() ? ctx.m_hooks.DeviceClock() : ctx.m_hooks.PcClock();
}

// Redraws the home level from scratch: it resets level, window and cursor, blanks the buffer, then
// draws either a text message or the page in m_nHomePage. The drawing code below writes only the
// cells it needs and relies on this clearing.
void DrawLcdHomeScreen(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    s.m_nLcdLevel = LCD_LEVEL_HOME;
    s.m_bLcdWindowFromTop = 0;
    std::fill(std::begin(s.m_lcd), std::end(s.m_lcd), LCD_GLYPH_BLANK);
    s.m_nLcdCursor = 0;
    // A text message takes the screen only while screens are active and the cycle stands below 32.
    // From 32 on it is the turn of the home pages, even if messages are active.
    if (s.m_nActiveScreens > 0 && s.m_nTextScreen < FIRST_HOME_CYCLE) {
        DrawTextMessage(ctx);
        return;
    }
    const ElemState& e = ctx.m_elemState;
    const int nPage = s.m_nHomePage;
    if (nPage == 0) {
        s.m_nLcdCursor = HOME_CURSOR;
        PutText(ctx, 0, "I.");
        PutStateDigits(ctx, 2, "123456789ABC", e.m_i);
        PutText(ctx, 16, "Z.");
        // Without the Z setting the null state pointer keeps all four digits plain, whatever the Z
        // elements hold.
        const bool bZSet = ctx.m_program.m_sysSet[SYSSET_Z_SET] != 0;
        PutStateDigits(ctx, 18, "1234", bZSet ? e.m_z : nullptr);
        SetCell(ctx, 30, bZSet ? LCD_GLYPH_Z_SET : LCD_GLYPH_Z_PLAIN);
        PutText(ctx, 32, "Q.");
        PutStateDigits(ctx, 34, "12345678", e.m_q);
        PutText(ctx, 48, ctx.m_hooks.Simulating() || ctx.m_hooks.Monitoring() ? "RUN" : "STOP");
        const SimClockTime clock = ShownClock(ctx);
        // The long name fills cells 53..56, which leaves cell 57 as the gap before the hour.
        PutLcdWeekdayLongName(ctx, clock.nWeekday, 53, 54);
        PutTwoDigits(ctx, 58, clock.nHour);
        PutTwoDigits(ctx, 61, clock.nMinute);
    } else if (nPage == 1) {
        PutText(ctx, 0, "X.");
        PutStateDigits(ctx, 2, "123456789ABC", e.m_x);
        PutText(ctx, 16, "Y.");
        PutStateDigits(ctx, 18, "123456789ABC", e.m_y);
        PutText(ctx, 32, "EXE.");
        // The marks never pass their three cells, whatever count the settings or the relay give.
        const int nSet = std::clamp(ctx.m_program.m_sysSet[SYSSET_IO_NUMBER], 0, EXPANSION_MARKS);
        const int nFound = std::clamp(ctx.m_program.m_nExpansionsFound, 0, EXPANSION_MARKS);
        std::fill(s.m_lcd + 36, s.m_lcd + 36 + nSet, LCD_GLYPH_MODULE_SET);
        // Drawn second so that found modules cover the marks of the set ones. With 3 set and 1
        // found, cell 36 shows the found glyph and cells 37 and 38 the set glyph.
        std::fill(s.m_lcd + 36, s.m_lcd + 36 + nFound, LCD_GLYPH_MODULE_FOUND);
        const SimClockTime clock = ShownClock(ctx);
        char sz[32];
        // The clock's year counts from 2000, so 24 prints as 2024. The remainders hold
        // non-negative parts to ten characters, cells 52..61 of the last line.
        std::snprintf(sz, sizeof sz, "%.4d.%.2d.%.2d", (clock.nYear + 2000) % 10000, clock.nMonth % 100,
                      clock.nDay % 100);
        PutText(ctx, 52, sz);
    } else if (nPage >= 2 && nPage <= 9) {
        DrawHomeBlockPage(ctx, nPage);
    } else if (nPage >= 10 && nPage < HOME_PAGES) {
        DrawHomeAnalogPage(ctx, nPage);
    }
}

// Pages 2..9: the elements of one kind as four rows of hex digits, 01..1F or 20..3F.
void DrawHomeBlockPage(PanelContext& ctx, int nPage) {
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
    // The index has no check of its own: nPage must be 2..9, which the branch in DrawLcdHomeScreen
    // guarantees.
    const BlockStatusPage& page = PAGES[nPage - 2];
    // Element number n (from 1) is index n - 1; the rows hold the numbers from their first cell on.
    const int32_t* pStates = page.states(ctx.m_elemState);
    // Draws consecutive element numbers from nFirstNumber, one per digit. The last row ends at
    // nFirst + 31, that is 31 or 63, the sizes in the table; the range test guards the array if a
    // table entry is changed.
    auto putRow = [&](int nCell, std::string_view digits, int nFirstNumber) {
        for (size_t i = 0; i < digits.size(); ++i) {
            const int n = nFirstNumber + int(i);
            const bool bOn = n >= 1 && n <= page.nSize && pStates[n - 1] != 0;
            const LcdGlyph g = CharToGlyph(digits[i]);
            SetCell(ctx, nCell + int(i), bOn ? g - STATE_ON_SHIFT : g);
        }
    };
    // The high hex digit of the row labels: 0x20 gives '2' for the first two rows and '3' for the
    // last two.
    const char cHigh = char('0' + page.nFirst / 16);
    const char cNext = char(cHigh + 1);
    SetCell(ctx, 0, CharToGlyph(page.cLetter));
    // The braces build a string of the two characters. Parentheses would select the constructor
    // that takes a count and a fill character.
    PutText(ctx, 1, std::string{cHigh, '.'});
    // The first page skips the column of the missing element 0 and starts in cell 4, so digits
    // 1..9 stand in the same cells on both kinds of page.
    if (page.nFirst == 0)
        putRow(4, "123456789", 1);
    else
        putRow(3, "0123456789", page.nFirst);
    PutText(ctx, 17, std::string{cHigh, '.'});
    // The letters continue the count after digit 9: on a 0x20 page 'A' is element 42, or 2A in
    // hex.
    putRow(19, "ABCDEF", page.nFirst + 10);
    PutText(ctx, 33, std::string{cNext, '.'});
    putRow(35, "0123456789", page.nFirst + 16);
    PutText(ctx, 49, std::string{cNext, '.'});
    putRow(51, "ABCDEF", page.nFirst + 26);
}

// Pages 10..13: A01..A04, A05..A08, AT01..AT04 and AQ01..AQ04, one channel a line.
void DrawHomeAnalogPage(PanelContext& ctx, int nPage) {
    // A one-digit whole part gets a leading "0", so the point stands in the same column for 0..99.
    auto twoDigitWhole = [](std::string str) {
        // A point at index 1 means a single character before it: "5.25" becomes "05.25", while
        // "12.50" and a text without a point stay as they are.
        if (str.find('.') == 1)
            str.insert(0, "0");
        return str;
    };
    const bool bRunning = ctx.m_hooks.Simulating() || ctx.m_hooks.Monitoring();
    for (int k = 0; k < 4; ++k) {
        const int nLine = Cell(k, 0);
        char szLabel[8];
        if (nPage == 10 || nPage == 11) {
            // Channels count from 0 and labels from 1, so page 11 covers channels 4..7 as
            // A05..A08.
            const int nChannel = nPage == 10 ? k : 4 + k;
            std::snprintf(szLabel, sizeof szLabel, "A%.2d=", nChannel + 1);
            PutText(ctx, nLine + 1, szLabel);
            // Only page 11 follows the scaling switch. A reading of 2.5 then shows as 10 with the
            // unit mA, and as 2.5 V when the switch is off.
            const bool bScaled = nPage == 11 && ctx.m_state.m_bHomeAnalogScaled;
            const float fValue = ctx.m_hooks.AnalogIn(nChannel) * (bScaled ? 4.0f : 1.0f);
            PutText(ctx, nLine + 5, twoDigitWhole(FormatFixed(fValue, 1, 2)).substr(0, 5));
            PutText(ctx, nLine + 10, bScaled ? "mA" : "V");
        } else if (nPage == 12) {
            std::snprintf(szLabel, sizeof szLabel, "AT%.2d=", k + 1);
            PutText(ctx, nLine + 1, szLabel);
            // Right-aligned on column 12; a text too long for the line loses its first characters.
            std::string str = FormatFixed(ctx.m_hooks.AnalogOut(k), 4, 1);
            // Keeps the start column below from going negative, which would write into the line
            // above. Up to 7 characters leave the label whole; longer ones begin to cover it from
            // its "=" leftwards.
            if (str.size() > 13)
                str.erase(0, str.size() - 13);
            PutText(ctx, nLine + 13 - int(str.size()), str);
            SetCell(ctx, nLine + 13, LCD_GLYPH_DEGREE);
            PutText(ctx, nLine + 14, "C");
        } else {
            std::snprintf(szLabel, sizeof szLabel, "AQ%.2d=", k + 1);
            PutText(ctx, nLine + 1, szLabel);
            const bool bCurrent = IsCurrentChannel(AqMode(ctx.m_program.m_runState, k));
            PutText(ctx, nLine + 11, bCurrent ? "mA" : "V");
            // While running or monitored the live output value is shown; when stopped, the value
            // comes from the AQ block's stored record instead.
            if (bRunning) {
                const double v = ctx.m_program.m_runState.m_fAqValue[k];
                // The current value is cut to hundredths before it is multiplied by 4: 1.239
                // becomes 123, then 4.92 mA.
                const std::string str =
                    bCurrent ? FormatFixed(int(v * 100) * 0.04, 1, 2) : FormatFixed(v, 1, 2);
                PutText(ctx, nLine + 6, twoDigitWhole(str).substr(0, 5));
                continue;
            }
            const uint8_t* pRecord = ctx.m_program.m_blockTables.Record(BlockTable::AQ, k + 1);
            // With no record for this output the line keeps its label and unit, and the value
            // cells stay blank.
            if (!pRecord)
                continue;
            std::string str = FormatParamRef(pRecord + 1, 6, 2);
            if (str.size() > 4)
                str.erase(0, str.size() - 4);
            // A nonzero first byte marks a value that is not a plain constant; its text is shown
            // as formatted, without scaling or a decimal point.
            if (pRecord[1] != 0) {
                PutText(ctx, nLine + 6, str);
                continue;
            }
            // A constant in hundredths: a current channel stores a quarter of the milliamperes.
            if (bCurrent) {
                char sz[16];
                // For example "0250" becomes 1000 and then shows as 10.00 mA. The remainder keeps
                // a non-negative result to four digits.
                std::snprintf(sz, sizeof sz, "%.4d", std::atoi(str.c_str()) * 4 % 10000);
                str = sz;
            }
            // Pads short text on the right, because substr(2, 2) throws when the string has fewer
            // than two characters. "0525" is then split into 05.25.
            str.resize(4, ' ');
            PutText(ctx, nLine + 6, str.substr(0, 2));
            PutText(ctx, nLine + 8, ".");
            PutText(ctx, nLine + 9, str.substr(2, 2));
        }
    }
}

// Draws the page from the clock, or from the values being typed. Unlike the home screen it leaves
// level and cursor as they are, so it can be redrawn during entry.
void DrawLcdRtcSetPage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    std::fill(s.m_lcd, s.m_lcd + RTC_PAGE_CELLS, LCD_GLYPH_BLANK);
    PutText(ctx, 0, "RTC SET");
    if (ctx.m_hooks.Online()) {
        // The first and third characters of "3.1".
        const std::string strFirmware = ctx.m_hooks.FirmwareText() + "   ";
        PutText(ctx, 8, std::string{'V', strFirmware[0], '.', strFirmware[2]});
    } else {
        PutText(ctx, 8, "Vx.x");
    }
    int nYear, nMonth, nDay, nWeekday, nHour, nMinute;
    // Typed values replace the clock only while online; an offline panel keeps showing the PC
    // clock even during entry.
    if (ctx.m_hooks.Online() && EnteringValues(s)) {
        // The date starts in cell 18, so cells 20 and 21 hold the last two year digits: 2 and 4
        // give 2024. The century is fixed at 20.
        nYear = 2000 + 10 * s.m_lcdCellValue[20] + s.m_lcdCellValue[21];
        nWeekday = s.m_rtcEdit[0];
        nHour = s.m_rtcEdit[1];
        nMinute = s.m_rtcEdit[2];
        nMonth = s.m_rtcEdit[3];
        nDay = s.m_rtcEdit[4];
    } else {
        const SimClockTime clock = ShownClock(ctx);
        nYear = clock.nYear + 2000;
        nMonth = clock.nMonth;
        nDay = clock.nDay;
        nWeekday = clock.nWeekday;
        nHour = clock.nHour;
        nMinute = clock.nMinute;
    }
    char sz[32];
    // The remainders hold each non-negative part to its width, so a value out of range cannot push
    // the date over the cells behind it.
    std::snprintf(sz, sizeof sz, "%.4d.%.2d.%.2d", nYear % 10000, nMonth % 100, nDay % 100);
    PutText(ctx, 18, sz);
    PutLcdWeekdayLongName(ctx, nWeekday, 34, 35);
    PutTwoDigits(ctx, 39, nHour % 100);
    PutTwoDigits(ctx, 42, nMinute % 100);
}

// Draws the fixed labels first, then the rule name, then the dates. Each early return therefore
// leaves a page with labels but without the parts that do not apply.
void DrawLcdSummerTimePage(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    std::fill(s.m_lcd, s.m_lcd + RTC_PAGE_CELLS, LCD_GLYPH_BLANK);
    PutText(ctx, 0, "SUM/WIN SET");
    PutText(ctx, 28, "H:");
    PutText(ctx, 32, "SUM");
    PutText(ctx, 39, "M:");
    PutText(ctx, 44, "D:");
    PutText(ctx, 48, "WINTER");
    PutText(ctx, 55, "M:");
    PutText(ctx, 60, "D:");
    const bool bEntering = EnteringValues(s);
    const SummerTimeSettings summer = ctx.m_hooks.SummerTime();
    // During entry the rule comes from the value typed in cell 16, otherwise from the stored
    // settings.
    const int nRule = bEntering ? s.m_lcdCellValue[16] : summer.nMode;
    static constexpr const char* RULE_NAMES[] = {"NO", "EUROPE", "USA", "OTHER"};
    if (nRule < 0 || nRule > 3)
        return;
    PutText(ctx, 16, RULE_NAMES[nRule]);
    const int* pDates = summer.Dates(nRule);
    // A rule without dates shows only its name and the labels.
    if (!pDates)
        return;
    // The cells of the values in the order the rule keeps them: summer month and week, switch hour,
    // winter month and week.
    static constexpr int VALUE_CELLS[5] = {41, 46, 30, 57, 62};
    for (int i = 0; i < 5; ++i) {
        const int c = VALUE_CELLS[i];
        // During entry each digit has a value of its own per cell, and the remainder keeps it to
        // one digit. pDates then decides only whether values are shown at all.
        if (bEntering) {
            SetCell(ctx, c, CharToGlyph(char('0' + s.m_lcdCellValue[c] % 10)));
            SetCell(ctx, c + 1, CharToGlyph(char('0' + s.m_lcdCellValue[c + 1] % 10)));
        } else {
            // The sign of a stored value is dropped for display: -1 shows as 01.
            PutTwoDigits(ctx, c, std::abs(pDates[i]) % 100);
        }
    }
}

// Writes the two glyphs to cells a and b, which need not be neighbours. An invalid weekday or
// language leaves both cells untouched.
void PutLcdWeekdayName(PanelContext& ctx, int nWeekday, int a, int b) {
    const int nLanguage = ctx.m_program.m_nLcdLanguage;
    if (nWeekday < 0 || nWeekday > 6 || nLanguage < 1 || nLanguage > LCD_LANGUAGES)
        return;
    // Parsing comes before indexing because a code such as "{705}" is several characters but a
    // single cell.
    const std::vector<LcdGlyph> glyphs = ParseLcdText(WEEKDAY_NAMES[nLanguage - 1][nWeekday]);
    SetCell(ctx, a, glyphs.size() > 0 ? glyphs[0] : LCD_GLYPH_BLANK);
    SetCell(ctx, b, glyphs.size() > 1 ? glyphs[1] : LCD_GLYPH_BLANK);
}

// Cell a takes the first character and b to b + 2 the other three. When the short name is used
// only a and b are written, so the caller must have blanked the rest, as the home and RTC SET
// pages do.
void PutLcdWeekdayLongName(PanelContext& ctx, int nWeekday, int a, int b) {
    const int nLanguage = ctx.m_program.m_nLcdLanguage;
    if (nWeekday < 0 || nWeekday > 6 || nLanguage < 1 || nLanguage > LCD_LANGUAGES)
        return;
    const bool bEnglishForms = nLanguage == LANGUAGE_ENGLISH || nLanguage == LANGUAGE_CHINESE;
    // Languages 2..6 use the long form "Sat." for Saturday alone; 8 to 10 use their two-letter
    // names throughout.
    const bool bLongSaturday = nLanguage >= 2 && nLanguage <= 6 && nWeekday == SATURDAY;
    if (!bEnglishForms && !bLongSaturday) {
        PutLcdWeekdayName(ctx, nWeekday, a, b);
        return;
    }
    const std::string_view name = WEEKDAY_LONG_NAMES[nWeekday];
    SetCell(ctx, a, CharToGlyph(name[0]));
    for (int i = 1; i < 4; ++i)
        SetCell(ctx, b + i - 1, CharToGlyph(name[size_t(i)]));
}

// Reads the weekday back from the glyphs on the display, not from a stored number. An invalid
// language or cell gives 0, which a caller cannot tell from Sunday.
int LcdWeekdayFromGlyphs(PanelContext& ctx, int a, int b) {
    const int nLanguage = ctx.m_program.m_nLcdLanguage;
    if (nLanguage < 1 || nLanguage > LCD_LANGUAGES || a < 0 || a >= LCD_CELLS || b < 0 || b >= LCD_CELLS)
        return 0;
    const LcdGlyph first = ctx.m_state.m_lcd[a], second = ctx.m_state.m_lcd[b];
    const LanguageRules& rules = WEEKDAY_RULES[nLanguage - 1];
    for (size_t i = 0; i < rules.nRules; ++i) {
        const WeekdayRule& rule = rules.pRules[i];
        // The second cell is compared only if the rule names one; without that test an empty text
        // would match blank cells alone.
        if (FirstGlyph(rule.pszFirst) != first || (*rule.pszSecond && FirstGlyph(rule.pszSecond) != second))
            continue;
        // An English or Chinese Saturday is written back in its own form.
        if (rule.nWeekday == SATURDAY && rules.pRules == ENGLISH_RULES)
            ctx.m_state.m_lcd[b] = CharToGlyph('A');
        return rule.nWeekday;
    }
    return 0;
}

}  // namespace panel
