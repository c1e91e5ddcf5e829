// Front-panel display: where the module strip of a running relay stands, how far everything the
// panel paints reaches to the right and down, which is as far as the panel's window scrolls, and the
// panel area a window of a given size lays the relay out in.
#pragma once

#include "panel/panel_geometry.h"

constexpr int PANEL_MODULE_STRIP_WIDTH = 583;  // the strip is centred by this width
constexpr int PANEL_MODULE_STRIP_HEIGHT = 55;
constexpr int PANEL_MODULE_LEFT = 282, PANEL_MODULE_STEP = 114, PANEL_MODULE_WIDTH = 91;
constexpr int PANEL_FOOTER_HEIGHT = 14;  // the row of texts along the panel's top edge

// The top-left corner of the module strip (absolute), below the running picture.
PanelPoint PanelModuleStripAt(const PanelGeometry& g, int nModelCode, int cxPanel, int nScreenWidth);

// The right and bottom edges of the picture, the LCD ground and, while running with 1..3 modules,
// the module strip, its modules and the expansion switches and lamps.
PanelPoint PanelContentReach(const PanelGeometry& g, int nModelCode, int cxPanel, int nScreenWidth,
                             bool bRunning, int nModules);

// The panel area (cxPanel, cyPanel) for a window whose client area is cxClient x cyClient: the client
// area, so the relay stands in the middle of the window, made larger where the picture, the LCD ground
// or, while running with 1..3 modules, the module strip and expansion switches would start left of
// the window's corner or under the footer's row, where no scrolling would reach them.
PanelPoint PanelAreaFor(int nModelCode, bool bRunning, int nScreenWidth, int cxClient, int cyClient,
                        int nModules);
