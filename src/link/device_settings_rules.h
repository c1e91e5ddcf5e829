// Device link: the rules of the clock, system settings and LCD language dialogs, kept apart from their
// windows: the clock fields' corrections, the weekday, the summer-time combos, the data-register
// constants when the number mode changes, and the LCD language each frame sends. Window-free.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/program_data.h"
#include "model/rtc_page_model.h"

// The weekday (0 Sunday .. 6 Saturday) of day nDay of month nMonth of the two-digit year nYear; a
// month outside 1..12 counts as January.
int DayOfWeek(int nYear, int nMonth, int nDay);

// The date and time fields of the clock dialog as its edits hold them.
struct ClockFields {
    int nDay = 1;
    int nMinute = 0;
    int nHour = 0;
    int nMonth = 1;
    int nYear = 0;
    int nWeekday = 6;
};

// The edit whose text changed.
enum class ClockEdit { Day, Minute, Hour, Month, Year };

// Corrects the fields after a change of one edit: an hour above 23 or a minute of 60 or more becomes 0,
// a month above 12 or 0 becomes 1, a day beyond its month (or 0) becomes 1; a date edit then brings
// the day into the month (30 for a short month, 28 or 29 for February) and sets the weekday.
void CorrectClockFields(ClockFields& fields, ClockEdit edited);

// The five summer-time rule combos in order: start month, start week, third value, end month, end
// week; -1 selects nothing.
using SummerRuleIndexes = std::array<int, 5>;
// The entries of each rule combo.
inline constexpr SummerRuleIndexes SUMMER_RULE_ITEMS = {12, 5, 24, 12, 5};

// The combo indexes shown on opening in nMode (0..3) from the presets and the user's rule; a value
// that lies outside its combo, or a mode outside 0..3, selects nothing there.
SummerRuleIndexes SummerRuleOnOpening(int nMode, const int (&preset1)[5], const int (&preset2)[5],
                                      const int (&rule)[5]);
// The combo indexes set when the user chooses nMode; the presets themselves are never read.
SummerRuleIndexes SummerRuleOnChoice(int nMode);
// The user's rule the mode-3 combos store (months and the third value one above their index); a combo
// that selects nothing (-1) leaves its value as it was.
void StoreSummerRule(const SummerRuleIndexes& indexes, int (&rule)[5]);

// True when the rule combos may be changed: mode 3 and no monitoring.
constexpr bool SummerRuleEditable(int nMode, bool bMonitoring) {
    return nMode == 3 && !bMonitoring;
}

// Brings the constants of the data-register records (bytes 1-3 of each, a sign nibble, then five
// digits) into the number mode bSigned: going unsigned clears every negative constant to 0, going
// signed turns every positive constant above 32767 into 32767. References stay. records holds whole
// 10-byte records. Returns true when a byte changed.
bool AdjustDataRegisterConstants(std::span<uint8_t> records, bool bSigned);

// The LCD language the system settings' "SW" sends: language 8 goes as 0 to a relay below firmware
// 3.2 that is not of the YOR brand.
int SystemSetLanguageSent(int nLanguage, double fFirmware, bool bYorBrand);

// The LCD language dialog's choice 0..8 and combo index as the language 1..10 stored.
int LcdLanguageOfChoice(int nChoice, int nExtChoice);
// The choice (0..8) shown for a stored language; language 9 and later share choice 8.
int LcdChoiceOfLanguage(int nLanguage);
// The combo index shown for a stored language: a language of the combo (9 and later) shows its own
// entry, whatever index was stored beside it; a language of the first eight keeps nStoredExt.
int LcdExtChoiceOfLanguage(int nLanguage, int nStoredExt);

// What the LCD language dialog sends online: the language in "SW", whether "SW" "U" follows, and the
// first value of "SW" "U".
struct LcdLanguageFrames {
    int nSwLanguage;
    bool bSendExt;
    int nExtLanguage;
};
LcdLanguageFrames LcdLanguageSent(int nChoice, int nExtChoice, double fFirmware, bool bYorBrand);

// The one write the SET page's OK sends to a connected relay, picked by the sub-page and the cell the
// cursor stood on (the value that was edited).
enum class SetPageWrite {
    None,     // a cell that holds no setting: nothing is sent
    Station,  // "IW" with the document's station
    System,   // "SW" with one of its four setting digits replaced
    XNumber,  // "XW" with the program's I/O number and the flag digit
    XFlags,   // "XW" with the relay's own I/O number and the flag digit
    DeviceM,  // "SWM" with the six device settings
};

struct SetPageWriteRule {
    SetPageWrite write;
    // For System: the m_sysSet entry that goes in place of the relay's digit; its place among s1..s4
    // is the one SYSTEM_FRAME_SETTINGS gives it.
    SysSetIndex nSetting;
};

// The sub-page of the device settings; any sub-page but 1 and 2 counts as it, as the page stores it.
constexpr int SET_SUBPAGE_DEVICE = 3;

// The write for the SET page's sub-page nSubPage and cursor cell nCursorCell.
SetPageWriteRule SetPageWriteFor(int nSubPage, int nCursorCell);
