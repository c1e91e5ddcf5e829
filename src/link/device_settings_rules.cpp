// Device link: the rules of the clock, system settings and LCD language dialogs.
// Window-free, so the tests run them without a display.
#include "link/device_settings_rules.h"

#include "link/firmware_version.h"
#include "model/rtc_page_model.h"
#include "model/shared_codes.h"

namespace {

// Days before month m + 1 in a common year.
constexpr int CUMULATIVE_DAYS[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

bool ValidMonth(int nMonth) {
    return nMonth >= 1 && nMonth <= 12;
}

// Brings the day within its month before working out the weekday, so the two agree. With an
// invalid month the day is left alone.
void UpdateWeekday(ClockFields& f) {
    if (ValidMonth(f.nMonth)) {
        // April gives 120 - 90 = 30, so day 31 becomes 30. February is handled apart because the
        // table holds a common year.
        const int nDays = CUMULATIVE_DAYS[f.nMonth] - CUMULATIVE_DAYS[f.nMonth - 1];
        if (f.nMonth != 2) {
            if (f.nDay > nDays)
                f.nDay = 30;
        } else if (!IsLeapYear(f.nYear)) {
            if (f.nDay >= 29)
                f.nDay = 28;
        } else if (f.nDay > 29) {
            f.nDay = 29;
        }
    }
    f.nWeekday = DayOfWeek(f.nYear, f.nMonth, f.nDay);
}

// -1 stands for no selection, so a value beyond the combo's items selects nothing instead of a
// wrong item.
int IndexIn(int nValue, int nCombo) {
    return nValue >= 0 && nValue < SUMMER_RULE_ITEMS[size_t(nCombo)] ? nValue : -1;
}

// A 1-based month or the third value of a mode-3 rule is one above its index.
SummerRuleIndexes IndexesOf(const int (&values)[5], bool bThirdOneBased) {
    // With the flag set, the values 3, 0, 2, 10, 1 become the indexes 2, 0, 1, 9, 1, provided each
    // combo has that many items.
    return {IndexIn(values[0] - 1, 0), IndexIn(values[1], 1),
            IndexIn(values[2] - (bThirdOneBased ? 1 : 0), 2), IndexIn(values[3] - 1, 3),
            IndexIn(values[4], 4)};
}

}  // namespace

// Adds up day offsets modulo 7, where a common year shifts the weekday by one and f counts the
// leap days of earlier years, year 0 included. Two-digit years count from 2000: year 24, month 3,
// day 15 gives f = 6, c = 6 + 59 + 3 + 20 + 1 = 89, and (89 + 14) % 7 = 5, a Friday.
int DayOfWeek(int nYear, int nMonth, int nDay) {
    const int k = nYear > 0 ? nYear - 1 : -nYear;
    const int s = nYear > 0 ? 1 : 0;
    const int f = s + k / 400 - k / 100 + k / 4;
    const int nBefore = ValidMonth(nMonth) ? CUMULATIVE_DAYS[nMonth - 1] : 0;
    int c = f % 7 + nBefore + nYear % 7 + 20;
    if (nMonth > 2 && IsLeapYear(nYear))
        ++c;
    const int w = (c + nDay - 1) % 7;
    // The remainder of a negative number is negative in C++, so it is lifted back into 0..6.
    return w < 0 ? w + 7 : w;
}

// Only the edited field is tested against its own range. Hour and minute return early because the
// weekday does not depend on them; the date fields go on to UpdateWeekday, which may also lower
// the day.
void CorrectClockFields(ClockFields& f, ClockEdit edited) {
    switch (edited) {
        case ClockEdit::Hour:
            if (f.nHour > 23)
                f.nHour = 0;
            return;
        case ClockEdit::Minute:
            if (f.nMinute >= 60)
                f.nMinute = 0;
            return;
        case ClockEdit::Month:
            if (f.nMonth > 12 || f.nMonth == 0)
                f.nMonth = 1;
            break;
        case ClockEdit::Day:
            // A day too large for its month starts again at 1, while a month change that makes the
            // day too large lowers it to fit. Entering 31 in April gives 1, but moving from day 31
            // to April gives 30.
            if (f.nDay > RtcMonthDays(f.nMonth, f.nYear) || f.nDay == 0)
                f.nDay = 1;
            break;
        case ClockEdit::Year:
            break;
    }
    UpdateWeekday(f);
}

// The presets hold their third value from 0 and the user's rule holds it from 1, hence the
// differing flag. An unknown mode selects nothing in any combo.
SummerRuleIndexes SummerRuleOnOpening(int nMode, const int (&preset1)[5], const int (&preset2)[5],
                                      const int (&rule)[5]) {
    switch (nMode) {
        case 0:
            return {0, 0, 0, 0, 0};
        case 1:
            return IndexesOf(preset1, false);
        case 2:
            return IndexesOf(preset2, false);
        case 3:
            return IndexesOf(rule, true);
        default:
            return {-1, -1, -1, -1, -1};
    }
}

// These are combo indexes, not rule values: StoreSummerRule turns those of mode 1 into 3, 0, 2,
// 10, 0.
SummerRuleIndexes SummerRuleOnChoice(int nMode) {
    switch (nMode) {
        case 1:
            return {2, 0, 1, 9, 0};
        case 2:
            return {2, 2, 2, 10, 1};
        default:
            return {0, 0, 0, 0, 0};
    }
}

// Reverses IndexesOf for a rule whose third value counts from 1, so ONE_BASED must match the
// subtractions made there.
void StoreSummerRule(const SummerRuleIndexes& indexes, int (&rule)[5]) {
    // Months and the third value are one above their index; a combo that selects nothing keeps its value.
    constexpr int ONE_BASED[5] = {1, 0, 1, 1, 0};
    for (size_t n = 0; n < indexes.size(); ++n)
        if (indexes[n] >= 0)
            rule[n] = indexes[n] + ONE_BASED[n];
}

// Walks ten-byte records and ignores an incomplete one at the end. Bytes 1 to 3 hold the constant
// as a sign nibble and five decimal digits. Returns true when at least one record was altered.
bool AdjustDataRegisterConstants(std::span<uint8_t> records, bool bSigned) {
    bool bChanged = false;
    for (size_t n = 0; n + 10 <= records.size(); n += 10) {
        uint8_t* source = &records[n + 1];
        const int nSign = source[0] >> 4;
        if (!bSigned) {
            // Sign nibble 1 marks a negative constant, which unsigned registers cannot hold, so it
            // becomes zero.
            if (nSign == 1 && (source[0] | source[1] | source[2]) != 0) {
                source[0] = source[1] = source[2] = 0;
                bChanged = true;
            }
            continue;
        }
        // Only a positive constant can lie beyond the signed range; the sign nibble is no digit.
        if (nSign != 0)
            continue;
        // The bytes 04 00 00 give 40000, which is over the limit and is replaced by the digits of
        // 32767.
        const int nValue = (source[0] & 0x0F) * 10000 + BcdToInt(source[1]) * 100 + BcdToInt(source[2]);
        if (nValue > 32767) {
            source[0] = 0x03;
            source[1] = 0x27;
            source[2] = 0x67;
            bChanged = true;
        }
    }
    return bChanged;
}

int SystemSetLanguageSent(int nLanguage, double fFirmware, bool bYorBrand) {
    return nLanguage == 8 && FirmwareBelow(fFirmware, 3.2) && !bYorBrand ? 0 : nLanguage;
}

// Choice 8 stands for the combo, whose first entry is language 9.
constexpr int LCD_COMBO_CHOICE = 8;
constexpr int LCD_FIRST_COMBO_LANGUAGE = 9;

// Choices 0 to 7 are languages 1 to 8; choice 8 with combo entry 2 is language 11.
int LcdLanguageOfChoice(int nChoice, int nExtChoice) {
    return nChoice == LCD_COMBO_CHOICE ? nExtChoice + LCD_FIRST_COMBO_LANGUAGE : nChoice + 1;
}

// All languages from 9 up fold into choice 8, and LcdExtChoiceOfLanguage tells them apart.
// Language 0 gives -1, no choice.
int LcdChoiceOfLanguage(int nLanguage) {
    const int nChoice = nLanguage - 1;
    return nChoice > LCD_COMBO_CHOICE ? LCD_COMBO_CHOICE : nChoice;
}

int LcdExtChoiceOfLanguage(int nLanguage, int nStoredExt) {
    return nLanguage >= LCD_FIRST_COMBO_LANGUAGE ? nLanguage - LCD_FIRST_COMBO_LANGUAGE : nStoredExt;
}

LcdLanguageFrames LcdLanguageSent(int nChoice, int nExtChoice, double fFirmware, bool bYorBrand) {
    int nSent = LcdLanguageOfChoice(nChoice, nExtChoice);
    // The limit just under 3.1 keeps firmware 3.1 on the newer side even when its float value
    // falls slightly short.
    if (FirmwareBelow(fFirmware, 3.099) && nChoice == 8)
        nSent = 0;
    // Choice 7 is language 8, which a YOR relay takes at any firmware version.
    if (nChoice == 7 && FirmwareBelow(fFirmware, 3.199) && !bYorBrand)
        nSent = 0;
    return {nSent, FirmwareAbove(fFirmware, 3.099), SystemSetLanguageSent(nSent, fFirmware, bYorBrand)};
}

namespace {

// Any cell of the device sub-page writes "SWM".
constexpr int ANY_CELL = -1;

struct SetPageWriteRow {
    int nSubPage;
    int nCursorCell;
    SetPageWriteRule rule;
};

// SYSSET_COUNT in a row means that the write concerns no single system setting.
constexpr SetPageWriteRow SET_PAGE_WRITES[] = {
    {1, 13, {SetPageWrite::Station, SYSSET_COUNT}},
    {1, 14, {SetPageWrite::Station, SYSSET_COUNT}},
    {1, 30, {SetPageWrite::System, SYSSET_REMOTE_IO}},
    {1, 46, {SetPageWrite::System, SYSSET_BACKLIGHT}},
    {1, 62, {SetPageWrite::System, SYSSET_M_KEEP}},
    {2, 14, {SetPageWrite::XNumber, SYSSET_IO_NUMBER}},
    {2, 30, {SetPageWrite::XFlags, SYSSET_IO_ALARM}},
    {2, 46, {SetPageWrite::System, SYSSET_C_KEEP}},
    {2, 62, {SetPageWrite::XFlags, SYSSET_Z_SET}},
    {SET_SUBPAGE_DEVICE, ANY_CELL, {SetPageWrite::DeviceM, SYSSET_COUNT}},
};

}  // namespace

// Sub-pages other than 1 and 2 count as the device page, whose row accepts any cell. None is
// therefore returned only for an unlisted cell of page 1 or 2.
SetPageWriteRule SetPageWriteFor(int nSubPage, int nCursorCell) {
    const int nPage = nSubPage == 1 || nSubPage == 2 ? nSubPage : SET_SUBPAGE_DEVICE;
    for (const SetPageWriteRow& row : SET_PAGE_WRITES)
        if (row.nSubPage == nPage && (row.nCursorCell == nCursorCell || row.nCursorCell == ANY_CELL))
            return row.rule;
    return {SetPageWrite::None, SYSSET_COUNT};
}
