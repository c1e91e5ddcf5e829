// Front-panel keypad: ESC, which backs out of an edit, a page, an item and the menu, and DEL, which
// deletes the element or link under the listing's cursor, or asks when held.
#include <algorithm>
#include <iterator>

#include "link/view_timer_ids.h"
#include "model/screen_fields.h"
#include "model/shared_codes.h"
#include "panel/lcd_panel.h"

namespace {

// How long the line-status overlay covers the listing before its timer puts the backup back.
constexpr int LCD_OVERLAY_MS = 1000;
constexpr int DEVICE_POLL_MS = 400;
// From this password value on, ESC at home asks for the password before the menu opens; a lower
// one such as 0x9999 lets the menu open.
constexpr int WHOLE_MENU_LOCK = 0xA000;
constexpr int PASSWORD_CURSOR = 39;
// These two are stored as the glyph under the cursor without reading the cell, so they must match
// what the password page draws there.
constexpr LcdGlyph LCD_GLYPH_PASSWORD_SET = 289;
constexpr LcdGlyph LCD_GLYPH_PASSWORD_NONE = 295;
constexpr LcdGlyph LCD_GLYPH_DOT = 293;
constexpr LcdGlyph LCD_GLYPH_DIGIT_LAST = 304;  // glyphs above it are no digits
constexpr LcdGlyph LCD_GLYPH_PAGE_1 = 296;      // the PI and AR pages' sub-page digit
constexpr LcdGlyph LCD_GLYPH_PAGE_2 = 297;
// The LCD_EDIT constants are slots of m_lcdEdit. While this one is nonzero, ESC on a block page of
// the listing first goes to a T block page instead of back to the listing.
constexpr int LCD_EDIT_PT_COIL = 0;
// The listing cell the cursor goes back to when a block page opened from the listing is left.
constexpr int LCD_EDIT_RETURN_CELL = 2;
constexpr int LCD_EDIT_STATUS_LINE = 8;
constexpr int LCD_EDIT_SET_PAGE = 13;
constexpr int LCD_EDIT_QUICK_CLOCK = 14;
constexpr int NAME_CELL = 44;  // prefix, letter and two hex digits of a block page's name
constexpr int DR_NUMBER_CELL = 34;
// The bound for a cursor cell used as an index into the program's line and link bytes.
constexpr int LISTING_CELLS = PROG_MAX_LINES * LCD_LINE_CELLS;

// The number two cells show as hex digits; a cell that is no digit counts 0.
int HexNumberOf(LcdGlyph high, LcdGlyph low) {
    // The cells '1' and 'F' give 16 * 1 + 15 = 31. The max turns the negative result for a
    // character that is no digit into 0.
    return 16 * std::max(HexDigitValue(GlyphToChar(high)), 0) + std::max(HexDigitValue(GlyphToChar(low)), 0);
}

// A contact place's link byte after its vertical link is gone: a wire behind a contact, else nothing.
uint8_t LinkAfterContact(uint8_t byLetter) {
    return byLetter != ' ' && byLetter != 0 ? LINK_WIRE : LINK_NONE;
}

}  // namespace

int CLcdPanel::WindowBase() const {
    return m_state.m_bLcdWindowFromTop ? 0 : LCD_LINE_CELLS * m_state.m_nLcdTopLine;
}

// Level, page and top line stay as they are; a caller that needs them reset does it itself, as
// ShowMainList does. List lines count from 0, so an item n is found on line n - 1.
void CLcdPanel::ShowMainListAt(int nLine) {
    m_state.m_nLcdItem = 0;
    m_state.m_nLcdCursor = LCD_LINE_CELLS * nLine;
    DrawLcdMainMenu();
    m_state.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
}

// Enters the menu level from any state, with the list at its top and the arrow on the first line.
void CLcdPanel::ShowMainList() {
    m_state.m_nLcdLevel = 2;
    m_state.m_nLcdPage = 0;
    m_state.m_nLcdTopLine = 0;
    ShowMainListAt(0);
}

// Page -1 marks the home screen as left from the menu; OnHomeLevelEsc treats it like page 0 when
// it checks the password lock.
void CLcdPanel::GoHome() {
    m_state.m_nLcdLevel = 1;
    m_state.m_nLcdPage = -1;
    DrawLcdHomeScreen();
}

// The block page whose name the window shows (or the name kept while the clear question is up).
void CLcdPanel::ShowWindowBlockPage(bool bSaved) {
    LcdPanelState& s = m_state;
    const int b = WindowBase();
    // The clear question covers the name in the window, so then the copy OnPanelDel made is the
    // only source.
    const LcdGlyph* name = bSaved ? s.m_lcdSavedLine + 12 : s.m_lcd + b + NAME_CELL;
    if (s.m_bLcdPagedBlock) {
        // The window's last cell holds the sub-page digit. It is switched to the other page before
        // the draw; anything but page 1 becomes page 1.
        SetCell(b + 63, s.m_lcd[b + 63] == LCD_GLYPH_PAGE_1 ? LCD_GLYPH_PAGE_2 : LCD_GLYPH_PAGE_1);
        DrawLcdPiArPage(GlyphToChar(name[1]) == 'R' ? 24 : 22);
    } else if (name[0] == LCD_GLYPH_BLANK && name[1] == LCD_GLYPH_BLANK) {
        DrawLcdBlockPage('D', 'R', HexNumberOf(s.m_lcd[b + DR_NUMBER_CELL], s.m_lcd[b + DR_NUMBER_CELL + 1]));
    } else {
        DrawLcdBlockPage(GlyphToChar(name[0]), GlyphToChar(name[1]), HexNumberOf(name[2], name[3]));
    }
}

// Tests run from the innermost state outwards: a text screen on view, the password lock, a running
// program without text screens, the unlock prompt, and last the menu. Each press undoes one layer,
// so changing the order changes what a single ESC leaves.
void CLcdPanel::OnHomeLevelEsc() {
    LcdPanelState& s = m_state;
    if (s.m_bScreenView) {
        if (s.m_bScreenFieldEdit) {
            // The redraw drops what was typed. The selection flag is not touched, so a field still
            // selected takes another ESC.
            s.m_bScreenFieldEdit = 0;
            DrawTextMessage();
            ReloadCursorGlyph();
        } else if (s.m_bScreenFieldSel) {
            // The cell gets its own glyph back while the cursor still belongs to the field;
            // otherwise a cursor mark could stay on the text screen.
            RestoreCursorGlyph();
            s.m_bScreenFieldSel = 0;
        } else {
            s.m_bScreenView = 0;
            if (s.m_nActiveScreens == 0)
                DrawLcdHomeScreen();
            else
                ShowMainList();
        }
        return;
    }
    const int nPassword = m_program.m_nProgramPassword;
    // Shared by the lock and the unlock prompt, so that both start with the same cursor and the
    // glyph that fits the stored password.
    auto openPasswordPage = [&] {
        DrawLcdPasswordPage();
        s.m_nLcdCursor = PASSWORD_CURSOR;
        s.m_nLcdCursorGlyph = nPassword != 0 ? LCD_GLYPH_PASSWORD_SET : LCD_GLYPH_PASSWORD_NONE;
    };
    // With password 0xA123 ESC leads to the password page; with 0x9999 this test fails and the
    // menu can open. Active text screens switch the lock off here, and the prompt further down
    // takes over while the program runs.
    if (nPassword >= WHOLE_MENU_LOCK && (s.m_nLcdPage == -1 || s.m_nLcdPage == 0) &&
        s.m_nActiveScreens == 0) {
        if (s.m_bLcdPasswordEntry) {
            s.m_bLcdPasswordEntry = 0;
            s.m_nLcdLevel = 1;
            s.m_nLcdItem = 0;
        } else {
            s.m_bLcdPasswordEntry = 1;
            // Level 2 with item 12 makes the keys act on the password item, although the menu
            // itself was not opened. ESC in OnMenuEsc takes the level back to 1.
            s.m_nLcdLevel = 2;
            s.m_nLcdItem = 12;
            s.m_nLcdPage = 0;
            openPasswordPage();
        }
        return;
    }
    const bool bLive = m_hooks.Simulating() || m_hooks.Monitoring();
    if (bLive && s.m_nActiveScreens == 0) {
        ShowMainList();
        return;
    }
    // A live panel reaches this line only with active text screens, as the case without them has
    // returned above.
    if (bLive)
        s.m_bScreenStepped = 0;
    if (s.m_bPasswordPrompt && s.m_nLcdPage == 10) {
        // The first ESC only drops the digits being entered and leaves the prompt up; the next
        // one, with page no longer 10, closes it.
        s.m_nLcdPage = bLive ? -1 : 0;
        DrawLcdPasswordPage();
        ReloadCursorGlyph();
    } else if (s.m_bPasswordPrompt) {
        s.m_bPasswordPrompt = 0;
        if (!bLive)
            DrawLcdHomeScreen();
    } else if (!bLive || nPassword == 0) {
        ShowMainList();
    } else {
        // Active text screens with a password: the unlock prompt stands in for the menu.
        s.m_bPasswordPrompt = 1;
        std::fill(s.m_lcd, s.m_lcd + LCD_WINDOW_CELLS, LCD_GLYPH_BLANK);
        // Cell values left by an earlier page would otherwise still stand behind the blanked cells
        // when digits are entered.
        std::fill(std::begin(s.m_lcdCellValue), std::end(s.m_lcdCellValue), 0);
        openPasswordPage();
    }
}

// False when the key is ignored with no repaint.
bool CLcdPanel::OnMenuEsc() {
    LcdPanelState& s = m_state;
    // Page and window base are taken before a branch changes them, so the tests below see the
    // state at the key press.
    const int nPage = s.m_nLcdPage;
    const int b = WindowBase();
    switch (s.m_nLcdItem) {
        case 0:
            GoHome();
            break;
        case 1:
            if (nPage == 0 && !s.m_bKeyHold) {
                ShowMainList();
                s.m_lcdEdit[LCD_EDIT_STATUS_LINE] = 0;
            } else if (nPage == 0) {
                // The line-status overlay; one still pending is ended first so the backup stays the
                // listing itself.
                RestoreCursorGlyph();
                s.m_lcdEdit[LCD_EDIT_STATUS_LINE] = s.m_nLcdCursor / LCD_LINE_CELLS;
                if (s.m_bLineStatusShown) {
                    m_hooks.KillViewTimer(TIMER_LCD_RESTORE_BLINK);
                    std::copy(std::begin(s.m_lcdCopy), std::end(s.m_lcdCopy), std::begin(s.m_lcd));
                    s.m_bLineStatusShown = 0;
                }
                // The cursor glyph was restored above, so the backup holds no cursor mark. It must
                // be taken before DrawLcdLineStatus writes over the listing.
                std::copy(std::begin(s.m_lcd), std::end(s.m_lcd), std::begin(s.m_lcdCopy));
                // Blinking stops while the overlay is up; the handler of the restore timer copies
                // the listing back and starts it again.
                m_hooks.KillViewTimer(TIMER_LCD_BLINK);
                s.m_bLcdBlink = 0;
                m_hooks.SetViewTimer(TIMER_LCD_RESTORE_BLINK, LCD_OVERLAY_MS);
                s.m_bLineStatusShown = 1;
                DrawLcdLineStatus();
                ReloadCursorGlyph();
                // The hold is used up by this press, so the next ESC leaves the listing.
                s.m_bKeyHold = 0;
            } else if (nPage == 1 || nPage == 88) {
                // Page 1 or the delete-line question 88: nothing is committed, the listing is
                // drawn again and the cursor keeps its cell.
                DrawLcdLadder();
                ReloadCursorGlyph();
                s.m_nLcdPage = 0;
            } else if (nPage == 3 && s.m_lcdEdit[LCD_EDIT_PT_COIL]) {
                s.m_lcdEdit[LCD_EDIT_PT_COIL] = 0;
                // The number is read before the draw replaces the page. A shown 03 opens T block
                // 4, and the page stays 3, so a second ESC goes back to the listing.
                const int nNumber = HexNumberOf(s.m_lcd[b + NAME_CELL + 2], s.m_lcd[b + NAME_CELL + 3]);
                DrawLcdBlockPage(' ', 'T', nNumber + 1);
                s.m_nLcdCursor = b + 36;
                ReloadCursorGlyph();
            } else if (nPage == 3) {
                DrawLcdLadder();
                // The cursor moves first and its glyph is loaded after, as the glyph must come
                // from the cell the cursor now stands on.
                s.m_nLcdCursor = s.m_lcdEdit[LCD_EDIT_RETURN_CELL];
                ReloadCursorGlyph();
                // Left set, this flag would send ShowWindowBlockPage into its PI and AR branch for
                // a block that has no sub-pages.
                s.m_bLcdPagedBlock = 0;
                s.m_nLcdPage = 0;
            } else if (nPage == 4) {
                ShowWindowBlockPage(false);
                s.m_nLcdPage = 3;
                // The redrawn page may have a blank or a dot where the edited digit was, so the
                // cursor moves one cell right. The clamp keeps the read inside the buffer.
                const LcdGlyph g = s.m_lcd[std::clamp(s.m_nLcdCursor, 0, LCD_CELLS - 1)];
                if (g == LCD_GLYPH_BLANK || g == LCD_GLYPH_DOT)
                    s.m_nLcdCursor = std::min(s.m_nLcdCursor + 1, LCD_CELLS - 1);
                ReloadCursorGlyph();
            } else if (nPage == 89) {
                // The question replaced the page, so the block is found again by the name in the
                // saved line.
                ShowWindowBlockPage(true);
                ReloadCursorGlyph();
                s.m_nLcdPage = 3;
            }
            break;
        case 2:
        case 3:
            // A held ESC does nothing in these two items; false also keeps OnPanelEsc from asking
            // for a repaint.
            if (s.m_bKeyHold)
                return false;
            if (nPage == 3) {
                const int nLine = s.m_nLcdItem - 1;
                DrawLcdMainMenu();
                s.m_nLcdItem = 0;
                s.m_nLcdCursor = LCD_LINE_CELLS * nLine;
                s.m_nLcdPage = 0;
                SetCell(s.m_nLcdCursor, LCD_GLYPH_ARROW);
                s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
                // WindowBase follows the top line again from here on, so the block page's fixed
                // window must be given up when the item closes.
                s.m_bLcdWindowFromTop = 0;
                s.m_bLcdPagedBlock = 0;
                m_hooks.SetViewTimer(TIMER_DEVICE_POLL, DEVICE_POLL_MS);
            } else if (s.m_nLcdItem == 2 && nPage == 89) {
                ShowWindowBlockPage(true);
                ReloadCursorGlyph();
                s.m_nLcdPage = 3;
            } else if (s.m_nLcdItem == 2) {
                s.m_nLcdPage = 3;
                ShowWindowBlockPage(false);
                // The edit moved the cursor through the field; it goes back to the cell kept when
                // the edit began, and the slot is cleared once used.
                s.m_nLcdCursor = s.m_nLcdEditCell;
                s.m_nLcdEditCell = 0;
                ReloadCursorGlyph();
            } else {
                s.m_nLcdPage = 3;
                if (s.m_bLcdPagedBlock)
                    SetCell(b + 63,
                            s.m_lcd[b + 63] == LCD_GLYPH_PAGE_1 ? LCD_GLYPH_PAGE_2 : LCD_GLYPH_PAGE_1);
                // The name is read from the first buffer line here, columns 12 to 15, not from the
                // window's third line as on a block page.
                DrawLcdParamPage(GlyphToChar(s.m_lcd[12]), GlyphToChar(s.m_lcd[13]),
                                 HexNumberOf(s.m_lcd[14], s.m_lcd[15]));
                // Off a blank or a letter onto the nearest digit of the field.
                for (int i = 0; i < LCD_LINE_CELLS && s.m_nLcdCursor % LCD_LINE_CELLS != 13; ++i) {
                    const int c = s.m_nLcdCursor;
                    // The search ends on a glyph that is neither blank nor above the last digit,
                    // or at the buffer's edge.
                    if (c < 0 || c >= LCD_CELLS ||
                        (s.m_lcd[c] != LCD_GLYPH_BLANK && s.m_lcd[c] <= LCD_GLYPH_DIGIT_LAST))
                        break;
                    // Columns 0 to 7 search to the right, 8 to 15 to the left. With no digit at
                    // columns 7 and 8 the cursor would swing between them for ever, so the loop
                    // counts at most one line of steps; column 13 also ends it.
                    s.m_nLcdCursor += c % LCD_LINE_CELLS < 8 ? 1 : -1;
                }
                ReloadCursorGlyph();
            }
            break;
        case 5:
            if (nPage == 1) {
                s.m_nLcdPage = 0;
                DrawLcdDataRegList();
                const int c = s.m_nLcdCursor, nColumn = c % LCD_LINE_CELLS;
                // The redraw can leave the cursor on a blank beside the value. At column 5 with
                // another blank after it, it moves right; past column 9 it moves left, so column
                // 10 becomes 9. The c + 1 bound covers the look at the next cell.
                if (c >= 0 && c + 1 < LCD_CELLS && s.m_lcd[c] == LCD_GLYPH_BLANK) {
                    if (nColumn == 5 && s.m_lcd[c + 1] == LCD_GLYPH_BLANK)
                        ++s.m_nLcdCursor;
                    else if (nColumn > 9)
                        --s.m_nLcdCursor;
                }
                ReloadCursorGlyph();
            } else {
                DrawLcdMainMenu();
                s.m_nLcdItem = 0;
                s.m_nLcdCursor = 4 * LCD_LINE_CELLS;
                s.m_nLcdCursorGlyph = LCD_GLYPH_ARROW;
                m_hooks.SetViewTimer(TIMER_DEVICE_POLL, DEVICE_POLL_MS);
            }
            break;
        case 9:
            if (nPage == 10) {
                s.m_nLcdPage = 0;
                DrawLcdSetValues();
                ReloadCursorGlyph();
            } else {
                ShowMainListAt(8);
                s.m_lcdEdit[LCD_EDIT_SET_PAGE] = 1;
            }
            break;
        case 10:
            if (nPage == 10) {
                s.m_nLcdPage = 0;
                // The first cell tells which of the item's two pages is open: R stands only on the
                // clock page. Both redraws rely on that cell being intact.
                if (s.m_lcd[0] == LCD_GLYPH_R)
                    DrawLcdRtcSetPage();
                else
                    DrawLcdSummerTimePage();
                s.m_nLcdCursor = 4 * LCD_LINE_CELLS;
                ReloadCursorGlyph();
            } else {
                ShowMainListAt(9);
            }
            break;
        case 11:
            if (nPage == 10) {
                s.m_nLcdPage = 0;
                DrawLcdAnalogPage();
                ReloadCursorGlyph();
            } else {
                // Clears slots 10 to 12; the end is exclusive, so slot 13, the SET page, keeps its
                // value.
                std::fill(s.m_lcdEdit + 10, s.m_lcdEdit + 13, 0);
                ShowMainListAt(10);
            }
            break;
        case 12:
            if (nPage == 10) {
                // The digits entered are dropped; the stored password stays.
                s.m_nLcdPage = 0;
                DrawLcdPasswordPage();
                // Without this the four digits typed so far would stay behind the redrawn page and
                // count in the next entry.
                std::fill(s.m_lcdCellValue + 4, s.m_lcdCellValue + 8, 0);
                ReloadCursorGlyph();
            } else {
                // The page was opened from home by the password lock, not from the menu, so the
                // level goes back to home.
                if (s.m_bLcdPasswordEntry) {
                    s.m_bLcdPasswordEntry = 0;
                    s.m_nLcdLevel = 1;
                }
                ShowMainListAt(11);
                s.m_nLcdPage = 0;
            }
            break;
        case 13:
            if (nPage == 10) {
                s.m_nLcdPage = 0;
                DrawLcdLanguageList();
                ReloadCursorGlyph();
            } else {
                ShowMainListAt(12);
            }
            break;
        case 4:
        case 6:
        case 7:
        case 8:
        case 14:
            // These items have nothing to redraw when page 10 ends. Otherwise the list comes back
            // on the item's own line, 13 for item 14.
            if (nPage == 10)
                s.m_nLcdPage = 0;
            else
                ShowMainListAt(s.m_nLcdItem - 1);
            break;
        default:
            break;
    }
    return true;
}

// Level 1 goes to the home handler and level 2 to the menu handler. A repaint is requested once at
// the end, so the handlers need not do it.
void CLcdPanel::OnPanelEsc() {
    LcdPanelState& s = m_state;
    // A held ESC has a meaning only inside the menu, and item 5 has none for it.
    if (s.m_bKeyHold && (s.m_nLcdLevel != 2 || s.m_nLcdItem == 5))
        return;
    // A clock page opened straight from home closes to home, not to the main list. On page 10 the
    // test fails, so the first ESC ends the entry through item 10.
    if (s.m_lcdEdit[LCD_EDIT_QUICK_CLOCK] && s.m_nLcdPage != 10) {
        s.m_lcdEdit[LCD_EDIT_QUICK_CLOCK] = 0;
        GoHome();
        return;
    }
    if (s.m_nLcdLevel == 1)
        OnHomeLevelEsc();
    else if (s.m_nLcdLevel == 2 && !OnMenuEsc())
        return;
    m_hooks.RequestRepaint(false);
}

// Listing cell c is byte c of m_lines and of m_links: line c / 16, byte c % 16.
void CLcdPanel::DeleteAtCursor() {
    LcdPanelState& s = m_state;
    const int c = s.m_nLcdCursor;
    // Tested before the cursor is used as an index, since lines and links are written at c without
    // further checks.
    if (c < 0 || c >= LISTING_CELLS)
        return;
    RestoreCursorGlyph();
    uint8_t* lines = m_program.m_lines;
    uint8_t* links = m_program.m_links;
    const int nColumn = c % LCD_LINE_CELLS;
    if (nColumn == 3 || nColumn == 7 || nColumn == 11) {
        // Columns 3, 7 and 11 hold the links between contacts. The link bytes of the three cells
        // before the cursor go with the vertical link.
        std::fill(links + c - 3, links + c, 0);
        uint8_t& x = lines[c];
        if (x == LINK_UP_END)
            x = LinkAfterContact(lines[c - 3]);
        else if (x == LINK_JUNCTION)
            x = LINK_DOWN;
        if (x == LINK_DOWN)
            x = LinkAfterContact(lines[c - 3]);
        else if (x == LINK_JUNCTION)
            x = LINK_UP_END;
        // The line above loses its downward part; line 0 has no line above.
        if (c >= LCD_LINE_CELLS) {
            // For c = 19 this is byte 3, with its contact at 0. A junction there keeps its upward
            // part, which belongs to the line above it.
            uint8_t& y = lines[c - LCD_LINE_CELLS];
            if (y == LINK_DOWN)
                y = LinkAfterContact(lines[c - LCD_LINE_CELLS - 3]);
            else if (y == LINK_JUNCTION)
                y = LINK_UP_END;
        }
    } else if ((nColumn == 2 || nColumn == 6 || nColumn == 10) && c >= LCD_LINE_CELLS) {
        // The units digit of a contact deletes nothing below line 0.
        ReloadCursorGlyph();
        // Nothing was changed, so no undo state is saved and the program is not marked as
        // modified.
        return;
    } else {
        // A place is four cells wide, so cell 21 belongs to the group starting at 20: a letter,
        // two digits and the link cell.
        const int g = c / 4 * 4;
        links[g] = links[g + 1] = 0;
        std::fill(lines + g, lines + g + 3, ' ');
        // The last group has no link cell, so all four cells are blanked. Elsewhere only a plain
        // wire goes; a vertical link stays, as it also joins a neighbouring line.
        if (nColumn >= 12)
            lines[g + 3] = ' ';
        else if (lines[g + 3] == LINK_WIRE)
            lines[g + 3] = LINK_NONE;
        // The shown glyph counts too: a dash in the fourth cell clears both the byte and the cell.
        if (s.m_lcd[g + 3] == CharToGlyph('-')) {
            lines[g + 3] = LINK_NONE;
            s.m_lcd[g + 3] = LCD_GLYPH_BLANK;
        }
    }
    // Operand usage and screen fields are brought in line with the deletion before the undo state
    // is saved, so the state holds the complete result.
    m_program.UpdateOperandUsage();
    RemoveStaleScreenFields(m_program);
    m_hooks.SetModified();
    m_hooks.SaveUndoState();
    DrawLcdLadder();
    ReloadCursorGlyph();
}

// A plain DEL acts only on the listing; a held one first opens a question, for a line on the
// listing or for the block on a block page. Other states just get a repaint.
void CLcdPanel::OnPanelDel() {
    LcdPanelState& s = m_state;
    const bool bLive = m_hooks.Simulating() || m_hooks.Monitoring();
    // The running program's listing is not edited. The test covers the block pages opened from the
    // listing as well, but not item 2.
    if (s.m_nLcdLevel == 2 && s.m_nLcdItem == 1 && bLive)
        return;
    if (s.m_nLcdLevel == 2 && s.m_nLcdItem == 1 && s.m_nLcdPage == 0) {
        if (s.m_bKeyHold) {
            // The cursor mark comes off before the question is drawn, and the glyph is loaded
            // again from the cell as it then looks.
            RestoreCursorGlyph();
            s.m_nLcdPage = 88;
            DrawLcdDeleteLineQuestion();
            ReloadCursorGlyph();
            s.m_bKeyHold = 0;
        } else {
            DeleteAtCursor();
        }
    } else if (s.m_nLcdLevel == 2 && (s.m_nLcdItem == 1 || s.m_nLcdItem == 2) && s.m_nLcdPage == 3 &&
               s.m_bKeyHold) {
        RestoreCursorGlyph();
        s.m_bKeyHold = 0;
        // ESC finds its way back by this page number, and ShowWindowBlockPage then takes the name
        // from the saved line.
        s.m_nLcdPage = 89;
        const int b = WindowBase();
        // The four name glyphs must be copied before the question is drawn over them, and after
        // RestoreCursorGlyph, or a cursor standing on the name would be saved in place of its
        // glyph.
        std::copy(s.m_lcd + b + NAME_CELL, s.m_lcd + b + NAME_CELL + 4, s.m_lcdSavedLine + 12);
        DrawLcdClearBlockQuestion();
        ReloadCursorGlyph();
    }
    m_hooks.RequestRepaint(false);
}
