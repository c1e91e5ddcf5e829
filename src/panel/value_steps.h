// Front-panel keypad: the steppers that change a value one step at a time in the glyphs of the LCD
// buffer (a block number, an element letter, a digit of an operand's number or of a constant), the
// reader that turns an operand shown in glyphs back into its stored code, and the cursor correction
// after a move. Each is a pure function over the cells, the cursor and the flags it reads, so the
// keys call them through the context forms below and the tests call them alone.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "panel/lcd_glyphs.h"
#include "panel/lcd_menu_state.h"
#include "panel/panel_context.h"

namespace panel {

// The inclusive range a stepped constant keeps to.
struct DigitRange {
    int nLow;
    int nHigh;
};

// What the range of a signed digit depends on besides its field: whether an AR block's page with its
// sub-page digit is shown, that digit, and the cursor's cell in the page's window.
struct SignedDigitPage {
    bool bArPage = false;
    LcdGlyph nPageDigit = LCD_GLYPH_BLANK;
    int nWindowCell = 0;
};

// The output modes of the analog outputs AQ01..AQ04; 1 and 3 are the ranges up to 20.00.
using AqOutputModes = std::array<int, 4>;

// ---- the pure forms: lcd is the whole buffer, nCursor a cell of it ----------------------------------

// One step (nStep +1 up, -1 down) of a value within nLow..nHigh: past the top it starts again at
// nLow, below the bottom at nHigh. A decimal digit is the range 0..9, a switch 0..1.
int WrapStepValue(int nValue, int nLow, int nHigh, int nStep);

// Steps the two-hex-digit number after the kind letter under the cursor, the letter before it
// naming two-letter kinds: up past the kind's largest number to 1, down below 1 to the largest; a
// kind without a range shows "00". On FUN.BLOCK only window cell 45 and on PARAMETER only window
// cell 13 (cursor mod 64) hold the kind letter; elsewhere nothing changes. The page is not redrawn.
void StepLcdElementNumber(std::span<LcdGlyph> lcd, int nCursor, MenuItem item, bool bLimit200, bool bUp);
// Steps the hex digit of an operand's number under the cursor within the numbers of the kind named
// by the letter (and prefix) before the number; an unknown kind steps the digit as a decimal one.
void StepLcdOperandNumber(std::span<LcdGlyph> lcd, int nCursor, bool bUp);
// The ValueSource code (first byte in bits 16..23) of the value field from nFirst: a constant of
// width 4 (dd.dd) or 6 (dddddd), or a reference " V", " A", " T", " C" or a two-letter kind with its
// two hex digits. 0 when nothing is recognised, a number its kind cannot hold included. The number
// of a T, C or two-letter reference goes into nLastRefNumber; otherwise it is left.
int LcdOperandAt(std::span<const LcdGlyph> lcd, int nFirst, int nWidth, int& nLastRefNumber);
// Changes the element letter under the cursor to its neighbour in the letter cycle (down the next,
// up the previous); lower case stays lower case. Unless the letter is 'L' the number after it first
// restarts at "01".
void StepLcdElementLetter(std::span<LcdGlyph> lcd, int nCursor, bool bLimit200, bool bUp);
// The range of a signed digit on the page: an AR page's ranges by sub-page and cursor cell, else the
// signed or unsigned 16-bit range.
DigitRange SignedDigitRange(const SignedDigitPage& page, bool bSigned);
// Steps position nPosition of a sign cell and five digits (0 the sign, 1..5 the digits from the
// ten-thousands down) and returns the cell's new glyph. A digit passes over the digits that would
// take the value out of the range (up on from 0, down on from 9) and stays where none fits. The
// sign only toggles where the range has negative values; a position outside 0..5 changes nothing
// and gives a blank.
LcdGlyph StepSignedDigit(std::span<LcdGlyph, 6> field, int nPosition, bool bUp, DigitRange range);
// The cursor moved off a cell that cannot be edited (a blank, a '.', a frame or special glyph):
// rightwards from columns 0..7, leftwards from 8..15, never out of its row. With no editable cell
// that way, and on window cell 13 (the PARAMETER page's kind letter), the cursor stays.
int SkipLcdFixedGlyph(std::span<const LcdGlyph> lcd, int nCursor);
// Steps the digit under the cursor of a text screen's analog-output row (channel digit in column 4,
// value dd.dd in columns 6..10) within 10.00, or 20.00 for a channel whose mode is 1 or 3; a channel
// outside 1..4 has no mode. A reference in the row steps its number instead. Returns the glyph of
// the cursor cell afterwards.
LcdGlyph StepScreenOutputDigit(std::span<LcdGlyph> lcd, int nCursor, bool bUp, const AqOutputModes& modes);

// ---- the forms over the panel's state and program ---------------------------------------------------

void StepLcdElementNumber(PanelContext& ctx, bool bUp);
void StepLcdOperandNumber(PanelContext& ctx, bool bUp);
// Stores the number of a T, C or two-letter reference in m_nLastRefNumber.
int LcdOperandAt(PanelContext& ctx, int nFirst, int nWidth);
void StepLcdElementLetter(PanelContext& ctx, bool bUp);
// The page of the cursor: an AR page while a paged block is shown and its kind cell (window cell 45
// on the LADDER and FUN.BLOCK items, 13 on PARAMETER) holds 'R'; its sub-page digit in window cell 63.
SignedDigitPage SignedDigitPageOf(const PanelContext& ctx);
LcdGlyph StepSignedDigit(PanelContext& ctx, std::span<LcdGlyph, 6> field, int nPosition, bool bUp,
                         bool bSigned);
void SkipLcdFixedGlyph(PanelContext& ctx);
// Sets m_nLcdCursorGlyph to the cursor cell's new glyph.
void StepScreenOutputDigit(PanelContext& ctx, bool bUp);

}  // namespace panel
