// Application core: the ladder canvas, the window of the program's view. It draws nothing itself
// and hands paint, scroll, mouse and key events to the view, which decides by its display mode.
#include "core/ladder_canvas.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "core/main_frame.h"
#include "core/rh5ladder_view.h"

namespace {

struct ScrollEventCode {
    wxEventTypeTag<wxScrollWinEvent> type;
    ScrollCode code;
};

const ScrollEventCode SCROLL_EVENT_CODES[] = {
    {wxEVT_SCROLLWIN_LINEUP, ScrollCode::LineUp},
    {wxEVT_SCROLLWIN_LINEDOWN, ScrollCode::LineDown},
    {wxEVT_SCROLLWIN_PAGEUP, ScrollCode::PageUp},
    {wxEVT_SCROLLWIN_PAGEDOWN, ScrollCode::PageDown},
    {wxEVT_SCROLLWIN_THUMBTRACK, ScrollCode::ThumbTrack},
    {wxEVT_SCROLLWIN_THUMBRELEASE, ScrollCode::ThumbRelease},
    {wxEVT_SCROLLWIN_TOP, ScrollCode::Top},
    {wxEVT_SCROLLWIN_BOTTOM, ScrollCode::Bottom},
};

// The view's handler of each mouse event but the wheel.
struct MouseEventHandler {
    wxEventTypeTag<wxMouseEvent> type;
    void (CRH5LADDERView::*pHandler)(int nFlags, wxPoint pt);
};

const MouseEventHandler MOUSE_EVENT_HANDLERS[] = {
    {wxEVT_MOTION, &CRH5LADDERView::OnMouseMove},       {wxEVT_LEFT_DOWN, &CRH5LADDERView::OnLButtonDown},
    {wxEVT_LEFT_UP, &CRH5LADDERView::OnLButtonUp},      {wxEVT_LEFT_DCLICK, &CRH5LADDERView::OnLButtonDblClk},
    {wxEVT_RIGHT_DOWN, &CRH5LADDERView::OnRButtonDown}, {wxEVT_RIGHT_UP, &CRH5LADDERView::OnRButtonUp},
};

// A held key is reported by the window system as repeated key-downs; the view's handlers read it
// from this bit of their flags, as the key messages they were written for carry it.
constexpr int VIEW_KEY_REPEATED = 0x4000;

// Shift, Ctrl and Alt travel with the key, as with the mouse, so the handlers never read the
// keyboard. The toolkit's own repeat flag is left unset by the class library on this platform, so
// the canvas tells a repeat itself: a key-down of the key that is already down.
int KeyFlagsOf(const wxKeyEvent& event, bool bRepeated) {
    return (bRepeated ? VIEW_KEY_REPEATED : 0) | (event.ShiftDown() ? VIEW_MK_SHIFT : 0) |
           (event.ControlDown() ? VIEW_MK_CONTROL : 0) | (event.AltDown() ? VIEW_MK_ALT : 0);
}

// The frame lays the window out to its client area later; until then it must be large enough for
// its scroll bars, which the toolkit cannot fit into a window of the default 20 x 20 pixels.
wxSize InitialSize(const wxWindow* pParent) {
    constexpr int CANVAS_LEAST_SIDE = 100;
    wxSize size = pParent->GetClientSize();
    size.IncTo(wxSize(CANVAS_LEAST_SIDE, CANVAS_LEAST_SIDE));
    return size;
}

}  // namespace

int LadderScrollTarget(ScrollCode code, int nRow, int nTrackRow, int nMaxRow) {
    const int nMax = std::max(nMaxRow, 0);
    int nTarget = nRow;
    switch (code) {
        case ScrollCode::LineUp:
            nTarget = nRow - 1;
            break;
        case ScrollCode::LineDown:
            nTarget = nRow + 1;
            break;
        case ScrollCode::PageUp:
            nTarget = nRow - LADDER_PAGE_ROWS;
            break;
        case ScrollCode::PageDown:
            nTarget = nRow + LADDER_PAGE_ROWS;
            break;
        case ScrollCode::ThumbTrack:
            nTarget = nTrackRow;
            break;
        case ScrollCode::Top:
            nTarget = 0;
            break;
        case ScrollCode::Bottom:
            nTarget = nMax;
            break;
        case ScrollCode::ThumbRelease:
            break;
    }
    return std::clamp(nTarget, 0, nMax);
}

std::array<wxRect, 3> LadderScrollBands(int xc, int nBottom) {
    const int nHeight = std::max(nBottom - LADDER_TOP, 0);
    return {wxRect(xc - 18, LADDER_TOP, 431, nHeight), wxRect(xc - 60, LADDER_TOP, 35, nHeight),
            LadderInfoColumn(xc, nBottom)};
}

wxRect LadderInfoColumn(int xc, int nBottom) {
    return wxRect(xc + LADDER_INFO_LEFT, LADDER_TOP, LADDER_INFO_WIDTH, std::max(nBottom - LADDER_TOP, 0));
}

CLadderCanvas::CLadderCanvas(CRH5LADDERView* pView, wxWindow* pParent)
    : wxScrolledCanvas(pParent, wxID_ANY, wxDefaultPosition, InitialSize(pParent),
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_pView(pView) {
    // Every paint covers the whole window, so the window system never erases it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The arrow keys move the editor's cursor, not the page.
    DisableKeyboardScrolling();

    Bind(wxEVT_PAINT, &CLadderCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &CLadderCanvas::OnSize, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CLadderCanvas::OnEraseBackground, this);
    for (const ScrollEventCode& entry : SCROLL_EVENT_CODES)
        Bind(entry.type, &CLadderCanvas::OnScroll, this);
    Bind(wxEVT_MOUSEWHEEL, &CLadderCanvas::OnWheel, this);
    for (const MouseEventHandler& entry : MOUSE_EVENT_HANDLERS)
        Bind(entry.type, &CLadderCanvas::OnMouse, this);
    Bind(wxEVT_CHAR_HOOK, &CLadderCanvas::OnCharHook, this);
    Bind(wxEVT_KEY_DOWN, &CLadderCanvas::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CLadderCanvas::OnKeyUp, this);
    // A key released while another window had the keyboard sends no key-up here.
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        m_nKeyDown = WXK_NONE;
        event.Skip();
    });
}

// The operand strip and its buttons keep their place while the rows move, so a scroll repaints the
// window instead of shifting its pixels and children, and the view places the buttons again.
void CLadderCanvas::ScrollWindow(int, int, const wxRect*) {
    Refresh();
    if (CRH5LADDERView* pView = GetView())
        pView->PlaceListButtons();
}

int CLadderCanvas::MouseFlagsOf(const wxMouseState& state) {
    return (state.LeftIsDown() ? VIEW_MK_LBUTTON : 0) | (state.RightIsDown() ? VIEW_MK_RBUTTON : 0) |
           (state.MiddleIsDown() ? VIEW_MK_MBUTTON : 0) | (state.ShiftDown() ? VIEW_MK_SHIFT : 0) |
           (state.ControlDown() ? VIEW_MK_CONTROL : 0);
}

void CLadderCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    if (CRH5LADDERView* pView = GetView())
        pView->OnDraw(&dc);
}

// The window gets its real size only once the frame is laid out, after the view's first update; the
// scrolled width follows each new width, as the grid's origin does, and so keeps the boxes in reach.
//
// A window that grows until it holds the ladder's whole page shows the page from its left edge again:
// a sideways position taken while it was narrow would keep the left strip cut off, and an overlay
// scroll bar does not show that there is anything to the left.
void CLadderCanvas::OnSize(wxSizeEvent& event) {
    event.Skip();
    CRH5LADDERView* pView = GetView();
    if (!pView)
        return;
    pView->LayoutLadder();
    const int nWidth = GetClientSize().x;
    if (pView->m_nDisplayMode == 0 && nWidth > m_nClientWidth && LadderPageFits(nWidth) &&
        GetViewStart().x > 0)
        Scroll(0, -1);
    m_nClientWidth = nWidth;
}

void CLadderCanvas::OnEraseBackground(wxEraseEvent& event) {
    CRH5LADDERView* pView = GetView();
    if (!pView || !pView->OnEraseBkgnd())
        event.Skip();
}

void CLadderCanvas::OnScroll(wxScrollWinEvent& event) {
    CRH5LADDERView* pView = GetView();
    const auto* pEntry =
        std::find_if(std::begin(SCROLL_EVENT_CODES), std::end(SCROLL_EVENT_CODES),
                     [&](const ScrollEventCode& e) { return e.type == event.GetEventType(); });
    // Sideways scrolling and the panel mode's scrolling are the window's own.
    if (!pView || event.GetOrientation() != wxVERTICAL || pEntry == std::end(SCROLL_EVENT_CODES) ||
        !pView->OnVScroll(pEntry->code, event.GetPosition()))
        event.Skip();
}

void CLadderCanvas::OnWheel(wxMouseEvent& event) {
    CRH5LADDERView* pView = GetView();
    if (!pView || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
        event.Skip();
        return;
    }
    // The view decides alone: a wheel it does not use (Shift or Ctrl held) scrolls nothing either.
    pView->OnMouseWheel(MouseFlagsOf(event), event.GetWheelRotation(), event.GetPosition());
}

void CLadderCanvas::OnMouse(wxMouseEvent& event) {
    event.Skip();  // the window system still sets the focus on a click
    CRH5LADDERView* pView = GetView();
    if (!pView)
        return;
    for (const MouseEventHandler& entry : MOUSE_EVENT_HANDLERS)
        if (entry.type == event.GetEventType())
            (pView->*entry.pHandler)(MouseFlagsOf(event), event.GetPosition());
}

void CLadderCanvas::OnCharHook(wxKeyEvent& event) {
    CRH5LADDERView* pView = GetView();
    if (!pView || !pView->PreTranslateMessage(event))
        event.Skip();
}

// A key that is a command of the main frame (an accelerator, a menu's key) goes on to it. Every other
// key is the view's alone: passed on, the toolkit would move the focus away with the arrows and
// scroll the page with Home, End and the page keys.
void CLadderCanvas::OnKeyDown(wxKeyEvent& event) {
    CRH5LADDERView* pView = GetView();
    const auto* pMain = dynamic_cast<const CMainFrame*>(wxGetTopLevelParent(this));
    if (!pView || (pMain && pMain->IsCommandKey(event))) {
        event.Skip();
        return;
    }
    const bool bRepeated = event.GetKeyCode() == m_nKeyDown;
    m_nKeyDown = event.GetKeyCode();
    m_nKeyDownRaw = event.GetRawKeyFlags();
    pView->OnKeyDown(event.GetKeyCode(), 1, KeyFlagsOf(event, bRepeated));
}

// A keypad key released after the NumLock state changed comes up as its other meaning (the page key
// of 3, say); the release of the key pressed last is still that key's, so its action runs.
void CLadderCanvas::OnKeyUp(wxKeyEvent& event) {
    event.Skip();
    int nKeyCode = event.GetKeyCode();
    if (m_nKeyDown != WXK_NONE && nKeyCode != m_nKeyDown && m_nKeyDownRaw != 0 &&
        event.GetRawKeyFlags() == m_nKeyDownRaw)
        nKeyCode = m_nKeyDown;
    if (nKeyCode == m_nKeyDown)
        m_nKeyDown = WXK_NONE;
    if (CRH5LADDERView* pView = GetView())
        pView->OnKeyUp(nKeyCode, 1, KeyFlagsOf(event, false));
}
