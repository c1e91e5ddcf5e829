// Front-panel display: one text screen rendered into 64 glyph cells, with the values of its fields:
// the LCD's form (live values while the program runs, '#' where no value exists) and the printed
// form (set values, and the '#' forms of every live value). Both walk the screen through the one
// reader, and take the set values' characters from the one set-value text.
#pragma once

#include <cstdint>
#include <functional>

#include "model/program_data.h"
#include "model/run_state.h"
#include "panel/lcd_glyphs.h"
#include "sim/sim_engine.h"

// Glyphs of the fields that CharToGlyph does not give.
constexpr LcdGlyph LCD_GLYPH_HASH = 282;  // a value that does not exist now
constexpr LcdGlyph LCD_GLYPH_EQUALS = 308;
constexpr LcdGlyph LCD_GLYPH_MARK_ON = 496;  // the mode-8 counter's switch-on threshold
constexpr LcdGlyph LCD_GLYPH_MARK_OFF = 497;

// The plain character glyph of a printable character: its code + 247 for ' '..'z', blank otherwise.
LcdGlyph PlainCharGlyph(char c);

// The glyph of a device character code through the character table, by the code's low byte, so a
// code from anywhere stays inside the table.
inline LcdGlyph DeviceCharToGlyph(const int* charToGlyph, int nCode) {
    return charToGlyph[nCode & 0xFF];
}

// Everything a screen's fields read. bLive: live values exist (simulating or monitoring); bRun: the
// panel shows the program running, so set-value fields show the values the run uses.
struct TextScreenSource {
    const ProgramData& program;
    const ElemState& elem;
    const float* pAnalogIn;   // A01..A08 in volts
    const int* pCharToGlyph;  // 256 entries
    bool bLive = false;
    bool bRun = false;
    SimClockTime clock{};
    // The LCD's weekday writer in its language (name at cell, cell + 1 and on); without it the
    // live clock row names the weekday with the two letters every form prints.
    std::function<void(int nWeekday, int nCell)> putWeekday = nullptr;
};

// What the LCD keeps while a field of the shown screen is edited: the edited line's value cells and
// the bit rows' values stay as they are, their headers are redrawn.
struct TextScreenFreeze {
    bool bEditing = false;
    int nCursorLine = -1;
};

// Lcd: live values while they exist; Print: set values and the '#' forms; Preview: the screen editor's
// cells, as printed but for the analog rows' placeholders and the mode-8 counter's four-cell field.
enum class ScreenForm { Lcd, Print, Preview };

// Renders screen n (1..31) into cells[0..63], writing only the cells its items own (the caller blanks
// the rest first). fields (64 ints, may be null) gets 1 in the first value cell of an M or N field
// shown while running (and 0 in that cell of an M or N row while stopped); the caller clears it. A number
// outside 1..31 renders nothing.
void RenderTextScreen(const TextScreenSource& source, int n, ScreenForm form, LcdGlyph* cells, int* fields,
                      const TextScreenFreeze& freeze = {});

// The same for a screen's bytes held elsewhere (the editor's working copy).
void RenderScreenBytes(const TextScreenSource& source, const TextScreen& screen, ScreenForm form,
                       LcdGlyph* cells, int* fields, const TextScreenFreeze& freeze = {});

// The set value of block n of kind cLetter (sub-index nSub) as glyphs, one per character, into out[0..15];
// cells after the text are blank. Returns the text's length.
int DrawScreenBlockField(const TextScreenSource& source, char cLetter, int n, int nSub, LcdGlyph* out);

// The digits of a live value: field kind nKind (7 T, 8 C, 10 G, 28 A, 29 AT, 30 AQ, 31 DR), the counter's
// sub-form (8: four digits), written into out: four digits for T, G, A and AQ and a mode-8 C, six for
// another C, a sign cell and five digits for AT and DR. With bHide set and no live values, out[0..5]
// are '#'.
void FormatLiveValue(bool bLive, int nKind, int nSubForm, bool bHide, LcdGlyph* out, float fValue);
