// Program model: what the real-time-clock page does to a clock switch record without its window. A
// record is 10 bytes: the block number byte, the mode in the high nibble of byte 1, then by mode a
// weekday range with an on and an off time (modes 0, 1, 2), an on and an off date (mode 3), or one
// weekday with a time to the second (mode 4), all as packed BCD but the weekdays.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The record's mode, 0..15 as stored.
int RtcMode(std::span<const uint8_t> record);

// Weekday codes: list entry 0 (Sunday) is stored as 7, entries 1..6 as themselves; a stored code c
// shows as entry c mod 7, so 0 and 7 are both Sunday.
int WeekdayEntryOfCode(uint8_t byCode);
uint8_t WeekdayCodeOfEntry(int nEntry);

// Gives the record mode nMode (its low nibble kept) and fits its fields to the new mode: mode 0 clears
// them, a date mode starts at 01 everywhere, a change between the weekday-range modes and the weekly
// pulse keeps the weekday the user chose, and leaving the date mode starts the times at 00.
void SetRtcMode(std::span<uint8_t> record, int nMode);

// The weekday of the first weekday list: byte 2 in the weekday-range modes 1 and 2, byte 3 otherwise
// (the weekday of the weekly pulse).
void SetRtcFirstWeekday(std::span<uint8_t> record, int nEntry);
// The second weekday list, the end of a range: byte 3, only in modes 1 and 2.
void SetRtcSecondWeekday(std::span<uint8_t> record, int nEntry);

// The page's two-digit fields.
enum class RtcField {
    OnHour,     // on hour or on month (byte 4)
    OnMinute,   // on minute or on day (byte 5)
    OffHour,    // off hour or off month (byte 6)
    OffMinute,  // off minute or off day (byte 7)
    Second,     // the second of the weekly pulse (byte 7)
    OnYear,     // the year of the on date (byte 2)
    OffYear,    // the year of the off date (byte 3)
};

// The record byte a field stands for.
int RtcFieldByte(RtcField field);
// The field's text: its BCD byte as two decimal digits.
std::string RtcFieldText(std::span<const uint8_t> record, RtcField field);
// Stores a field's text: padded with leading zeros to two digits, one BCD byte. Ranges are left to
// the check of OK; a character that is no digit counts as 0.
void StoreRtcField(std::span<uint8_t> record, RtcField field, const std::string& strText);

// Why OK is refused: the field that gets the focus and the message (61514 dates, 61515 times).
struct RtcTimesFault {
    RtcField field;
    unsigned nMessageId;
};

// The leap rule on a two-digit year (0 is 2000): for 0..99 it is year % 4 == 0.
constexpr bool IsLeapYear(int nYear) {
    return nYear % 400 == 0 || (nYear % 4 == 0 && nYear % 100 != 0);
}

// The days of a month: 30 for April, June, September and November, 28 or 29 for February by the
// two-digit year (every fourth year from 00 is a leap year), 31 for every other month, 0 and the
// months above 12 included.
int RtcMonthDays(int nMonth, int nYear);

// The check of OK. In the date mode a month above 12 or a day beyond its month is refused, the off
// day checked first, then the on day, the off month and the on month. In the other modes the fields
// that the mode shows are checked in their order, hours to 23 and minutes and seconds to 59. Nothing
// when the block is good.
std::optional<RtcTimesFault> CheckRtcTimes(std::span<const uint8_t> record);

// The clock as the page shows it beside the fields: two-digit year, month, day, hour, minute and
// second.
struct RtcClock {
    int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
};
// "hh:mm" in the weekday-range modes, "yy.mm.dd" in the date mode, "hh:mm:ss" for the weekly pulse.
std::string RtcClockText(int nMode, const RtcClock& clock);
