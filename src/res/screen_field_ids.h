// Resource ids of the text-screen editor's field lists: the names of the values a list entry offers.
#pragma once

namespace res {

constexpr unsigned IDS_FIELD_SET_VALUE = 61526;   // a set-value row
constexpr unsigned IDS_FIELD_LIVE_VALUE = 61527;  // a current-value row
constexpr unsigned IDS_FIELD_INLINE = 61528;      // an inline field; for a clock switch its clock row
constexpr unsigned IDS_FIELD_ROW = 61529;         // appended: the entry writes a whole row
constexpr unsigned IDS_FIELD_COMPARE = 61530;     // a comparator's compare value
constexpr unsigned IDS_FIELD_SETTING = 61531;     // a mode-8 counter's values, a clock switch's times

}  // namespace res
