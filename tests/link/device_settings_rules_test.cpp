// The clock corrections, the weekday, the summer-time combos, the data-register constants when the
// number mode changes, and the LCD language the frames carry.
#include "link/device_settings_rules.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

struct ClockCase {
    const char* pszSentence;
    // The initialisers run day, minute, hour, month, year, so {29, 0, 0, 2, 23, 0} is midnight on
    // 29 February 2023.
    ClockFields before;
    ClockEdit edited;
    int nDay, nMinute, nHour, nMonth;
};

// The edited field decides how a bad day is repaired: a day typed by hand falls back to 1, while a
// day made impossible by a new month or year moves to that month's last day, so 31 in April gives
// 1 or 30.
TEST(ClockCorrection, FieldsComeBackInRange) {
    const ClockCase cases[] = {
        {"an hour of 24 becomes 0", {1, 0, 24, 1, 10, 0}, ClockEdit::Hour, 1, 0, 0, 1},
        {"a minute of 60 becomes 0", {1, 60, 5, 1, 10, 0}, ClockEdit::Minute, 1, 0, 5, 1},
        {"a month of 13 becomes 1", {5, 0, 0, 13, 10, 0}, ClockEdit::Month, 5, 0, 0, 1},
        {"a month of 0 becomes 1", {5, 0, 0, 0, 10, 0}, ClockEdit::Month, 5, 0, 0, 1},
        {"day 31 typed in April becomes 1", {31, 0, 0, 4, 10, 0}, ClockEdit::Day, 1, 0, 0, 4},
        {"day 31 kept when the month turns to April becomes 30",
         {31, 0, 0, 4, 10, 0},
         ClockEdit::Month,
         30,
         0,
         0,
         4},
        {"29 February typed in 23 becomes 1", {29, 0, 0, 2, 23, 0}, ClockEdit::Day, 1, 0, 0, 2},
        {"29 February typed in 24 stays", {29, 0, 0, 2, 24, 0}, ClockEdit::Day, 29, 0, 0, 2},
        {"29 February typed in 0 stays", {29, 0, 0, 2, 0, 0}, ClockEdit::Day, 29, 0, 0, 2},
        {"29 February when the year turns to 23 becomes 28",
         {29, 0, 0, 2, 23, 0},
         ClockEdit::Year,
         28,
         0,
         0,
         2},
        {"day 0 becomes 1", {0, 0, 0, 7, 10, 0}, ClockEdit::Day, 1, 0, 0, 7},
    };
    for (const ClockCase& c : cases) {
        ClockFields f = c.before;
        CorrectClockFields(f, c.edited);
        EXPECT_EQ(f.nDay, c.nDay) << c.pszSentence;
        EXPECT_EQ(f.nMinute, c.nMinute) << c.pszSentence;
        EXPECT_EQ(f.nHour, c.nHour) << c.pszSentence;
        EXPECT_EQ(f.nMonth, c.nMonth) << c.pszSentence;
        // An hour or minute edit leaves the date alone, so the weekday is checked just for the
        // date edits. It is worked out from the corrected date, not from the one typed.
        if (c.edited != ClockEdit::Hour && c.edited != ClockEdit::Minute) {
            EXPECT_EQ(f.nWeekday, DayOfWeek(f.nYear, f.nMonth, f.nDay)) << c.pszSentence;
        }
    }
}

TEST(DayOfWeek, MatchesTheCalendarOnEveryDayOf2000To2099) {
    using namespace std::chrono;
    // The end date is excluded, so the loop covers 36,525 days, 25 of them leap days.
    for (sys_days day = sys_days(year(2000) / 1 / 1); day < sys_days(year(2100) / 1 / 1); day += days(1)) {
        const year_month_day ymd(day);
        const int nYear = int(ymd.year()) - 2000;
        // Sunday is 0 in both numberings. ASSERT stops at the first wrong day, since one slip in
        // the formula would otherwise report thousands.
        ASSERT_EQ(DayOfWeek(nYear, int(unsigned(ymd.month())), int(unsigned(ymd.day()))),
                  int(weekday(day).c_encoding()))
            << int(ymd.year()) << "-" << unsigned(ymd.month()) << "-" << unsigned(ymd.day());
    }
    // Two dates with fixed answers, independent of the loop: 19 May 2010 was a Wednesday and 1
    // January 2024 a Monday.
    EXPECT_EQ(DayOfWeek(10, 5, 19), 3);
    EXPECT_EQ(DayOfWeek(24, 1, 1), 1);
}

TEST(SummerRule, PresetOneOpensOneBelowTheMonthsAndIsChosenAsItsOwnIndexes) {
    const int preset1[5] = {2, 0, 1, 9, 0};
    const int preset2[5] = {3, 2, 2, 11, 1};
    const int rule[5] = {4, 1, 3, 10, 2};
    EXPECT_EQ(SummerRuleOnOpening(1, preset1, preset2, rule), (SummerRuleIndexes{1, 0, 1, 8, 0}));
    EXPECT_EQ(SummerRuleOnChoice(1), (SummerRuleIndexes{2, 0, 1, 9, 0}));
    EXPECT_EQ(SummerRuleOnChoice(2), (SummerRuleIndexes{2, 2, 2, 10, 1}));
    // The stored first, third and fourth values count from 1 and the combos from 0, so {4, 1, 3,
    // 10, 2} opens as {3, 1, 2, 9, 2}; the second and fifth values are already indexes.
    EXPECT_EQ(SummerRuleOnOpening(3, preset1, preset2, rule), (SummerRuleIndexes{3, 1, 2, 9, 2}));
    EXPECT_EQ(SummerRuleOnOpening(0, preset1, preset2, rule), (SummerRuleIndexes{0, 0, 0, 0, 0}));
    int stored[5] = {};
    // Storing must undo the opening exactly, adding back the 1 to the same three values, or a rule
    // would shift each time the dialog is confirmed.
    StoreSummerRule(SummerRuleOnOpening(3, preset1, preset2, rule), stored);
    EXPECT_EQ(std::vector<int>(stored, stored + 5), std::vector<int>(rule, rule + 5));
}

TEST(SummerRule, ValuesOutsideTheListsSelectNothing) {
    const int preset[5] = {2, 0, 1, 9, 0};
    const int bad[5] = {0, 9, 99, 13, -1};
    EXPECT_EQ(SummerRuleOnOpening(3, preset, preset, bad), (SummerRuleIndexes{-1, -1, -1, -1, -1}));
    // The kind 7 is itself outside the list, so nothing is selected although the values passed
    // with it are valid.
    EXPECT_EQ(SummerRuleOnOpening(7, preset, preset, preset), (SummerRuleIndexes{-1, -1, -1, -1, -1}));
    // Confirming with those combos still empty keeps the values read, so OK loses nothing.
    int stored[5] = {0, 9, 99, 13, -1};
    // An index of -1 must be skipped, not converted: adding 1 to the third would overwrite 99 with
    // 0. That is why stored starts with the bad values and not with zeros.
    StoreSummerRule(SummerRuleOnOpening(3, preset, preset, bad), stored);
    EXPECT_EQ(std::vector<int>(stored, stored + 5), std::vector<int>(bad, bad + 5));
}

struct DrCase {
    const char* pszSentence;
    bool bSigned;
    // The low digit of the first byte and the two bytes after it are five decimal digits, so 0x04
    // 0x00 0x00 is 40000. In the high digit, 1 marks a negative constant and 8 a reference.
    uint8_t source[3];
    uint8_t after[3];
};

TEST(DataRegisterMode, ConstantsFollowTheNumberMode) {
    const DrCase cases[] = {
        {"going signed, 40000 becomes 32767", true, {0x04, 0x00, 0x00}, {0x03, 0x27, 0x67}},
        {"going signed, 30000 stays", true, {0x03, 0x00, 0x00}, {0x03, 0x00, 0x00}},
        {"going signed, -5 stays (its sign is no digit)", true, {0x10, 0x00, 0x05}, {0x10, 0x00, 0x05}},
        {"going signed, a reference stays", true, {0x80, 0x12, 0x00}, {0x80, 0x12, 0x00}},
        {"going unsigned, -5 becomes 0", false, {0x10, 0x00, 0x05}, {0x00, 0x00, 0x00}},
        {"going unsigned, 40000 stays", false, {0x04, 0x00, 0x00}, {0x04, 0x00, 0x00}},
    };
    for (const DrCase& c : cases) {
        // The constant sits in bytes 1 to 3, after the leading 0x81; bytes without an initialiser
        // are zero.
        uint8_t records[20] = {0x81, c.source[0], c.source[1], c.source[2]};
        records[10] = 0x82;
        AdjustDataRegisterConstants(records, c.bSigned);
        EXPECT_EQ(records[1], c.after[0]) << c.pszSentence;
        EXPECT_EQ(records[2], c.after[1]) << c.pszSentence;
        EXPECT_EQ(records[3], c.after[2]) << c.pszSentence;
        // The adjustment must leave this later byte as it was.
        EXPECT_EQ(records[10], 0x82) << c.pszSentence;
    }
}

struct LanguageCase {
    const char* pszSentence;
    int nChoice, nExtChoice;
    double fFirmware;
    bool bYor;
    int nSw;
    bool bExt;
    int nExt;
};

// Choices count from 0 and languages from 1, so choice 7 is language 8; choice 8 takes its
// language from the second list. The value 3.0999999 must count as 3.1: a plain comparison with
// 3.1 would drop the extended frame.
TEST(LcdLanguage, LanguageEightAndTheExtendedOnesByFirmwareAndBrand) {
    const LanguageCase cases[] = {
        {"choice 8 with index 1 at 3.0 sends 0 and no SW U", 8, 1, 3.0, false, 0, false, 0},
        {"choice 8 with index 1 at 3.1 sends 10 in both", 8, 1, 3.0999999, false, 10, true, 10},
        {"language 8 at 3.1 goes to a YOR relay", 7, -1, 3.0999999, true, 8, true, 8},
        {"language 8 at 3.1 goes as 0 to another relay", 7, -1, 3.0999999, false, 0, true, 0},
        {"language 8 at 3.2 goes to every relay", 7, -1, 3.2, false, 8, true, 8},
        {"language 8 at 3.0 goes to a YOR relay in SW only", 7, -1, 3.0, true, 8, false, 8},
        {"language 1 goes as it is", 0, -1, 2.6, false, 1, false, 1},
    };
    for (const LanguageCase& c : cases) {
        const LcdLanguageFrames sent = LcdLanguageSent(c.nChoice, c.nExtChoice, c.fFirmware, c.bYor);
        EXPECT_EQ(sent.nSwLanguage, c.nSw) << c.pszSentence;
        EXPECT_EQ(sent.bSendExt, c.bExt) << c.pszSentence;
        // Without an extended frame its language has no meaning, so the 0 or 8 in those rows is
        // not checked.
        if (c.bExt) {
            EXPECT_EQ(sent.nExtLanguage, c.nExt) << c.pszSentence;
        }
    }
    EXPECT_EQ(LcdLanguageOfChoice(8, 1), 10);
    EXPECT_EQ(LcdChoiceOfLanguage(10), 8);
    EXPECT_EQ(LcdChoiceOfLanguage(8), 7);
    // This call takes the language number itself, not a combo choice. Language 8 becomes 0 at 3.1
    // unless the brand is YOR.
    EXPECT_EQ(SystemSetLanguageSent(8, 3.0999999, false), 0);
    EXPECT_EQ(SystemSetLanguageSent(8, 3.0999999, true), 8);
    EXPECT_EQ(SystemSetLanguageSent(8, 3.2, false), 8);
}

}  // namespace
