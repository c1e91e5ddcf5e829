// Front-panel keypad: a key's behaviour as a table of routes. A route names a state, (level, item,
// page), and the rule that runs there; FindRoute picks the row of the exact state, then the row for
// any page of the item, then the row for any item of the level. Each key file ends in its table, and a
// compile-time check refuses two rows for one state, so the table reads as the key's whole story.
#pragma once

#include <span>

#include "panel/lcd_menu_state.h"
#include "panel/panel_context.h"

// What a rule leaves for the key's end: a repaint of the view, or nothing at all.
enum class KeyEnd : bool { Quiet, Repaint };

using PanelRule = KeyEnd (*)(PanelContext& ctx);

constexpr int ANY_PAGE = -1000;

struct PanelRoute {
    int nLevel;
    MenuItem item;  // MenuItem::Any: every item of the level
    int nPage;      // ANY_PAGE: every page of the item
    PanelRule rule;
};

// No two rows name the same state. Any table whose rows name a state (nLevel, item, nPage) serves: the
// key routes here, and Up and Down's rows, which carry Down's own rule beside Up's.
template <typename Row>
constexpr bool RoutesAreDistinct(std::span<const Row> routes) {
    for (size_t i = 0; i < routes.size(); ++i)
        for (size_t j = i + 1; j < routes.size(); ++j)
            if (routes[i].nLevel == routes[j].nLevel && routes[i].item == routes[j].item &&
                routes[i].nPage == routes[j].nPage)
                return false;
    return true;
}
constexpr bool RoutesAreDistinct(std::span<const PanelRoute> routes) {
    return RoutesAreDistinct<PanelRoute>(routes);
}

// The row for the state: the exact one, else the item's any-page row, else the level's any-item row;
// null when the key has no row for the state.
template <typename Row>
constexpr const Row* FindRoute(std::span<const Row> routes, const LcdPanelState& s) {
    const MenuItem item = ItemOf(s);
    const Row* pAnyPage = nullptr;
    const Row* pAnyItem = nullptr;
    for (const Row& r : routes) {
        if (r.nLevel != s.m_nLcdLevel)
            continue;
        if (r.item == item && r.nPage == s.m_nLcdPage)
            return &r;
        if (r.item == item && r.nPage == ANY_PAGE)
            pAnyPage = &r;
        else if (r.item == MenuItem::Any && r.nPage == ANY_PAGE)
            pAnyItem = &r;
    }
    return pAnyPage ? pAnyPage : pAnyItem;
}
constexpr const PanelRoute* FindRoute(std::span<const PanelRoute> routes, const LcdPanelState& s) {
    return FindRoute<PanelRoute>(routes, s);
}

// Runs the state's rule and ends the key as it says; a state without a row only repaints.
inline void RunRoute(std::span<const PanelRoute> routes, PanelContext& ctx) {
    const PanelRoute* pRoute = FindRoute(routes, ctx.m_state);
    if (!pRoute || pRoute->rule(ctx) == KeyEnd::Repaint)
        ctx.m_hooks.RequestRepaint(false);
}

namespace panel {

// Each key's table, for the checks that read them as tables.
std::span<const PanelRoute> EscRoutes();
std::span<const PanelRoute> DelRoutes();
std::span<const PanelRoute> OkRoutes();

}  // namespace panel
