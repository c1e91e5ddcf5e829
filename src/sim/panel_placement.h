// Simulation: where a floating window opens on a small screen. A panel goes where its own rule puts
// it when that place lies inside the display and clear of the main window's bars and of what the
// user works in the windows already open; otherwise it goes to the nearest place that is, so that
// panels opened together do not pile up on one another, hide the menus or hang off the screen.
// Window-free: rectangles in screen pixels, in and out.
#pragma once

#include <vector>

struct PlaceRect {
    int x, y, w, h;
    bool operator==(const PlaceRect&) const = default;
};

// A rectangle of want's size: want itself when it lies inside display and overlaps none of taken;
// else the one nearest to it (the shortest move of its corner) that does. A window larger than the
// display keeps its top-left corner inside it, so its title bar can still be reached. When no place
// is clear of taken, the place inside the display that covers the least of the taken rectangles,
// the nearest of those. An empty taken list only keeps want inside the display.
PlaceRect PlaceInFreeSpace(const PlaceRect& want, const PlaceRect& display,
                           const std::vector<PlaceRect>& taken);

// What a panel keeps clear of as it opens. The bars (the main window's menu bar and tool bars) come
// first: a panel covers them only when no place inside the display is clear of them. The taken
// rectangles (the controls and title bars of the panels already open, the relay's picture) come
// next: covered only where no place clear of both is left, and then as little as can be.
struct PlaceObstacles {
    std::vector<PlaceRect> bars;
    std::vector<PlaceRect> taken;
};

// A rectangle of want's size: want itself when it lies inside display and covers no obstacle; else
// the nearest one (the shortest move of its corner) that covers the least of the bars, then the
// least of the taken rectangles. A window larger than the display keeps its top-left corner inside
// it.
PlaceRect PlacePanel(const PlaceRect& want, const PlaceRect& display, const PlaceObstacles& obstacles);

// A panel that opens together with others: the rectangle its own rule or the user gave it, what the
// user works in it (its title bar and controls) relative to its top-left corner, and whether the
// user left it there.
struct PanelToPlace {
    PlaceRect want;
    std::vector<PlaceRect> worked;
    bool bUserPlace = false;
};

// Where panels opened together go, one rectangle of each one's size in their order. A layout is
// clear when every panel lies inside the display, covers no bar and none of the taken rectangles,
// and no panel covers what the user works in another. The places PlacePanel gives them one after
// another are kept when clear. Else the panels the user placed keep their places where those are
// clear and the others are packed from the display's top-left, largest first, each at the first
// clear place row by row. Where neither is clear the first
// that keeps the panels apart and off the bars stands, covering the least of the taken rectangles;
// where none does, the places PlacePanel gives them one after another.
std::vector<PlaceRect> PlacePanels(const std::vector<PanelToPlace>& panels, const PlaceRect& display,
                                   const PlaceObstacles& obstacles);
