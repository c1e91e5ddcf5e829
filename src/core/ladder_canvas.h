// Application core: the window in which the view shows the ladder or the front panel, and the page
// geometry of the ladder that painting, mouse handling and scrolling share.
#pragma once

#include <wx/scrolwin.h>
#include <wx/weakref.h>

#include <array>
#include <cstdint>

class CRH5LADDERView;

// The ladder page in logical pixels: display row r spans y = 20 + 62 r to 82 + 62 r, and the seven
// grid columns are 62 pixels wide. The view scrolls in whole rows, so one scroll unit is one row.
constexpr int LADDER_TOP = 20;
constexpr int LADDER_ROW_HEIGHT = 62;
constexpr int LADDER_COL_WIDTH = 62;
constexpr int LADDER_COIL_COL = 6;
constexpr int LADDER_MIN_WIDTH = 1004;  // narrower windows scroll sideways
constexpr int LADDER_PAGE_PIXELS = 966;
constexpr int LADDER_PAGE_ROWS = LADDER_PAGE_PIXELS / LADDER_ROW_HEIGHT;  // a page step, in whole rows

// Division rounding towards minus infinity, so that a point left of or above the grid never lands
// in column or row 0.
constexpr int LadderFloorDiv(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The horizontal grid origin x0: the left edge of the client rectangle plus a third of its width.
constexpr int LadderOriginX(int nClientLeft, int nClientWidth) {
    return nClientLeft + nClientWidth / 3;
}

// The grid column of logical x when column 0 starts at nLeft; negative left of the grid.
constexpr int LadderGridColumn(int x, int nLeft) {
    return LadderFloorDiv(x - nLeft, LADDER_COL_WIDTH);
}

// The display row of logical y; negative above the grid, and past the last row below it.
constexpr int LadderDisplayRow(int y) {
    return LadderFloorDiv(y - LADDER_TOP, LADDER_ROW_HEIGHT);
}

// The height of the ladder page for nRows display rows (0..800; anything else is taken to the nearest end).
constexpr int LadderPageHeight(int nRows) {
    constexpr int MAX_ROWS = 800;
    const int n = nRows < 0 ? 0 : nRows > MAX_ROWS ? MAX_ROWS : nRows;
    return n * LADDER_ROW_HEIGHT + LADDER_TOP;
}

// The column of the block information boxes, from x0 + LADDER_INFO_LEFT, LADDER_INFO_WIDTH wide.
constexpr int LADDER_INFO_LEFT = 416;
constexpr int LADDER_INFO_WIDTH = 310;

// The scrolled width for a client width: at least LADDER_MIN_WIDTH, else the width less nMargin;
// and since the grid stands a third of the way across the window as it is, never short of the right
// edge of the information boxes' column, so a window too narrow for the boxes scrolls to them.
constexpr int LadderScrollWidth(int nClientWidth, int nMargin) {
    const int nWidth = nClientWidth < LADDER_MIN_WIDTH ? LADDER_MIN_WIDTH : nClientWidth - nMargin;
    const int nBoxesRight = LadderOriginX(0, nClientWidth) + LADDER_INFO_LEFT + LADDER_INFO_WIDTH;
    return nWidth < nBoxesRight ? nBoxesRight : nWidth;
}

// Whether a window of the client width holds the ladder's whole page, so that it needs no sideways
// scrolling to show the left strip, the grid and the boxes beside it.
constexpr bool LadderPageFits(int nClientWidth) {
    return nClientWidth >= LADDER_MIN_WIDTH;
}

// The scroll-bar requests of the vertical bar.
enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbTrack, ThumbRelease, Top, Bottom };

// The top row after a scroll request, from the top row nRow and the thumb's row nTrackRow, always
// inside 0..nMaxRow. A thumb release keeps the row that tracking reached.
int LadderScrollTarget(ScrollCode code, int nRow, int nTrackRow, int nMaxRow);

// The three bands of the client area that a vertical scroll redraws, from y = 20 to nBottom, around
// the client x of the grid origin xc: the grid, the row numbers left of it and the information boxes.
std::array<wxRect, 3> LadderScrollBands(int xc, int nBottom);

// The column of the block information boxes in client coordinates, from y = 20 to nBottom.
wxRect LadderInfoColumn(int xc, int nBottom);

// Mouse flags handed to the view's mouse handlers.
enum MouseFlags {
    VIEW_MK_LBUTTON = 0x01,
    VIEW_MK_RBUTTON = 0x02,
    VIEW_MK_SHIFT = 0x04,
    VIEW_MK_CONTROL = 0x08,
    VIEW_MK_MBUTTON = 0x10,
    VIEW_MK_ALT = 0x20,
};

// The view's window. It owns no state: every event goes to the view, which may be gone before the
// window is (the frame is destroyed after the view), so the view is held by a weak reference.
class CLadderCanvas : public wxScrolledCanvas {
public:
    CLadderCanvas(CRH5LADDERView* pView, wxWindow* pParent);

    CRH5LADDERView* GetView() const { return m_pView.get(); }
    // Scrolling repaints the whole window; nothing is shifted.
    void ScrollWindow(int dx, int dy, const wxRect* pRect = nullptr) override;

    // The MouseFlags of a mouse or key state.
    static int MouseFlagsOf(const wxMouseState& state);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);

    wxWeakRef<CRH5LADDERView> m_pView;
    int m_nClientWidth = 0;      // the client width at the last size change
    int m_nKeyDown = WXK_NONE;   // the key pressed last and not released yet
    uint32_t m_nKeyDownRaw = 0;  // its key on the keyboard (the window system's key number)
};
