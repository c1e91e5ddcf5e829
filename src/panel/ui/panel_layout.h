// Front-panel display: the geometry of the simulated relay's front panel.
// Written by the panel layout; the knob readouts start as "0.00".
#pragma once

#include <wx/gdicmn.h>

#include "panel/lcd_glyphs.h"

struct PanelLayout {
    static constexpr int KNOB_COUNT = 4;
    LcdGlyph m_knobDigits[KNOB_COUNT * 4] = {};  // knob k, digit d at 4k + d
    wxRect m_knobButtons[KNOB_COUNT * 3];        // knob k, button b at 3k + b: step, down, up
    int m_nKnobStep[KNOB_COUNT] = {};            // selected digit of each knob
    wxPoint m_ptLcd;                             // the top-left corner of the LCD's first cell
};

// A remembered place of a floating panel.
struct PanelPlace {
    wxRect m_rect;
    bool m_bValid = false;
};
