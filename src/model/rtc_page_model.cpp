// Program model: the clock switch record as the real-time-clock page reads and writes it.
#include "model/rtc_page_model.h"

#include <array>
#include <cstdio>

#include "model/shared_codes.h"
#include "res/string_ids.h"

namespace {

constexpr int MODE_DATE = 3;
constexpr int MODE_PULSE = 4;
constexpr uint8_t SUNDAY = 7;

bool IsRangeMode(int nMode) {
    return nMode == 1 || nMode == 2;
}

// All formats share this one call: "%.2d:%.2d" uses only a and b, and printf ignores the surplus
// c.
std::string Printf(const char* pszFormat, int a, int b, int c = 0) {
    char sz[32];
    std::snprintf(sz, sizeof sz, pszFormat, a, b, c);
    return sz;
}

// There is no size check here, so the record must reach byte 7, the highest a field maps to.
int FieldValue(std::span<const uint8_t> record, RtcField field) {
    return BcdToInt(record[size_t(RtcFieldByte(field))]);
}

}  // namespace

int RtcMode(std::span<const uint8_t> record) {
    return record.size() > 1 ? record[1] >> 4 : 0;
}

int WeekdayEntryOfCode(uint8_t byCode) {
    return byCode % 7;
}

uint8_t WeekdayCodeOfEntry(int nEntry) {
    return nEntry >= 1 && nEntry <= 6 ? uint8_t(nEntry) : SUNDAY;
}

void SetRtcMode(std::span<uint8_t> record, int nMode) {
    // Eight bytes are required because the fills below reach byte 7, and a mode above 15 would not
    // fit the nibble.
    if (record.size() < 8 || nMode < 0 || nMode > 15)
        return;
    // The old mode has to be read before the next line overwrites it, as the conversions below
    // depend on both.
    const int nOld = RtcMode(record);
    record[1] = uint8_t((nMode << 4) | (record[1] & 0x0F));
    auto fill = [&](size_t nFirst, size_t nLast, uint8_t by) {
        for (size_t i = nFirst; i <= nLast; ++i)
            record[i] = by;
    };
    // Pairs without a branch, such as mode 0 to 1 or 1 to 2, change the nibble alone and keep
    // bytes 2 to 7.
    if (nMode == 0) {
        fill(2, 7, 0);
    } else if (IsRangeMode(nMode) && nOld == MODE_DATE) {
        // Bytes 2 and 3 held years, which mean nothing as weekdays, so both ends of the range
        // start at Sunday.
        record[2] = record[3] = SUNDAY;
        fill(4, 7, 0);
    } else if (IsRangeMode(nMode) && nOld == MODE_PULSE) {
        // The order matters: the pulse's weekday moves from byte 3 to byte 2 before byte 3 becomes
        // the range's end. A stored 03 in byte 3 ends as 03 07.
        record[2] = record[3];
        record[3] = SUNDAY;
    } else if (nMode == MODE_DATE) {
        // This applies whatever the old mode was, so choosing the date mode again also resets the
        // dates. Months and days begin at 01, so zeros would not do.
        fill(2, 7, 0x01);
    } else if (nMode == MODE_PULSE && nOld == MODE_DATE) {
        record[2] = 0;
        record[3] = SUNDAY;
        fill(4, 7, 0);
    } else if (nMode == MODE_PULSE && IsRangeMode(nOld)) {
        // The reverse move: the start of the range becomes the pulse's weekday and the end is
        // dropped. Bytes 4 to 7 stay, so the former off minute is now read as the second.
        record[3] = record[2];
        record[2] = SUNDAY;
    }
}

void SetRtcFirstWeekday(std::span<uint8_t> record, int nEntry) {
    if (record.size() < 4)
        return;
    // The weekday of a pulse sits in byte 3, where a range keeps its end, so the mode has to be
    // set before the weekday.
    record[IsRangeMode(RtcMode(record)) ? 2 : 3] = WeekdayCodeOfEntry(nEntry);
}

void SetRtcSecondWeekday(std::span<uint8_t> record, int nEntry) {
    if (record.size() < 4 || !IsRangeMode(RtcMode(record)))
        return;
    record[3] = WeekdayCodeOfEntry(nEntry);
}

int RtcFieldByte(RtcField field) {
    // In the order of the RtcField enumerators, which must not change alone. OffMinute and Second
    // share byte 7, since no mode uses both.
    constexpr std::array<int, 7> BYTES = {4, 5, 6, 7, 7, 2, 3};
    return BYTES[size_t(field)];
}

std::string RtcFieldText(std::span<const uint8_t> record, RtcField field) {
    char sz[8];
    std::snprintf(sz, sizeof sz, "%.2d", FieldValue(record, field));
    return sz;
}

void StoreRtcField(std::span<uint8_t> record, RtcField field, const std::string& strText) {
    if (record.size() < 8)
        return;
    // Cutting to two characters first keeps the padding length below from going negative. "5"
    // becomes "05" and is stored as 0x05, "59" as 0x59.
    std::string str = strText.substr(0, 2);
    str.insert(0, 2 - str.size(), '0');
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
    record[size_t(RtcFieldByte(field))] = uint8_t(digit(str[0]) << 4 | digit(str[1]));
}

int RtcMonthDays(int nMonth, int nYear) {
    switch (nMonth) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return IsLeapYear(nYear) ? 29 : 28;
        default:
            return 31;
    }
}

std::optional<RtcTimesFault> CheckRtcTimes(std::span<const uint8_t> record) {
    if (record.size() < 8)
        return std::nullopt;
    auto value = [&](RtcField field) { return FieldValue(record, field); };
    if (RtcMode(record) == MODE_DATE) {
        const int nOnMonth = value(RtcField::OnHour), nOffMonth = value(RtcField::OffHour);
        // In this mode the hour fields hold months and the minute fields days. 29 February passes
        // for year 24 and is refused for 23. A month above 12 counts 31 days here, so the month
        // checks further down catch it.
        const bool bOnDayBad = value(RtcField::OnMinute) > RtcMonthDays(nOnMonth, value(RtcField::OnYear));
        const bool bOffDayBad =
            value(RtcField::OffMinute) > RtcMonthDays(nOffMonth, value(RtcField::OffYear));
        const unsigned nMessage = res::IDS_RTC_BAD_DATE;
        // The order of these four tests decides which field gets the focus when several are wrong.
        if (bOffDayBad)
            return RtcTimesFault{RtcField::OffMinute, nMessage};
        if (bOnDayBad)
            return RtcTimesFault{RtcField::OnMinute, nMessage};
        if (nOffMonth > 12)
            return RtcTimesFault{RtcField::OffHour, nMessage};
        if (nOnMonth > 12)
            return RtcTimesFault{RtcField::OnHour, nMessage};
        return std::nullopt;
    }
    struct Limit {
        RtcField field;
        int nMax;
    };
    // Only the fields the mode shows: a hidden field would take the focus where the user cannot
    // mend it, and the weekly pulse keeps its second where the other modes keep the off minute.
    constexpr Limit RANGE_LIMITS[] = {
        {RtcField::OnHour, 23}, {RtcField::OnMinute, 59}, {RtcField::OffHour, 23}, {RtcField::OffMinute, 59}};
    constexpr Limit PULSE_LIMITS[] = {
        {RtcField::OnHour, 23}, {RtcField::OnMinute, 59}, {RtcField::Second, 59}};
    // Every mode other than the pulse, 0 included, is checked against the range limits; the date
    // mode has already returned.
    const std::span<const Limit> limits = RtcMode(record) == MODE_PULSE
                                              ? std::span<const Limit>(PULSE_LIMITS)
                                              : std::span<const Limit>(RANGE_LIMITS);
    // Stops at the first field over its limit, so the order of the rows is the order in which the
    // user is sent to the fields.
    for (const Limit& limit : limits)
        if (value(limit.field) > limit.nMax)
            return RtcTimesFault{limit.field, res::IDS_RTC_BAD_TIME};
    return std::nullopt;
}

std::string RtcClockText(int nMode, const RtcClock& clock) {
    if (nMode == MODE_DATE)
        return Printf("%.2d.%.2d.%.2d", clock.nYear, clock.nMonth, clock.nDay);
    if (nMode == MODE_PULSE)
        return Printf("%.2d:%.2d:%.2d", clock.nHour, clock.nMinute, clock.nSecond);
    // Any mode other than 3 and 4 ends here, mode 0 included.
    return Printf("%.2d:%.2d", clock.nHour, clock.nMinute);
}
