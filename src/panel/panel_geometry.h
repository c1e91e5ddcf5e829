// Front-panel display: the geometry of the simulated relay's front panel for a model, as pure
// functions: where the picture stands, the LCD's cells, the key polygons with their highlight and
// centre points, and, while running, the input switches, output lamps and knobs. Painting, the mouse
// and the keypad all read this one layout, in panel coordinates.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/element_kinds.h"
#include "panel/lcd_cell_geometry.h"
#include "panel/panel_key.h"

struct PanelPoint {
    int x, y;
    bool operator==(const PanelPoint&) const = default;
};
struct PanelRect {
    int x, y, w, h;
    bool operator==(const PanelRect&) const = default;
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

constexpr int PANEL_KEY_COUNT = 8;
constexpr int PANEL_KNOBS = 4;

struct PanelGeometry {
    PanelPoint origin;  // the picture's top-left corner
    int nPictureWidth = 0;
    int nPictureHeight = 0;
    unsigned nPicture = 0;  // the device picture's bitmap id
    bool bLcdPanel = false;
    PanelPoint lcdBackground;  // with bLcdPanel: bitmap 902 and the status lamp
    PanelPoint statusLamp;
    std::array<PanelRect, LCD_LAYOUT_CELLS> lcdCells{};
    std::array<std::vector<PanelPoint>, PANEL_KEY_COUNT> keyPolygons;  // by PanelKey
    std::array<PanelPoint, PANEL_KEY_COUNT> keyHighlight{};
    std::array<PanelPoint, PANEL_KEY_COUNT> keyCentre{};
    // Laid out only while running; empty or zero when stopped.
    std::vector<PanelRect> inputSwitches;                  // I01..
    std::vector<PanelRect> outputLamps;                    // Q01..
    std::vector<PanelRect> expansionSwitches;              // X01..X0C
    std::vector<PanelRect> expansionLamps;                 // Y01..Y0C
    std::array<PanelRect, PANEL_KNOBS * 4> knobDigits{};   // knob k, digit d at 4k + d
    std::array<PanelRect, PANEL_KNOBS * 3> knobButtons{};  // knob k, button b at 3k + b
};

// The layout for a model code, running (simulating or monitoring) or stopped, on a screen of the given
// width, in a panel area of cxPanel x cyPanel.
PanelGeometry LayoutPanel(int nModelCode, bool bRunning, int nScreenWidth, int cxPanel, int cyPanel);

// The device picture of a model code, stopped or running; 0 for a code without a picture of its own.
unsigned PanelPictureId(int nModelCode, bool bRunning);

// The key whose polygon holds the point (the winding rule), tried in PanelKey order; -1 for none.
int HitTestPanelKey(const PanelGeometry& geometry, int x, int y);
