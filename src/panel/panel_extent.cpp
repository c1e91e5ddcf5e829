// Front-panel display: the module strip's place and the reach of the panel's painting.
#include "panel/panel_extent.h"

#include <algorithm>

#include "model/element_kinds.h"

namespace {

constexpr int LCD_GROUND_W = 258, LCD_GROUND_H = 155;

}  // namespace

PanelPoint PanelModuleStripAt(const PanelGeometry& g, int nModelCode, int cxPanel, int nScreenWidth) {
    const bool bLarge = nModelCode & MODEL_LARGE_PANEL;
    return {(cxPanel - PANEL_MODULE_STRIP_WIDTH) / 2 - (bLarge ? 80 : 0),
            g.origin.y + g.nPictureHeight + 10 - (bLarge && nScreenWidth == 800 ? 33 : 0)};
}

PanelPoint PanelContentReach(const PanelGeometry& g, int nModelCode, int cxPanel, int nScreenWidth,
                             bool bRunning, int nModules) {
    PanelPoint reach{g.origin.x + g.nPictureWidth, g.origin.y + g.nPictureHeight};
    auto take = [&](int right, int bottom) {
        reach.x = std::max(reach.x, right);
        reach.y = std::max(reach.y, bottom);
    };
    if (g.bLcdPanel)
        take(g.lcdBackground.x + LCD_GROUND_W, g.lcdBackground.y + LCD_GROUND_H);
    if (!bRunning || nModules < 1 || nModules > 3)
        return reach;
    const PanelPoint strip = PanelModuleStripAt(g, nModelCode, cxPanel, nScreenWidth);
    take(strip.x + PANEL_MODULE_LEFT + PANEL_MODULE_STEP * (nModules - 1) + PANEL_MODULE_WIDTH,
         strip.y + PANEL_MODULE_STRIP_HEIGHT);
    for (const auto* pRects : {&g.expansionSwitches, &g.expansionLamps})
        for (size_t i = 0; i < pRects->size() && i < size_t(4 * nModules); ++i)
            take((*pRects)[i].x + (*pRects)[i].w, (*pRects)[i].y + (*pRects)[i].h);
    return reach;
}
