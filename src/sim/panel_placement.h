// Simulation: where a floating window opens on a small screen. A panel goes where its own rule puts
// it when that place lies inside the display and clear of the windows already open; otherwise it
// goes to the nearest place that is, so that panels opened together do not pile up on one another or
// hang off the screen. Window-free: rectangles in screen pixels, in and out.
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
