// Front-panel keypad: SEL, which starts an edit or cycles an operand's kind.
// The key's rows join its table as its pages are built; until then a key only repaints.
#include <array>

#include "panel/keys/key_rules.h"
#include "panel/keys/panel_routes.h"

namespace {

constexpr std::array<PanelRoute, 0> SEL_ROUTES{};
static_assert(RoutesAreDistinct(SEL_ROUTES));

}  // namespace

namespace panel {

void OnPanelSel(PanelContext& ctx) {
    RunRoute(SEL_ROUTES, ctx);
}

}  // namespace panel
