// Tests of the clock switch record as the real-time-clock page changes it: mode changes, weekday
// codes, the two-digit fields, and the check of OK with the field it blames.
#include "model/rtc_page_model.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "res/string_ids.h"

namespace {

using Record = std::array<uint8_t, 10>;

// Block number byte, mode in the high nibble of byte 1, then the six field bytes.
Record MakeRecord(int nMode, std::array<uint8_t, 6> fields) {
    // Value-initialisation zeroes all ten bytes, and bytes 8 and 9 are not written below. Because
    // the mode test compares whole records, it also demands that a mode change leaves those two
    // bytes at zero.
    Record r{};
    r[0] = 0x05;
    // The shift leaves the low nibble at 0, so mode 3 gives 0x30. A test that cares about the low
    // nibble has to set it itself.
    r[1] = uint8_t(nMode << 4);
    for (size_t i = 0; i < 6; ++i)
        r[2 + i] = fields[i];
    return r;
}

// The two conversions are not exact inverses. Code 0 reads as entry 0, and entry 0 is written as
// 7, so a record holding 0 changes to 7 once its Sunday is stored again.
TEST(RtcPageModel, WeekdayEntryZeroIsStoredAsSevenAndBothCodesShowAsSunday) {
    EXPECT_EQ(WeekdayCodeOfEntry(0), 7);
    EXPECT_EQ(WeekdayCodeOfEntry(3), 3);
    EXPECT_EQ(WeekdayEntryOfCode(0), 0);
    EXPECT_EQ(WeekdayEntryOfCode(7), 0);
    EXPECT_EQ(WeekdayEntryOfCode(6), 6);
}

TEST(RtcPageModel, ModeChangesFitTheFieldsToTheNewMode) {
    struct Case {
        const char* pszWhat;
        Record before;
        int nMode;
        Record after;
    };
    // A range keeps its first weekday in byte 2 and its last in byte 3, while the pulse keeps its
    // only weekday in byte 3. Going from range to pulse therefore moves {2, 5} to {7, 2}, and
    // pulse to range moves {7, 2} to {2, 7}, with the four time bytes untouched. Year and month
    // values mean nothing as weekdays and times, so leaving the dates resets all six bytes. Byte 2
    // of the pulse then starts at 0, not at the 7 it gets when coming from a range.
    const Case cases[] = {
        {"to mode 0 clears the fields", MakeRecord(1, {2, 5, 0x08, 0x30, 0x17, 0x45}), 0,
         MakeRecord(0, {0, 0, 0, 0, 0, 0})},
        {"from the dates to a range starts Sunday to Sunday at 00:00",
         MakeRecord(3, {0x24, 0x25, 1, 2, 3, 4}), 2, MakeRecord(2, {7, 7, 0, 0, 0, 0})},
        {"from the pulse to a range keeps its weekday as the first",
         MakeRecord(4, {7, 2, 0x08, 0x30, 0, 0x15}), 1, MakeRecord(1, {2, 7, 0x08, 0x30, 0, 0x15})},
        {"to the dates starts every field at 01", MakeRecord(1, {2, 5, 0x08, 0x30, 0x17, 0x45}), 3,
         MakeRecord(3, {1, 1, 1, 1, 1, 1})},
        {"from the dates to the pulse starts Sunday at 00:00:00", MakeRecord(3, {0x24, 0x25, 1, 2, 3, 4}), 4,
         MakeRecord(4, {0, 7, 0, 0, 0, 0})},
        {"from a range to the pulse keeps the first weekday", MakeRecord(2, {2, 5, 0x08, 0x30, 0x17, 0x45}),
         4, MakeRecord(4, {7, 2, 0x08, 0x30, 0x17, 0x45})},
        {"between the two ranges nothing moves", MakeRecord(1, {2, 5, 0x08, 0x30, 0x17, 0x45}), 2,
         MakeRecord(2, {2, 5, 0x08, 0x30, 0x17, 0x45})},
    };
    for (const Case& c : cases) {
        Record r = c.before;
        // Both the input and the expected record get these bits, so a mode write that replaced all
        // of byte 1 would fail. From mode 3 to mode 2 the byte must go from 0x33 to 0x23.
        r[1] |= 0x03;  // the low nibble is not the page's
        SetRtcMode(r, c.nMode);
        Record expected = c.after;
        expected[1] |= 0x03;
        EXPECT_EQ(r, expected) << c.pszWhat;
    }
}

// The weekday pair goes {2, 5}, {7, 2}, {2, 7}. The first weekday survives the round trip because
// it moves to byte 3 and back, but the old last weekday 5 is overwritten on the way and cannot
// return.
TEST(RtcPageModel, ARangeSwitchedToThePulseAndBackKeepsItsFirstWeekday) {
    Record r = MakeRecord(1, {2, 5, 0, 0, 0, 0});
    SetRtcMode(r, 4);
    EXPECT_EQ(r[3], 2) << "the pulse's weekday";
    SetRtcMode(r, 1);
    EXPECT_EQ(r[2], 2);
    EXPECT_EQ(WeekdayEntryOfCode(r[3]), 0) << "the range now ends on Sunday";
}

TEST(RtcPageModel, TheFirstWeekdayListWritesTheRangeStartOrThePulseDay) {
    Record range = MakeRecord(2, {1, 1, 0, 0, 0, 0});
    SetRtcFirstWeekday(range, 0);
    SetRtcSecondWeekday(range, 6);
    EXPECT_EQ(range[2], 7);
    EXPECT_EQ(range[3], 6);
    Record pulse = MakeRecord(4, {7, 1, 0, 0, 0, 0});
    SetRtcFirstWeekday(pulse, 5);
    // This call comes after the first list's on purpose: if it wrote byte 3 in the pulse mode, the
    // 5 stored just before would become 3.
    SetRtcSecondWeekday(pulse, 3);
    EXPECT_EQ(pulse[2], 7) << "not used by the pulse";
    EXPECT_EQ(pulse[3], 5) << "the second list has no say in the pulse";
}

TEST(RtcPageModel, FieldsArePaddedToTwoDigitsAndStoredAsBcdUnchecked) {
    Record r = MakeRecord(4, {0, 0, 0, 0, 0, 0});
    // Each digit takes one nibble after padding on the left, so "7" becomes "07" and then 0x07,
    // and an empty text counts as "00".
    StoreRtcField(r, RtcField::OnHour, "7");
    StoreRtcField(r, RtcField::OnMinute, "");
    StoreRtcField(r, RtcField::Second, "75");
    // The field alone picks the byte: the on year goes to byte 2 even though this record is in
    // mode 4, which has no year.
    StoreRtcField(r, RtcField::OnYear, "24");
    EXPECT_EQ(r[4], 0x07);
    EXPECT_EQ(r[5], 0x00);
    EXPECT_EQ(r[7], 0x75) << "ranges wait for OK";
    EXPECT_EQ(r[2], 0x24);
    EXPECT_EQ(RtcFieldText(r, RtcField::Second), "75");
    EXPECT_EQ(RtcFieldText(r, RtcField::OffMinute), "75") << "the off minute and the second share byte 7";
}

// The same field names serve dates and times, since a field stands for a byte position. In mode 3
// OnHour is the on month, OnMinute the on day, OffHour the off month and OffMinute the off day.
TEST(RtcPageModel, CheckTimesBlamesTheRightFieldWithTheRightMessage) {
    constexpr unsigned DATE = res::IDS_RTC_BAD_DATE, TIME = res::IDS_RTC_BAD_TIME;
    // With several bad values the expected field fixes the order of the checks. In the dates both
    // days are judged before either month, so on 13/05 with off 06/31 blames the off day. The
    // times go in byte order: 24:00 to 25:60 blames the on hour, although the off hour and off
    // minute are bad too.
    struct Case {
        const char* pszWhat;
        Record record;
        std::optional<RtcField> field;  // nothing: OK passes
        unsigned nMessage;
    };
    // Dates: byte 2 on year, 3 off year, 4 on month, 5 on day, 6 off month, 7 off day.
    const Case cases[] = {
        {"24.02.29 is a leap day", MakeRecord(3, {0x24, 0x24, 0x02, 0x29, 0x12, 0x31}), std::nullopt, 0},
        {"00 is a leap year", MakeRecord(3, {0x00, 0x00, 0x02, 0x29, 0x02, 0x29}), std::nullopt, 0},
        {"23.02.29 is no day", MakeRecord(3, {0x23, 0x24, 0x02, 0x29, 0x12, 0x31}), RtcField::OnMinute, DATE},
        {"the off date has its own year", MakeRecord(3, {0x24, 0x23, 0x02, 0x29, 0x02, 0x29}),
         RtcField::OffMinute, DATE},
        {"April has 30 days", MakeRecord(3, {0x24, 0x24, 0x04, 0x31, 0x05, 0x31}), RtcField::OnMinute, DATE},
        {"off month 13 with a good day", MakeRecord(3, {0x24, 0x24, 0x01, 0x01, 0x13, 0x05}),
         RtcField::OffHour, DATE},
        {"on month 13 when the off date is good", MakeRecord(3, {0x24, 0x24, 0x13, 0x05, 0x01, 0x05}),
         RtcField::OnHour, DATE},
        {"a bad off day goes before a bad on month", MakeRecord(3, {0x24, 0x24, 0x13, 0x05, 0x06, 0x31}),
         RtcField::OffMinute, DATE},
        {"a bad on day goes before a bad off month", MakeRecord(3, {0x24, 0x24, 0x06, 0x31, 0x13, 0x05}),
         RtcField::OnMinute, DATE},
        {"month 0 and day 0 pass", MakeRecord(3, {0x24, 0x24, 0x00, 0x00, 0x00, 0x31}), std::nullopt, 0},
        {"a range at 23:59", MakeRecord(1, {1, 5, 0x23, 0x59, 0x23, 0x59}), std::nullopt, 0},
        {"on hour 24", MakeRecord(1, {1, 5, 0x24, 0x00, 0x25, 0x60}), RtcField::OnHour, TIME},
        {"on minute 60 before the off hour", MakeRecord(2, {1, 5, 0x10, 0x60, 0x25, 0x00}),
         RtcField::OnMinute, TIME},
        {"off hour 24", MakeRecord(2, {1, 5, 0x10, 0x00, 0x24, 0x00}), RtcField::OffHour, TIME},
        {"off minute 60", MakeRecord(1, {1, 5, 0x10, 0x00, 0x11, 0x60}), RtcField::OffMinute, TIME},
        {"mode 0 is checked too", MakeRecord(0, {0, 0, 0x99, 0, 0, 0}), RtcField::OnHour, TIME},
        {"a pulse at second 75", MakeRecord(4, {7, 1, 0x10, 0x00, 0x00, 0x75}), RtcField::Second, TIME},
        {"a pulse ignores the byte it does not use", MakeRecord(4, {7, 1, 0x10, 0x00, 0x99, 0x59}),
         std::nullopt, 0},
        {"a pulse at hour 24 before its second", MakeRecord(4, {7, 1, 0x24, 0x00, 0x00, 0x75}),
         RtcField::OnHour, TIME},
    };
    for (const Case& c : cases) {
        const std::optional<RtcTimesFault> fault = CheckRtcTimes(c.record);
        // This has to be an ASSERT, because the body below dereferences c.field, which is
        // undefined on an empty optional. The message id of a passing case is not compared.
        ASSERT_EQ(fault.has_value(), c.field.has_value()) << c.pszWhat;
        if (fault) {
            EXPECT_EQ(fault->field, *c.field) << c.pszWhat;
            EXPECT_EQ(fault->nMessageId, c.nMessage) << c.pszWhat;
        }
    }
}

TEST(RtcPageModel, TheClockIsShownAsTheModeUsesIt) {
    // The values run year, month, day, hour, minute, second. All six differ, so a swapped pair
    // would show in the text, and the one-digit ones prove the padding to two digits.
    const RtcClock clock{24, 2, 9, 7, 5, 3};
    EXPECT_EQ(RtcClockText(1, clock), "07:05");
    EXPECT_EQ(RtcClockText(0, clock), "07:05");
    EXPECT_EQ(RtcClockText(3, clock), "24.02.09");
    EXPECT_EQ(RtcClockText(4, clock), "07:05:03");
}

}  // namespace
