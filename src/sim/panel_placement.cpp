// Simulation: the nearest free place of a floating window inside the display.
#include "sim/panel_placement.h"

#include <algorithm>
#include <tuple>

namespace {

long long OverlapArea(const PlaceRect& a, const PlaceRect& b) {
    const long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The start of a span of nSize kept inside the span nLo..nLo + nLength; a span longer than that one
// keeps its start at nLo.
int KeepInside(int nStart, int nSize, int nLo, int nLength) {
    return std::max(nLo, std::min(nStart, nLo + nLength - nSize));
}

// The starts along one axis where the nearest free place can lie: the wanted one, the display's two
// edges and the two sides of every taken rectangle. The nearest point of a region bounded by such
// edges has each of its coordinates either the wanted one or on an edge, so no other start can win.
std::vector<int> Starts(int nWant, int nSize, int nLo, int nLength, const std::vector<PlaceRect>& taken,
                        bool bX) {
    std::vector<int> starts{nWant, nLo, nLo + nLength - nSize};
    for (const PlaceRect& t : taken) {
        const int nTakenStart = bX ? t.x : t.y;
        const int nTakenSize = bX ? t.w : t.h;
        starts.push_back(nTakenStart + nTakenSize);
        starts.push_back(nTakenStart - nSize);
    }
    for (int& n : starts)
        n = KeepInside(n, nSize, nLo, nLength);
    return starts;
}

}  // namespace

PlaceRect PlacePanel(const PlaceRect& want, const PlaceRect& display, const PlaceObstacles& obstacles) {
    std::vector<PlaceRect> edges = obstacles.bars;
    edges.insert(edges.end(), obstacles.taken.begin(), obstacles.taken.end());
    const std::vector<int> xs = Starts(want.x, want.w, display.x, display.w, edges, true);
    const std::vector<int> ys = Starts(want.y, want.h, display.y, display.h, edges, false);
    auto covered = [](const PlaceRect& r, const std::vector<PlaceRect>& rects) {
        long long n = 0;
        for (const PlaceRect& t : rects)
            n += OverlapArea(r, t);
        return n;
    };
    PlaceRect best = {xs.front(), ys.front(), want.w, want.h};
    std::tuple<long long, long long, long long> bestCost{-1, -1, -1};
    for (const int x : xs) {
        for (const int y : ys) {
            const PlaceRect r{x, y, want.w, want.h};
            const long long dx = x - want.x, dy = y - want.y;
            const std::tuple<long long, long long, long long> cost{
                covered(r, obstacles.bars), covered(r, obstacles.taken), dx * dx + dy * dy};
            if (std::get<0>(bestCost) < 0 || cost < bestCost) {
                best = r;
                bestCost = cost;
            }
        }
    }
    return best;
}

PlaceRect PlaceInFreeSpace(const PlaceRect& want, const PlaceRect& display,
                           const std::vector<PlaceRect>& taken) {
    return PlacePanel(want, display, {{}, taken});
}
