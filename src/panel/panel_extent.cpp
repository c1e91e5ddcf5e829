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

namespace {

// The left and top edges of everything the panel paints, as PanelContentReach has its right and
// bottom ones.
PanelPoint PanelContentStart(const PanelGeometry& g, int nModelCode, int cxPanel, int nScreenWidth,
                             bool bRunning, int nModules) {
    PanelPoint start = g.origin;
    auto take = [&](int left, int top) {
        start.x = std::min(start.x, left);
        start.y = std::min(start.y, top);
    };
    if (g.bLcdPanel)
        take(g.lcdBackground.x, g.lcdBackground.y);
    if (!bRunning || nModules < 1 || nModules > 3)
        return start;
    const PanelPoint strip = PanelModuleStripAt(g, nModelCode, cxPanel, nScreenWidth);
    take(strip.x, strip.y);
    for (const auto* pRects : {&g.expansionSwitches, &g.expansionLamps})
        for (size_t i = 0; i < pRects->size() && i < size_t(4 * nModules); ++i)
            take((*pRects)[i].x, (*pRects)[i].y);
    return start;
}

}  // namespace

PanelPoint PanelAreaFor(int nModelCode, bool bRunning, int nScreenWidth, int cxClient, int cyClient,
                        int nModules) {
    PanelPoint area{std::max(cxClient, 1), std::max(cyClient, 1)};
    // Everything is centred in the area, so each pixel the area grows by moves it by half of one; the
    // halves are rounded, so a second round may be needed; a few rounds always do.
    for (int nRound = 0; nRound < 4; ++nRound) {
        const PanelGeometry g = LayoutPanel(nModelCode, bRunning, nScreenWidth, area.x, area.y);
        const PanelPoint start = PanelContentStart(g, nModelCode, area.x, nScreenWidth, bRunning, nModules);
        if (start.x >= 0 && start.y >= PANEL_FOOTER_HEIGHT)
            return area;
        area.x += std::max(0, 2 * -start.x + (start.x < 0 ? 1 : 0));
        area.y += std::max(0, 2 * (PANEL_FOOTER_HEIGHT - start.y) + (start.y < PANEL_FOOTER_HEIGHT ? 1 : 0));
    }
    return area;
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
