// Front-panel display: reading a text screen's rows into characters, glyph pairs and fields.
#include "panel/text_screen_reader.h"

#include <algorithm>

#include "model/shared_codes.h"
#include "panel/lcd_glyphs.h"

namespace {

constexpr int SCREEN_ROWS = 4;
constexpr int SCREEN_COLS = 16;
constexpr uint8_t SCREEN_BUILTIN_GLYPH = 0xFF;
constexpr uint8_t SCREEN_USER_GLYPH = 0xFE;
// User glyph numbers are stored with this offset: byte 5 is glyph 0, and bytes 0 to 4 come out
// negative and fail the range check.
constexpr int SCREEN_USER_GLYPH_BIAS = 5;
constexpr int FIELD_SUB_INDEX = 5;
constexpr int R_FIELD_ROWS = 3;

int Digit(uint8_t by) {
    return Base36DigitValue(char(by));
}

void ReadPlainRow(const uint8_t* row, int nRow, std::vector<ScreenItem>& items) {
    // Each branch advances c by the width of the item it adds, so a field's or pair's later bytes
    // are never read as items of their own.
    for (int c = 0; c < SCREEN_COLS;) {
        const uint8_t by = row[c];
        if (by == kScreenInlineField) {
            const uint8_t byKind = c + 1 < SCREEN_COLS ? row[c + 1] : 0;
            const int nWidth = std::min(InlineFieldWidth(byKind), SCREEN_COLS - c);
            ScreenItem item{ScreenItemKind::InlineField, nRow, c, nWidth};
            item.byKind = byKind;
            // A marker in columns 13 to 15 leaves no room for both digits, so the number stays 0.
            if (c + 3 < SCREEN_COLS)
                item.nNumber = 16 * Digit(row[c + 2]) + Digit(row[c + 3]);
            items.push_back(item);
            c += nWidth;
        } else if ((by == SCREEN_BUILTIN_GLYPH || by == SCREEN_USER_GLYPH) && c + 1 < SCREEN_COLS) {
            const bool bBuiltin = by == SCREEN_BUILTIN_GLYPH;
            const int n = bBuiltin ? row[c + 1] : row[c + 1] - SCREEN_USER_GLYPH_BIAS;
            ScreenItem item{bBuiltin ? ScreenItemKind::BuiltinPair : ScreenItemKind::UserPair, nRow, c, 2};
            // An out-of-range number leaves nGlyph at -1, but the pair still takes both cells.
            if (n >= 0 && n < (bBuiltin ? LCD_BUILTIN_GLYPHS : LCD_USER_GLYPHS))
                item.nGlyph = n;
            items.push_back(item);
            c += 2;
        } else {
            ScreenItem item{ScreenItemKind::Plain, nRow, c, 1};
            item.byChar = by == 0 ? uint8_t(' ') : by;
            items.push_back(item);
            ++c;
        }
    }
}

}  // namespace

std::vector<ScreenItem> ReadTextScreen(const TextScreen& screen) {
    std::vector<ScreenItem> items;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        const uint8_t* row = screen.m_text[r];
        // Row markers count only in column 0; ReadPlainRow does not look for them.
        if (row[0] == kScreenSetValueRow || row[0] == kScreenLiveValueRow) {
            ScreenItem item{ScreenItemKind::RowField, r, 0, SCREEN_COLS};
            item.bSetValue = row[0] == kScreenSetValueRow;
            item.byKind = row[1];
            // The digits '1' and 'A' give 16 + 10 = 26.
            item.nNumber = 16 * Digit(row[2]) + Digit(row[3]);
            item.nSubIndex = Digit(row[FIELD_SUB_INDEX]);
            // A field starting on row 2 gets two rows, as the screen ends at row 3.
            if (item.bSetValue && item.byKind == 'R' && item.nSubIndex == 1)
                item.nRows = std::min(R_FIELD_ROWS, SCREEN_ROWS - r);
            items.push_back(item);
            // Skips the rows the field covers, whose own bytes yield no items; the loop's
            // increment adds the last step.
            r += item.nRows - 1;
        } else if (row[0] == kScreenPhoneRow) {
            // The marker item precedes its characters because the renderer learns from it which
            // row is the phone row. Field and glyph markers after it read as plain characters.
            items.push_back(ScreenItem{ScreenItemKind::PhoneRow, r, 0, 1});
            for (int c = 1; c < SCREEN_COLS; ++c) {
                ScreenItem item{ScreenItemKind::Plain, r, c, 1};
                item.byChar = row[c] == 0 ? uint8_t(' ') : row[c];
                items.push_back(item);
            }
        } else {
            ReadPlainRow(row, r, items);
        }
    }
    return items;
}
