// Simulation: the nearest free place of a floating window inside the display.
#include "sim/panel_placement.h"

#include <algorithm>
#include <compare>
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
    // Many controls share their edges; each start is tried once, the first one kept.
    std::vector<int> unique;
    for (const int n : starts)
        if (std::find(unique.begin(), unique.end(), n) == unique.end())
            unique.push_back(n);
    return unique;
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

namespace {

PlaceRect Shifted(const PlaceRect& r, const PlaceRect& by) {
    return {r.x + by.x, r.y + by.y, r.w, r.h};
}

long long CoveredArea(const PlaceRect& r, const std::vector<PlaceRect>& rects) {
    long long n = 0;
    for (const PlaceRect& t : rects)
        n += OverlapArea(r, t);
    return n;
}

bool Inside(const PlaceRect& r, const PlaceRect& display) {
    return r.x >= display.x && r.y >= display.y && r.x + r.w <= display.x + display.w &&
           r.y + r.h <= display.y + display.h;
}

// What a layout covers: the area of the display it leaves, of the bars, of the other panels' worked
// parts and of the taken rectangles, in that order of weight. All naughts for a clear layout.
struct LayoutCost {
    long long nOutside = 0, nBars = 0, nPanels = 0, nTaken = 0;
    auto operator<=>(const LayoutCost&) const = default;
    bool Clear() const { return *this == LayoutCost{}; }
};

LayoutCost CostOf(const std::vector<PanelToPlace>& panels, const std::vector<PlaceRect>& placed,
                  const PlaceRect& display, const PlaceObstacles& obstacles) {
    LayoutCost cost;
    for (size_t i = 0; i < placed.size(); ++i) {
        const PlaceRect& r = placed[i];
        cost.nOutside += (long long)r.w * r.h - OverlapArea(r, display);
        cost.nBars += CoveredArea(r, obstacles.bars);
        cost.nTaken += CoveredArea(r, obstacles.taken);
        for (size_t j = 0; j < placed.size(); ++j)
            if (j != i)
                for (const PlaceRect& w : panels[j].worked)
                    cost.nPanels += OverlapArea(r, Shifted(w, placed[j]));
    }
    return cost;
}

// The panels placed so far in a packing: their rectangles and their worked parts on the display.
struct Packed {
    std::vector<PlaceRect> rects;
    std::vector<PlaceRect> worked;
};

bool ClearAt(const PanelToPlace& panel, const PlaceRect& r, const PlaceRect& display,
             const PlaceObstacles& obstacles, const Packed& packed) {
    if (!Inside(r, display) || CoveredArea(r, obstacles.bars) > 0 || CoveredArea(r, obstacles.taken) > 0 ||
        CoveredArea(r, packed.worked) > 0)
        return false;
    for (const PlaceRect& w : panel.worked)
        if (CoveredArea(Shifted(w, r), packed.rects) > 0)
            return false;
    return true;
}

// The starts along one axis where a packed panel's first clear place can lie: the display's edge and
// every far edge of what it must keep clear of, for the panel's own corner and for its worked parts.
std::vector<int> PackStarts(const PanelToPlace& panel, const PlaceRect& display,
                            const PlaceObstacles& obstacles, const Packed& packed, bool bX) {
    const auto far = [bX](const PlaceRect& r) { return bX ? r.x + r.w : r.y + r.h; };
    std::vector<int> starts{bX ? display.x : display.y};
    for (const std::vector<PlaceRect>* pRects : {&obstacles.bars, &obstacles.taken, &packed.worked})
        for (const PlaceRect& r : *pRects)
            starts.push_back(far(r));
    for (const PlaceRect& r : packed.rects) {
        starts.push_back(far(r));
        for (const PlaceRect& w : panel.worked)
            starts.push_back(far(r) - (bX ? w.x : w.y));
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

void AddPacked(const PanelToPlace& panel, const PlaceRect& r, Packed& packed) {
    packed.rects.push_back(r);
    for (const PlaceRect& w : panel.worked)
        packed.worked.push_back(Shifted(w, r));
}

// The first clear place of a panel row by row from the display's top-left; where there is none, the
// place PlacePanel gives its own one among what is packed.
PlaceRect PackOne(const PanelToPlace& panel, const PlaceRect& display, const PlaceObstacles& obstacles,
                  const Packed& packed) {
    const std::vector<int> xs = PackStarts(panel, display, obstacles, packed, true);
    for (const int y : PackStarts(panel, display, obstacles, packed, false))
        for (const int x : xs)
            if (const PlaceRect r{x, y, panel.want.w, panel.want.h};
                ClearAt(panel, r, display, obstacles, packed))
                return r;
    // The other panels' controls weigh like the bars here: a panel rather covers the taken ones.
    PlaceObstacles around{obstacles.bars, obstacles.taken};
    around.bars.insert(around.bars.end(), packed.worked.begin(), packed.worked.end());
    return PlacePanel(panel.want, display, around);
}

// The panels one after another where PlacePanel puts each among those before it.
std::vector<PlaceRect> OneAfterAnother(const std::vector<PanelToPlace>& panels, const PlaceRect& display,
                                       const PlaceObstacles& obstacles) {
    std::vector<PlaceRect> placed;
    PlaceObstacles around = obstacles;
    for (const PanelToPlace& panel : panels) {
        placed.push_back(PlacePanel(panel.want, display, around));
        for (const PlaceRect& w : panel.worked)
            around.taken.push_back(Shifted(w, placed.back()));
    }
    return placed;
}

// The user's places kept where clear, the other panels packed largest first.
std::vector<PlaceRect> Packing(const std::vector<PanelToPlace>& panels, const PlaceRect& display,
                               const PlaceObstacles& obstacles) {
    std::vector<PlaceRect> placed(panels.size());
    Packed packed;
    std::vector<size_t> rest;
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i].bUserPlace && ClearAt(panels[i], panels[i].want, display, obstacles, packed)) {
            placed[i] = panels[i].want;
            AddPacked(panels[i], placed[i], packed);
        } else {
            rest.push_back(i);
        }
    }
    std::stable_sort(rest.begin(), rest.end(), [&panels](size_t a, size_t b) {
        return (long long)panels[a].want.w * panels[a].want.h >
               (long long)panels[b].want.w * panels[b].want.h;
    });
    for (const size_t i : rest) {
        placed[i] = PackOne(panels[i], display, obstacles, packed);
        AddPacked(panels[i], placed[i], packed);
    }
    return placed;
}

}  // namespace

std::vector<PlaceRect> PlacePanels(const std::vector<PanelToPlace>& panels, const PlaceRect& display,
                                   const PlaceObstacles& obstacles) {
    // A panel the user left in a clear place reopens there, whatever room that leaves the others.
    const std::vector<std::vector<PlaceRect>> layouts{OneAfterAnother(panels, display, obstacles),
                                                      Packing(panels, display, obstacles)};
    // The first clear layout; else the first that keeps the panels apart and off the bars, covering
    // the least of the taken rectangles; else each panel covers as little as it can of what opened
    // before it.
    const std::vector<PlaceRect>* pBest = &layouts.front();
    LayoutCost bestCost;
    bool bApart = false;
    for (const std::vector<PlaceRect>& layout : layouts) {
        const LayoutCost cost = CostOf(panels, layout, display, obstacles);
        if (cost.Clear())
            return layout;
        if (cost.nOutside == 0 && cost.nBars == 0 && cost.nPanels == 0 &&
            (!bApart || cost.nTaken < bestCost.nTaken)) {
            pBest = &layout;
            bestCost = cost;
            bApart = true;
        }
    }
    return *pBest;
}

PlaceRect PlaceInFreeSpace(const PlaceRect& want, const PlaceRect& display,
                           const std::vector<PlaceRect>& taken) {
    return PlacePanel(want, display, {{}, taken});
}
