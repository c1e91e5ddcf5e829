// Resource ids of the text-screen editor and its two small dialogs: templates, controls, pictures and
// strings, with the names of the values a field list entry offers.
#pragma once

namespace res {

constexpr unsigned IDS_FIELD_SET_VALUE = 61526;   // a set-value row
constexpr unsigned IDS_FIELD_LIVE_VALUE = 61527;  // a current-value row
constexpr unsigned IDS_FIELD_INLINE = 61528;      // an inline field; for a clock switch its clock row
constexpr unsigned IDS_FIELD_ROW = 61529;         // appended: the entry writes a whole row
constexpr unsigned IDS_FIELD_COMPARE = 61530;     // a comparator's compare value
constexpr unsigned IDS_FIELD_SETTING = 61531;     // a mode-8 counter's values, a clock switch's times

// The user-glyph dialog's cursor bar under the selected cell (20 x 2), shown and hidden as it blinks.
constexpr unsigned IDB_GLYPH_CELL_BAR_OFF = 768;
constexpr unsigned IDB_GLYPH_CELL_BAR = 769;

// The text-screen editor and its two small dialogs.
constexpr unsigned IDD_TEXT_SCREENS = 211;
constexpr int IDC_SCREEN_TABS = 1124;  // H01..H1F
constexpr int IDC_SCREEN_IN_USE = 1134;
constexpr int IDC_PALETTE_CHARS = 1155;
constexpr int IDC_PALETTE_BUILTIN = 1156;
constexpr int IDC_PALETTE_USER = 1157;
constexpr int IDC_USER_GLYPHS = 1159;   // opens the user-glyph dialog
constexpr int IDC_SCREEN_SPARE = 1158;  // always hidden in the editor; the glyph dialog's clear button
constexpr int IDC_PHONE_ROW = 1137;
constexpr int IDC_PHONE_TEXT = 1136;  // also the phone-text dialog's box
constexpr int IDC_CLEAR_SCREEN = 1138;
constexpr int IDC_ANALOG_GAIN = 1135;
constexpr int IDC_FIELDS_DR_NUMBER = 1289;
constexpr int IDC_FIELDS_ANALOG_KIND = 1304;
constexpr unsigned IDD_USER_GLYPHS = 215;
constexpr int IDC_GLYPH_TEXT = 1161;
constexpr int IDC_GLYPH_CONVERT = 1162;
constexpr int IDC_GLYPH_CLEAR = 1158;
constexpr unsigned IDD_PHONE_TEXT = 273;

// The text-screen editor's questions and messages.
constexpr unsigned IDS_CLEAR_SCREEN = 61532;      // clear the whole screen?
constexpr unsigned IDS_PHONE_ROW_LIMIT = 61709;   // phone rows only on H01..H14
constexpr unsigned IDS_PHONE_SCREEN_BAD = 61710;  // %d the screen number 1..20
constexpr unsigned IDS_BIG5_TABLE_SHORT = 61860;  // the Big5 to GB2312 table is damaged

}  // namespace res
