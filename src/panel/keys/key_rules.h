// Front-panel keypad: the keys' entry points and the steps their rules share. Each key lives in a
// file of its own under keys/, ending in its route table; the facade CLcdPanel forwards to these.
#pragma once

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
// The keys whose rows are still to come: each only repaints until its rows join.
void OnPanelUp(PanelContext& ctx);
void OnPanelDown(PanelContext& ctx);
void OnPanelSel(PanelContext& ctx);
void OnPanelLeft(PanelContext& ctx);
void OnPanelRight(PanelContext& ctx);

// ---- ok_commits.cpp: what OK stores into the program ---------------------------------------------

void CommitLcdLadder(PanelContext& ctx);
void CommitLcdBlockPage(PanelContext& ctx);
void CommitLcdParamPage(PanelContext& ctx);
void CommitScreenField(PanelContext& ctx);

// ---- menu_steps.cpp: the steps the keys share ------------------------------------------------------

// The main list with the cursor on line nLine: item 0, the list drawn, the arrow under the cursor.
void ShowMainListAt(PanelContext& ctx, int nLine);
// The main list from its top: level 2, page 0, line 0.
void ShowMainList(PanelContext& ctx);
// The home level, just entered.
void GoHome(PanelContext& ctx);
// The block page whose name the window shows, or, with bSaved, the name kept while the clear question
// is up; a PI or AR page turns to its other sub-page.
void ShowWindowBlockPage(PanelContext& ctx, bool bSaved);
// The number two cells show as hex digits; a cell that is no digit counts 0.
int HexNumberOf(LcdGlyph high, LcdGlyph low);
// The listing's status line, opened with the LADDER item, ends before a key acts on the listing, so
// the timer that would put the listing back cannot paint over what the key did.
void EndListingOverlay(PanelContext& ctx);
// The listing as it was before its status line covered it.
void RestoreListingBackup(PanelContext& ctx);
// The glyph the PASSWORD page's cursor cell shows: a lock while a password is set.
LcdGlyph PasswordCursorGlyph(const PanelContext& ctx);

}  // namespace panel
