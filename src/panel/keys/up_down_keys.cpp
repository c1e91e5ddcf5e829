// Front-panel keypad: Up and Down, which step a value or move the cursor; they mirror each other, Down's rows
// standing beside the rows of Up they replace. The key's rows join its table as its pages are built; until
// then a key only repaints.
#include <array>

#include "panel/keys/key_rules.h"
#include "panel/keys/panel_routes.h"

namespace {

constexpr std::array<PanelRoute, 0> UP_ROUTES{};
static_assert(RoutesAreDistinct(UP_ROUTES));
constexpr std::array<PanelRoute, 0> DOWN_ROUTES{};
static_assert(RoutesAreDistinct(DOWN_ROUTES));

}  // namespace

namespace panel {

void OnPanelUp(PanelContext& ctx) {
    RunRoute(UP_ROUTES, ctx);
}

void OnPanelDown(PanelContext& ctx) {
    RunRoute(DOWN_ROUTES, ctx);
}

}  // namespace panel
