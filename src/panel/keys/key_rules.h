// Front-panel keypad: the keys' entry points and the steps their rules share. Each key lives in a
// file of its own under keys/, ending in its route table; the facade CLcdPanel forwards to these.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "model/undo_ring.h"
#include "panel/keys/panel_routes.h"
#include "panel/lcd_glyphs.h"
#include "panel/panel_context.h"

namespace panel {

// ---- the keys -----------------------------------------------------------------------------------

// ESC: back out of an edit, a page, an item, the menu.
void OnPanelEsc(PanelContext& ctx);
// DEL: delete the element or link under the listing's cursor; held, ask to delete the line or clear
// the block.
void OnPanelDel(PanelContext& ctx);
// OK: opens the item under the main list's cursor, checks the unlock digits, commits what the keys
// changed, and, with a relay connected, reads its settings before the SET and ANALOG SET pages.
void OnPanelOk(PanelContext& ctx);
// SEL: starts an edit and changes the kind of what lies under the cursor (a listing element, a block
// field or the page's kind), or loads a settings page's stored values for entry; it never commits.
void OnPanelSel(PanelContext& ctx);
// Left and Right: move the cursor over a page's stops, scroll the listing and write a ladder element
// back into the program when the cursor leaves it.
void OnPanelLeft(PanelContext& ctx);
void OnPanelRight(PanelContext& ctx);
// Up and Down: move the cursor a line or a page over lists and pages, or step the value, letter,
// number or mode under it while it is edited; Down mirrors Up.
void OnPanelUp(PanelContext& ctx);
void OnPanelDown(PanelContext& ctx);

// ---- left_right_keys.cpp: the stops Left and Right walk on the block pages ------------------------

// The chains of stops (window cells) of a page as its table row spells them: chains split by ';',
// cells by ',', "a..b" a run either way. Right walks a chain forwards; where a row gives Left chains,
// Left walks those for the cells they name, else Right's backwards. The end of a chain is the end.
struct StopChains {
    static constexpr int MAX_CHAINS = 8;
    static constexpr int MAX_CELLS = 24;
    int nChains = 0;
    int counts[MAX_CHAINS] = {};
    int cells[MAX_CHAINS][MAX_CELLS] = {};
    bool bValid = true;  // false: the text is not a chain list of window cells
};
StopChains ParseStopChains(std::string_view text);

// The layouts of a block page that move its fields away from those of a new block. The PARAMETER page
// takes its mode from the block's record, the FUN.BLOCK page from its mode digit.
enum class BlockLayout : uint8_t {
    New,
    CounterMode8,
    ClockMode3,
    ClockMode4,
    TimerOneInput,
    SecondSubPage,
    PwmSteps,  // a PWM block in mode 1, which shows its step index and output
};
struct StopChainRow {
    std::string_view kinds;  // the page kinds of the row, blank-separated ("AS MD")
    BlockLayout layout;
    int nPage;               // LCD_PAGE_BLOCK or LCD_PAGE_FIELD_EDIT; ANY_PAGE for both
    std::string_view right;  // the chains in the order Right walks them
    std::string_view left;   // the chains Left walks where they differ from Right's backwards
};
// The FUN.BLOCK (and ladder-opened) pages' rows, and the PARAMETER page's.
std::span<const StopChainRow> BlockPageStopChains();
std::span<const StopChainRow> ParamPageStopChains();
// The stop of the PARAMETER page's field edit nearest to cell c on its line, as the page now shows its
// fields: c itself when it is one that shows something or a constant's sign cell, else the nearest
// stop that shows something, else c.
int ParamEditStopNear(const PanelContext& ctx, int c);

// ---- block_page_up_down.cpp: Up and Down on the block pages ---------------------------------------

// The block page of the LADDER and FUN.BLOCK items (pages 3 and 4) and the PARAMETER page: nStep +1
// is Up, -1 Down. Field selection moves the cursor to the previous (Up) or next field; field edit
// steps what lies under the cursor; held on FUN.BLOCK or PARAMETER, the next block of the kind.
KeyEnd UpDownOnBlockPage(PanelContext& ctx, int nStep);
KeyEnd UpDownOnParamPage(PanelContext& ctx, int nStep);

// ---- ok_commit.cpp: what OK stores into the program ------------------------------------------------

// What a commit can change of the program, to tell an OK that stored what was there from an edit: only
// an edit marks the program modified.
struct ProgramSnapshot {
    explicit ProgramSnapshot(const ProgramData& p) : m_program(p) {
        std::memcpy(m_lines, p.m_lines, sizeof m_lines);
        std::memcpy(m_links, p.m_links, sizeof m_links);
        std::memcpy(&m_tables, &p.m_blockTables, sizeof m_tables);
    }
    bool Changed() const {
        return LinesChanged() || std::memcmp(&m_tables, &m_program.m_blockTables, sizeof m_tables) != 0;
    }
    // Whether what changed is kept by the undo ring: the lines or the T, C, G, R, H, L and P records.
    bool RingChanged() const { return LinesChanged() || UndoTablesDiffer(m_tables, m_program.m_blockTables); }
    bool LinesChanged() const {
        return std::memcmp(m_lines, m_program.m_lines, sizeof m_lines) != 0 ||
               std::memcmp(m_links, m_program.m_links, sizeof m_links) != 0;
    }
    const ProgramData& m_program;
    uint8_t m_lines[PROG_LINES_BYTES];
    uint8_t m_links[PROG_LINES_BYTES];
    BlockParamTables m_tables;
};

void CommitLcdLadder(PanelContext& ctx);
// The rules a coil the cursor's line shows must pass before it is written into the line, whichever
// key writes it: a block another line's coil already uses is refused with "DOUBLE USED!" and a PT coil
// on the last timer with "NO PTF!" (the edit stays open, and the reopened listing shows the coil's
// glyphs again); a PT coil joins its two timers, and a plain timer coil written from its mode glyph
// takes a pair's timers back to mode 1. False when the coil is refused.
bool ApplyCoilRules(PanelContext& ctx);
void CommitLcdBlockPage(PanelContext& ctx);
void CommitLcdParamPage(PanelContext& ctx);

// ---- screen_field_keys.cpp: a text screen's set values edited on the LCD, the RTC SET values -------

// For an M field under the cursor (a current-value row or an inline field), the state OK will give
// its marker: the other of the marker's state now, so that OK switches it.
void ReadScreenMarkerState(PanelContext& ctx);
// SEL on a selected field: a timer's preset on the cursor's row is shown as stored, with the point
// its time base puts, ready for the digits; a reference takes the cursor onto its number.
void BeginScreenFieldEdit(PanelContext& ctx);
// Further SEL presses while a field is edited: the operand kind of the set value on the cursor's row
// steps as SEL steps it on a block page; a new constant takes its kind's form. A clock switch's rows
// do not change.
void CycleScreenFieldKind(PanelContext& ctx);

// OK on a selected set value: the value its LCD line shows goes into the block record of the row's
// kind and number (the program is marked) and, with a relay connected, a T, C, G or R block is sent;
// then the edit ends and the screen is drawn again. A row of no stored kind stores nothing.
void CommitScreenField(PanelContext& ctx);
// The cursor one column within the set value on its line (nDirection 1 right, 0 left), passing over
// a point and never onto a blank; a clock switch's time pairs are walked by their second digits.
void MoveScreenFieldCursor(PanelContext& ctx, int nDirection);
// Up (bUp) or Down on a set value: the digit or number under the cursor; on a clock switch's lines
// the weekday, hour, minute, month or day the cursor's pair shows, each wrapping in its range.
void StepLcdScreenField(PanelContext& ctx, bool bUp);
// The RTC SET clock page's value under the cursor; the day then keeps to its month and the weekday
// follows the date. The summer-time page's two-digit rule value under the cursor.
void StepLcdRtcValue(PanelContext& ctx, bool bUp);
void StepLcdSummerTimeValue(PanelContext& ctx, bool bUp);
// The day limited to the month's length; month 0, which the clock switch's dates allow, has 31 days.
int ClampDayOfMonth(int nYear, int nMonth, int nDay);
// The PW request that writes block nNumber of kind cKind ('T', 'C', 'G', 'R') into the relay, at the
// length its payload fixes; 0, and frame untouched, for a block with no record or no such request,
// or a frame too short. SendScreenBlockParam sends it; its reply is not read.
int BuildScreenBlockParam(std::span<uint8_t> frame, const BlockParamTables& tables, char cKind, int nNumber);
void SendScreenBlockParam(PanelContext& ctx, char cKind, int nNumber);

// ---- menu_steps.cpp: the steps the keys share ------------------------------------------------------

// The main list with the cursor on line nLine: item 0, the list drawn, the arrow under the cursor.
void ShowMainListAt(PanelContext& ctx, int nLine);
// The main list from its top: level 2, page 0, line 0.
void ShowMainList(PanelContext& ctx);
// The home level, just entered.
void GoHome(PanelContext& ctx);
// The block page whose name the window shows, or, with bSaved, the name kept while the clear question
// is up, drawn whole as it opens; a PI or AR page then turns to the sub-page it showed (the first
// after the clear question, which covered its digit). The cursor goes where the page puts it.
void ShowWindowBlockPage(PanelContext& ctx, bool bSaved);
// A key's edit reached the program's lines: the usage and the text screens' fields follow it, and it
// is marked modified by one undo step, as the ladder editor's edits are.
void ProgramLinesEdited(PanelContext& ctx);
// The plain character a cell shows (GlyphToChar), a blank outside the buffer; whether the cell holds
// the blank glyph.
char CellChar(const PanelContext& ctx, int nCell);
bool CellBlank(const PanelContext& ctx, int nCell);
// The value of a hex digit's glyph; a glyph that is no hex digit counts 0, so a blank cell names no
// element past its table.
int HexGlyphValue(LcdGlyph glyph);
// The number two cells show as hex digits.
int HexNumberOf(LcdGlyph high, LcdGlyph low);
// The listing's status lines, the one opened with the LADDER item and the one of a held page step or
// ESC, end before a key acts on the listing, so the timer that would put the listing back cannot
// paint over what the key did.
void EndListingOverlay(PanelContext& ctx);
// The listing as it was before its status line covered it.
void RestoreListingBackup(PanelContext& ctx);
// The glyph the PASSWORD page's cursor cell shows: a lock while a password is set.
LcdGlyph PasswordCursorGlyph(const PanelContext& ctx);

}  // namespace panel
