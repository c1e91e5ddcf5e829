// Front-panel display: where the module strip of a running relay stands, and how far everything the
// panel paints reaches to the right and down, which is as far as the panel's window scrolls.
#pragma once

#include "panel/panel_geometry.h"

constexpr int PANEL_MODULE_STRIP_WIDTH = 583;  // the strip is centred by this width
constexpr int PANEL_MODULE_STRIP_HEIGHT = 55;
constexpr int PANEL_MODULE_LEFT = 282, PANEL_MODULE_STEP = 114, PANEL_MODULE_WIDTH = 91;

// The top-left corner of the module strip (absolute), below the running picture.
PanelPoint PanelModuleStripAt(const PanelGeometry& g, int nModelCode, int cxPanel, int nScreenWidth);

// The right and bottom edges of the picture, the LCD ground and, while running with 1..3 modules,
// the module strip, its modules and the expansion switches and lamps.
PanelPoint PanelContentReach(const PanelGeometry& g, int nModelCode, int cxPanel, int nScreenWidth,
                             bool bRunning, int nModules);
