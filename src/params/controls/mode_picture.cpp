// Element parameter dialog: drawing a block page's mode picture so that its white lets the page through.
// A mask rather than a raster operation, so the result is the same on every window system.
#include "params/controls/mode_picture.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/ui/res_library.h"

namespace {

// What it costs to leave out, or to repeat, each row (bRows) or column of a line drawing. A dark pixel
// inside a long run across the line costs nothing: the run only grows or shrinks by a pixel. A dot of
// a dotted line across it costs a little: the dots come one closer or further apart. Any other dark
// pixel, of a line along it, of a letter or an arrowhead, costs much: it would vanish or double.
std::vector<int> LineCosts(const wxImage& img, bool bRows) {
    const int nLines = bRows ? img.GetHeight() : img.GetWidth();
    const int nAlong = bRows ? img.GetWidth() : img.GetHeight();
    // The drawing as dark or not, indexed [line][position along it].
    std::vector<std::vector<bool>> dark(static_cast<size_t>(nLines),
                                        std::vector<bool>(static_cast<size_t>(nAlong)));
    for (int i = 0; i < nLines; ++i)
        for (int j = 0; j < nAlong; ++j) {
            const int x = bRows ? j : i, y = bRows ? i : j;
            dark[size_t(i)][size_t(j)] =
                img.GetRed(x, y) < 128 || img.GetGreen(x, y) < 128 || img.GetBlue(x, y) < 128;
        }
    auto at = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < nLines && j < nAlong && dark[size_t(i)][size_t(j)];
    };
    constexpr int LONG_RUN = 9, DOT_COST = 1, INK_COST = 100;
    std::vector<int> costs(size_t(nLines), 0);
    for (int j = 0; j < nAlong; ++j)
        for (int i = 0; i < nLines;) {
            if (!at(i, j)) {
                ++i;
                continue;
            }
            int nEnd = i;
            while (at(nEnd, j))
                ++nEnd;
            if (nEnd - i == 1 && !at(i, j - 1) && !at(i, j + 1) && (at(i - 2, j) || at(i + 2, j)))
                costs[size_t(i)] += DOT_COST;
            else if (nEnd - i < LONG_RUN)
                for (int k = i; k < nEnd; ++k)
                    costs[size_t(k)] += INK_COST;
            i = nEnd;
        }
    return costs;
}

// The source line for each of nTarget lines. The cheapest lines are the ones left out, or repeated,
// so a drawing is resized in its white and along its long runs, and its thin lines and letters stay
// whole for as long as such lines last. Ties are spread over the picture rather than gathered at one
// end.
std::vector<int> LineMap(const std::vector<int>& costs, int nTarget) {
    const int nSource = int(costs.size());
    std::vector<int> order(static_cast<size_t>(nSource));
    std::iota(order.begin(), order.end(), 0);
    auto spread = [](int i) { return std::fmod(i * 0.6180339887, 1.0); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return costs[size_t(a)] != costs[size_t(b)] ? costs[size_t(a)] < costs[size_t(b)]
                                                    : spread(a) < spread(b);
    });
    std::vector<int> copies(size_t(nSource), 1);
    if (nTarget < nSource) {
        for (int k = 0; k < nSource - nTarget; ++k)
            copies[size_t(order[size_t(k)])] = 0;
    } else {
        const int nExtra = nTarget - nSource;
        for (int k = 0; k < nSource; ++k)
            copies[size_t(order[size_t(k)])] += nExtra / nSource + (k < nExtra % nSource ? 1 : 0);
    }
    std::vector<int> map;
    map.reserve(size_t(nTarget));
    for (int i = 0; i < nSource; ++i)
        map.insert(map.end(), size_t(copies[size_t(i)]), i);
    return map;
}

wxImage ResizeLineDrawing(const wxImage& src, const wxSize& size) {
    const std::vector<int> xs = LineMap(LineCosts(src, false), size.GetWidth());
    const std::vector<int> ys = LineMap(LineCosts(src, true), size.GetHeight());
    wxImage out(size.GetWidth(), size.GetHeight(), false);
    for (int y = 0; y < size.GetHeight(); ++y)
        for (int x = 0; x < size.GetWidth(); ++x) {
            const int sx = xs[size_t(x)], sy = ys[size_t(y)];
            out.SetRGB(x, y, src.GetRed(sx, sy), src.GetGreen(sx, sy), src.GetBlue(sx, sy));
        }
    return out;
}

}  // namespace

void DrawModePicture(wxDC& dc, const wxRect& rc, int nBitmapId) {
    if (rc.IsEmpty() || nBitmapId < 0)
        return;
    const wxImage picture = CResLibrary::Get().GetImage(unsigned(nBitmapId));
    if (!picture.IsOk())
        return;
    wxImage sized = rc.GetSize() == picture.GetSize() ? picture : ResizeLineDrawing(picture, rc.GetSize());
    sized.SetMaskColour(255, 255, 255);
    dc.DrawBitmap(wxBitmap(sized), rc.GetTopLeft(), true);
}
