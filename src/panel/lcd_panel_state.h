// Front-panel display: the state of the simulated relay's LCD and menus, shared by every renderer and
// key handler: the glyph buffer and its backup, the cursor and its blink phase, the menu level, item
// and page with their window lines, the home level's text-screen and password flags and the values
// being entered. Plain data with the defaults of a new view; the view derives from it and so does the
// panel runner's own state.
#pragma once

#include "panel/lcd_glyphs.h"

constexpr int LCD_CELLS = 5000;
constexpr int LCD_LINE_CELLS = 16;
constexpr int LCD_WINDOW_CELLS = 64;  // four lines of sixteen

struct LcdPanelState {
    LcdGlyph m_lcd[LCD_CELLS] = {};
    LcdGlyph m_lcdCopy[LCD_CELLS] = {};  // the buffer kept while a timed overlay is shown
    LcdGlyph m_lcdSavedLine[16] = {};    // the block name while the clear-block question is shown
    int m_charToGlyph[256] = {};

    int m_nLcdCursor = 0;       // a cell of m_lcd
    int m_nLcdCursorGlyph = 0;  // the glyph the cursor cell really holds
    int m_bLcdBlink = 0;        // blink phase, flipped by the blink timer

    int m_nLcdLevel = 1;  // 1 home level, 2 menu
    int m_nLcdItem = 0;   // 0 the main list, else the open item (its line in the list + 1)
    int m_nLcdPage = -1;  // the sub-state of the level and item; -1 the home screen just entered
    int m_nLcdTopLine = 0;
    int m_nLanguageTopLine = 0;
    int m_nRegisterTopLine = 0;
    int m_bLcdWindowFromTop = 0;  // a block page's window starts at cell 0

    int m_bLcdRun = 0;      // the RUN list is shown: the simulated or monitored relay runs
    int m_bLcdMessage = 0;  // the password-lock notice is on the LCD
    int m_nNoticeTicks = 0;

    // The home level: the text screens and the unlock prompt.
    int m_bScreenView = 0;
    int m_bScreenFieldSel = 0;
    int m_bScreenFieldEdit = 0;
    int m_nActiveScreens = 0;
    int m_nLastActiveScreen = 0;   // the highest text screen that is on
    int m_nFirstActiveScreen = 0;  // the lowest
    int m_nNewActiveScreen = 0;    // the highest that has just come on
    int m_nHomePage = 0;           // the status page shown, 0 the main home page
    int m_bScreenStepped = 0;      // Up or Down chose the screen: the ticks keep it
    int m_nTextScreen = 0;         // the screen shown 1..31; 32..45 stand for home page 45 - value
    // 1 marks the first value cell of an M or N field shown while running, which the panel can select.
    int m_screenFields[LCD_WINDOW_CELLS] = {};
    int m_nScreenMarkerState = 0;  // the state OK gives the marker of a selected M field
    int m_bPasswordPrompt = 0;
    int m_bLcdPasswordEntry = 0;  // the PASSWORD item, entered because the whole menu is locked

    // Working values of editing.
    int m_lcdCellValue[LCD_WINDOW_CELLS] = {};
    int m_lcdEdit[15] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    int m_nLcdEditCell = 0;
    int m_bLcdPagedBlock = 0;
    int m_nLastRefNumber = 0;    // the number of the last T, C or two-letter reference read from the cells
    int m_bLineStatusShown = 0;  // the line-status overlay is on and its restore timer pending
    int m_bKeyHold = 0;
    int m_bCtrlDown = 0;          // Ctrl went down with the keypad inputs off: releases leave them on
    int m_rtcEdit[5] = {};        // the clock being entered: weekday, hour, minute, month, day
    int m_bHomeAnalogScaled = 0;  // home page 11 shows A05..A08 as currents (x 4, mA)

    // The text-screen bookkeeping of the home level goes back to its defaults.
    void ClearTextScreenState() {
        m_nActiveScreens = m_nLastActiveScreen = m_nFirstActiveScreen = m_nNewActiveScreen = 0;
        m_bScreenView = m_bScreenFieldSel = m_bScreenFieldEdit = m_bScreenStepped = 0;
    }
};
