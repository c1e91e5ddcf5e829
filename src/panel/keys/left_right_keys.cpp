// Front-panel keypad: Left and Right, which move the cursor within a field or a line and leave a ladder
// element. The key's rows join its table as its pages are built; until then a key only repaints.
#include <array>

#include "panel/keys/key_rules.h"
#include "panel/keys/panel_routes.h"

namespace {

constexpr std::array<PanelRoute, 0> LEFT_ROUTES{};
static_assert(RoutesAreDistinct(LEFT_ROUTES));
constexpr std::array<PanelRoute, 0> RIGHT_ROUTES{};
static_assert(RoutesAreDistinct(RIGHT_ROUTES));

}  // namespace

namespace panel {

void OnPanelLeft(PanelContext& ctx) {
    RunRoute(LEFT_ROUTES, ctx);
}

void OnPanelRight(PanelContext& ctx) {
    RunRoute(RIGHT_ROUTES, ctx);
}

}  // namespace panel
