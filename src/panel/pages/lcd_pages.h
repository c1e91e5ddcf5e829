// Front-panel display: every screen of the simulated relay, as free functions over the panel's
// context. A renderer clears the lines it uses and writes glyph ids into the buffer; it never paints
// and, unless it says so, leaves the menu state alone. The facade CLcdPanel forwards the system's
// names here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/sim_clock.h"
#include "panel/lcd_menu_words.h"
#include "panel/panel_context.h"

namespace panel {

// ---- home_pages.cpp: the home level and the RTC SET item's two pages -----------------------------

// The home level: the text screen the display cycle stands on, else status page m_nHomePage
// (0..13; any other number leaves the LCD blank). Leaves the level at 1.
void DrawLcdHomeScreen(PanelContext& ctx);
// The two pages of the RTC SET item: the clock and the summer-time rule, over cells 0..181.
void DrawLcdRtcSetPage(PanelContext& ctx);
void DrawLcdSummerTimePage(PanelContext& ctx);
// The weekday names of the LCD language: the two-letter form into cells a and b; the long form
// into a, b and, where it has four characters, b + 1 and b + 2. A weekday outside 0..6 or a language
// outside 1..10 writes nothing.
void PutLcdWeekdayName(PanelContext& ctx, int nWeekday, int a, int b);
void PutLcdWeekdayLongName(PanelContext& ctx, int nWeekday, int a, int b);
// The weekday a two-letter form in cells a and b names, 0 for a pair the language does not know.
// An English "S" that is not Sunday is Saturday, and its second cell is made "A".
int LcdWeekdayFromGlyphs(PanelContext& ctx, int a, int b);
// Plain text from nCell on: the printable characters up to 'z', anything else blank.
void PutText(PanelContext& ctx, int nCell, std::string_view text);
void PutTwoDigits(PanelContext& ctx, int nCell, int nValue);
// Digit or letter i of digits shows element i of pStates (null: all plain), in its on form when on.
void PutStateDigits(PanelContext& ctx, int nCell, std::string_view digits, const int32_t* pStates);
// The clock the panel shows: the relay's while one is connected, else the PC's.
SimClockTime ShownClock(PanelContext& ctx);

// ---- main_menu.cpp: the main list and its words ---------------------------------------------------

// The main list of the current run state in the program's LCD language: lines 0..13 of the
// buffer, then a repaint. The cursor, the window and the menu state stay.
void DrawLcdMainMenu(PanelContext& ctx);
// A word of the LCD language at nCell; only the word's own cells change.
void WriteWord(PanelContext& ctx, LcdWord word, int nCell);
// LCD text ({n} a glyph, {1216:n} a 16x16 pair) from nCell on.
void PutLcdText(PanelContext& ctx, int nCell, std::string_view text);
// A held DEL's question: lines 2 and 3 of the window blank, the question on line 2 and the ESC/OK
// answer line on line 3; lines 0 and 1 stay.
void DrawLcdQuestion(PanelContext& ctx, std::string_view question);
// The words, each written from column 1 of a line (the LADDER word from cell + 1) or from the
// column given.
void DrawLcdLadderItem(PanelContext& ctx, int nCell);
void DrawLcdFunBlockItem(PanelContext& ctx, int nLine);
void DrawLcdParameterItem(PanelContext& ctx, int nLine);
void DrawLcdDataRegisterItem(PanelContext& ctx, int nLine);
void DrawLcdClearProgItem(PanelContext& ctx, int nLine, int nColumn);
void DrawLcdWriteItem(PanelContext& ctx, int nLine);
void DrawLcdReadItem(PanelContext& ctx, int nLine);
void DrawLcdSetItem(PanelContext& ctx, int nLine);
void DrawLcdRtcSetItem(PanelContext& ctx, int nLine);
void DrawLcdAnalogSetItem(PanelContext& ctx, int nLine);
void DrawLcdPasswordItem(PanelContext& ctx, int nLine, int nColumn);
void DrawLcdLanguageItem(PanelContext& ctx, int nLine);
void DrawLcdInitialItem(PanelContext& ctx, int nLine);
void DrawLcdYesLine(PanelContext& ctx);
void DrawLcdNoLine(PanelContext& ctx);
// The question whether to change the run state: lines 0..8 and the cursor mark.
void DrawLcdRunStopPage(PanelContext& ctx);

// ---- ladder_listing.cpp: the LCD ladder listing ---------------------------------------------------

// The program's 300 lines as the relay lists them, over the whole buffer.
void DrawLcdLadder(PanelContext& ctx);
// Mode 0 opens the listing with its status line on top until TIMER_LCD_RESTORE; mode 2 only draws it.
void OpenLcdLadder(PanelContext& ctx, int nMode);
// Line 3 of the window over the listing: RUN or STOP and the cursor's line (m_lcdEdit's status
// line + 1), the same in every language.
void DrawLcdLineStatus(PanelContext& ctx);
// The question of a held DEL on the listing, with the cursor's line in columns 9..11 of line 2.
void DrawLcdDeleteLinePage(PanelContext& ctx);
// The program's lines were replaced (an undo or redo step): an open listing shows them, and an
// element edit over them ends.
void OnProgramReplaced(PanelContext& ctx);
// SEL on a connection cell of the listing: toggles the vertical link that ends at the cursor, on the
// LCD only (page 1 then holds the edit).
void ToggleLcdLink(PanelContext& ctx);
// The wires and links of the listing in their energised or plain pictures, from the power flow.
void ShowEnergisedLines(PanelContext& ctx);

// ---- text_screens.cpp: the text screens while the program runs ------------------------------------

// Text screen n (1..31) on lines 0..3 with its fields' values; while a field is edited the LCD is
// not cleared first and the edited line keeps its values. Without a number, the shown screen.
void DrawTextMessage(PanelContext& ctx, int n);
void DrawTextMessage(PanelContext& ctx);
// The value cells (columns 5..15) of line nLine of the shown screen as the screen shows them while
// the program is stopped: a set value as its record holds it, not as the run uses it.
void DrawStoredScreenLine(PanelContext& ctx, int nLine);
// The next screen whose H block is on from n (nDirection 1) or the previous one (else); past the
// last the home pages follow, before the first the main home page. With no screen on, the first
// screen from n whose H block is used.
void StepTextMessage(PanelContext& ctx, int n, int nDirection);
// Counts the H blocks that are on into the active-screen counts; the highest of them becomes
// m_nTextScreen, which is also returned (0 for none).
int CountActiveTextScreens(PanelContext& ctx);
// A scan's follow of the text screens on the home level: the shown screen stays while the set of
// screens that are on keeps its count; a change steps forward from the shown screen; with none on
// the home screen shows. A screen the user stepped to stays while the program runs.
void FollowTextScreens(PanelContext& ctx);
// Marks the cell of each set-value row of the shown screen where the cursor lands when the field is
// selected; the marks of the live fields stay as the screen was drawn.
void MarkScreenFields(PanelContext& ctx);
// Selects the shown screen's first marked field: the cursor moves onto it and keeps the cell's glyph.
// False, with nothing changed, when the screen has no field.
bool SelectFirstScreenField(PanelContext& ctx);

// ---- menu_pages.cpp: the pages of the menu items --------------------------------------------------

// Each page clears the lines it uses first. While values are entered (page 10) PASSWORD, SET and
// ANALOG SET show m_lcdCellValue instead of the stored settings; a stored password is never shown.
void DrawLcdPasswordPage(PanelContext& ctx);
// The glyph of a hex digit 0..15; any other value gives CharToGlyph of '0' + value.
LcdGlyph HexDigitGlyph(int nValue);
// The SET sub-page m_lcdEdit[13] (1..3; any other draws no word and no value): its words, then its
// values.
void DrawLcdSetValues(PanelContext& ctx);
void DrawLcdSetPage(PanelContext& ctx);
// ANALOG SET: the words of both channels, then the pair m_lcdEdit[10..12] names with its values.
void DrawLcdAnalogPage(PanelContext& ctx);
void DrawLcdAnalogTexts(PanelContext& ctx);
void DrawLcdLanguageList(PanelContext& ctx);
// INITIAL, with the mark on the stored choice m_lcdEdit[9]; the cursor goes onto the chosen line.
void DrawLcdInitialPage(PanelContext& ctx);

// ---- param_page.cpp: the PARAMETER page and the field texts of every block page ----------------

// The PARAMETER page of block nNumber of the kind the letter names ('T', 'C', 'G', 'R', 'D' MD,
// 'S' AS, 'I' PI, 'X' MX, 'U' MU; 'R' with the prefix 'A' is AR) over the window's cells 0..63: the
// stored parameters, or the running values while the program runs. The PI, AR and MX pages draw
// the sub-page after the one cell 63 shows ('1' there gives the second) and leave its digit there.
// Any other letter leaves the page blank; a number no record has shows the name and number alone.
void DrawLcdParamPage(PanelContext& ctx, char cPrefix, char cLetter, int nNumber);
// The page on screen drawn again with the running values, the cursor where it was; nothing while the
// program is stopped.
void RefreshLcdParamPage(PanelContext& ctx);
// The page on screen drawn again as the run state has it (the record's values while the program is
// stopped), on the same sub-page, the cursor where it was. The caller has put the cursor's glyph back.
void RedrawLcdParamPage(PanelContext& ctx);
// While the program runs, the page on screen drawn again with its record's values in the fields that
// show running ones, on the same sub-page, the cursor where it was: false, and nothing drawn, when
// the program is stopped or the page's fields show the record anyway. The caller has put the cursor's
// glyph back.
bool DrawLcdParamPageFromRecord(PanelContext& ctx);
// "No Parameter" from nCell on, the same in every language.
void PutLcdNoParameter(PanelContext& ctx, int nCell);

// The field texts: printf of one int; the three bytes of a ValueSource gathered from the record
// (the third byte lies apart from the first two) or of an OperandRef, as FormatParamRef gives them.
std::string FormatLcdInt(const char* pszFormat, int nValue);
std::string ValueSourceFieldText(const uint8_t* pRecord, int b0, int b1, uint8_t byThird, int nWidth);
std::string OperandFieldText(const uint8_t* pRecord, int nFirst, int nWidth);
// Four characters, the first a digit: a constant, which the pages split with a point.
bool IsConstantFieldText(std::string_view text);
// nCount characters of text from nFirst on at nCell; what the text lacks stays as it is.
void PutTextChars(PanelContext& ctx, int nCell, std::string_view text, size_t nFirst, size_t nCount);
// The six cells from s: a sign cell (the minus glyph for a negative constant) and five digits, or a
// reference in the four cells after the sign cell.
void PutSignedOperandField(PanelContext& ctx, int s, std::string_view text);
void PutSignedLiveField(PanelContext& ctx, int s, int nValue);
// Five characters from s, or the first four of any other text.
void PutPlainFiveField(PanelContext& ctx, int s, std::string_view text);
// dd.dd from s: the first two characters, the point, the next two.
void PutTimeSplit(PanelContext& ctx, int s, std::string_view text);
// A float as a sign cell at s and its magnitude as dd.dd from s + 1.
void PutLiveDecimal(PanelContext& ctx, int s, float fValue);
// A timer value from s: its first two characters, then, split, the point where the time base puts it
// (1 dd.dd, 2 ddd.d, any other dddd); unsplit, characters 2 and 3 as they stand.
void PutTimerValue(PanelContext& ctx, int s, std::string_view text, int nTimeBase, bool bSplit);
// A width-6 counter value from s: its first two characters, the rest only when all six are there.
void PutCounterValue(PanelContext& ctx, int s, std::string_view text);
// A comparator input from s: a two-letter block (kind byte 0xA0 or more) by its letters and number,
// anything else as dd.dd of its two BCD bytes.
void PutCompareInput(PanelContext& ctx, int s, uint8_t byKind, uint8_t byNumber);
// A BCD byte as two decimal digits; a stored weekday (BCD, taken modulo 7) in cells n and n + 1.
std::string BcdTwoDigits(uint8_t by);
void PutStoredWeekday(PanelContext& ctx, uint8_t by, int nCell);
// The nDigits lowest hex digits of nValue from s.
void PutHexDigits(PanelContext& ctx, int s, int nValue, int nDigits);

// The value fields of a PI or AR block on one sub-page, in the window from nBase: the PARAMETER page
// writes its labels around them, the FUN.BLOCK page its block symbol. The running values are read at
// nIndex only while bLive.
struct PagedBlockValues {
    int nBase;
    const uint8_t* pRecord;
    int nIndex;
    bool bLive;
    bool bSecondPage;
};
// PI's first sub-page holds Kp, Ti and Td, its second SV, PV and Ts: the operands the controller
// reads under those names, each with the point the controller gives it (Kp and Ts hundredths, Ti and
// Td tenths; SV and PV whole), stopped and running alike.
void DrawPidValues(PanelContext& ctx, const PagedBlockValues& v);
void DrawRampValues(PanelContext& ctx, const PagedBlockValues& v);

// ---- fun_block_page.cpp: the FUN.BLOCK page and the blocks opened from the LCD ladder ------------

// Block nNumber of the kind the prefix and letter name ('T', 'C', 'G', 'H', 'L', 'P'; 'R' the clock
// switch, with 'A' AR, with 'D' DR; 'S' the shift block, with 'A' AS; 'D' MD, 'I' PI, 'X' MX, 'U' MU)
// as a block symbol over the window's 64 cells (WindowBase): the frame, the name in cells 44..47 (a
// DR register's in 32..35), the mode, inputs, output and parameters, the running values while the
// program runs. The cursor goes where the kind puts it and its glyph is taken from there. A letter
// of no kind leaves the blank frame; a number no record has shows the frame and the name alone. A PI
// or AR page sets m_bLcdPagedBlock and shows its first sub-page ('1' in cell 63).
void DrawLcdBlockPage(PanelContext& ctx, char cPrefix, char cLetter, int nNumber);
// After Up or Down changed the mode digit of a T, C, G, L, P or R page: the fields the new mode
// shows get their default texts; the rest of the page stays.
void RedrawLcdBlockMode(PanelContext& ctx, char cKind, int nMode);
// The record a PWM block (cKind 'P', nIndex from 0) gets for a new mode: eight steps of 00001 and
// 00000, output Q01. Any other kind, or an index no record has, writes nothing.
void SetBlockDefaults(PanelContext& ctx, char cKind, int nMode, int nIndex);
// The first value cell from window cell n: the first cell at or after it, up to the window's end,
// that holds a digit, '-' or '.', passing blanks, letters, marks and frame glyphs. When the window
// holds none after n, cell n itself. Window cells in, a buffer cell out.
int FirstValueCell(const PanelContext& ctx, int n);
// The question of a held DEL on a block page; the block's name stays on the lines above it.
void DrawLcdClearBlockPage(PanelContext& ctx);

// ---- pi_ar_page.cpp: the two sub-pages of the PI and AR block symbols ---------------------------

// A PI (nKind ekPI) or AR (ekAR) page on screen turns to its other sub-page: the value area (columns
// 4..10) drawn again for the block whose number cells 46, 47 show, the digit in cell 63 flipped, the
// cursor on the first value cell from cell 52. The cursor's glyph is the caller's to take. Any other
// kind changes nothing.
void DrawLcdPiArPage(PanelContext& ctx, int nKind);

// ---- page_openers.cpp: the FUN.BLOCK and PARAMETER items open, the DATA REGISTER list ----------

// FUN.BLOCK opens on T01 over cells 0..63 with the cursor on the kind letter; blocks may be changed
// from it, so the program counts as modified from here on.
void OpenLcdFunBlockPage(PanelContext& ctx);
// PARAMETER opens on T01 with the cursor on the kind letter.
void OpenLcdParamPage(PanelContext& ctx);
// The 240 registers, one a line over the whole buffer, each with its stored source ("DR01= 00123").
void DrawLcdDataRegList(PanelContext& ctx);
// Register n's stored source in its line's cells 5..15, as the list shows it.
void DrawLcdDataRegSource(PanelContext& ctx, int nRegister);
// While the program runs: the running values of the four registers the window shows in cells 5..10
// of its rows; while a register number is typed, that register on the cursor's row and the ones after
// it below. The row whose value is edited and a row past register 240 stay as they are.
void DrawLcdDataRegValues(PanelContext& ctx);

}  // namespace panel
