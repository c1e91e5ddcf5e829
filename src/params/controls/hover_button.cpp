// Element parameter dialog: the self-drawn push button of the dialogs and the simulation panels.
// Its picture is the classic two-pixel bevel, drawn the same way into a window and into a bitmap.
#include "params/controls/hover_button.h"

#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/brush.h>
#include <wx/checkbox.h>
#include <wx/dc.h>
#include <wx/dcbuffer.h>
#include <wx/pen.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int HOVER_FOCUS_INSET = 3;
constexpr int HOVER_PADDING_X = 12;  // caption to edge in the best size
constexpr int HOVER_PADDING_Y = 7;

// One pixel wide, from the first point to just before the last, as the border's paths are drawn:
// filled rectangles, so every device context covers the same whole pixels.
void BorderSegment(wxDC& dc, wxPoint pt1, wxPoint pt2) {
    if (pt1.x == pt2.x) {
        const int y = std::min(pt1.y, pt2.y);
        const int nLength = std::abs(pt2.y - pt1.y);
        dc.DrawRectangle(pt1.x, pt1.y < pt2.y ? y : y + 1, 1, nLength);
    } else {
        const int x = std::min(pt1.x, pt2.x);
        const int nLength = std::abs(pt2.x - pt1.x);
        dc.DrawRectangle(pt1.x < pt2.x ? x : x + 1, pt1.y, nLength, 1);
    }
}

void BorderPath(wxDC& dc, wxSystemColour colour, wxPoint pt1, wxPoint pt2, wxPoint pt3) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(colour)));
    BorderSegment(dc, pt1, pt2);
    BorderSegment(dc, pt2, pt3);
}

// The caption broken at blanks into lines that fit nWidth; a word wider than that keeps a line of its
// own.
std::vector<wxString> WrapCaption(wxDC& dc, const wxString& strText, int nWidth) {
    std::vector<wxString> lines;
    for (const wxString& strPara : wxSplit(strText, '\n', '\0')) {
        wxString strLine;
        for (const wxString& strWord : wxSplit(strPara, ' ', '\0')) {
            const wxString strTry = strLine.empty() ? strWord : strLine + ' ' + strWord;
            if (!strLine.empty() && dc.GetTextExtent(strTry).x > nWidth) {
                lines.push_back(strLine);
                strLine = strWord;
            } else {
                strLine = strTry;
            }
        }
        lines.push_back(strLine);
    }
    return lines;
}

// The focus rectangle: every other pixel of the frame of rc, as the classic dotted focus frame. It is
// drawn here rather than by the theme, whose focus frame lies wherever the theme puts it.
void DrawFocusFrame(wxDC& dc, const wxRect& rc, const wxColour& colour) {
    if (rc.width < 2 || rc.height < 2)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    const int r = rc.GetRight(), b = rc.GetBottom();
    for (int x = rc.x; x <= r; x += 2) {
        dc.DrawRectangle(x, rc.y, 1, 1);
        dc.DrawRectangle(x, b, 1, 1);
    }
    for (int y = rc.y + 2; y < b; y += 2) {
        dc.DrawRectangle(rc.x, y, 1, 1);
        dc.DrawRectangle(r, y, 1, 1);
    }
}

// True when a window above pWindow is in its destruction.
bool AncestorBeingDeleted(const wxWindow* pWindow) {
    for (const wxWindow* pAbove = pWindow->GetParent(); pAbove; pAbove = pAbove->GetParent())
        if (pAbove->IsBeingDeleted())
            return true;
    return false;
}

}  // namespace

CHoverButton::CHoverButton() {
    SetDefaultColors(false);
}

CHoverButton::~CHoverButton() {
    // A window that is being destroyed takes its handlers and default item with it, and its
    // top-level part may be gone already: only a button that goes before its window undoes them.
    if (m_pTopLevel && !AncestorBeingDeleted(this)) {
        m_pTopLevel->Unbind(wxEVT_ACTIVATE, &CHoverButton::OnActivate, this);
        m_pTopLevel->Unbind(wxEVT_CHAR_HOOK, &CHoverButton::OnDialogEnter, this);
        if (m_pTopLevel->GetDefaultItem() == this)
            m_pTopLevel->SetDefaultItem(nullptr);
        if (m_pTopLevel->GetTmpDefaultItem() == this)
            m_pTopLevel->SetTmpDefaultItem(nullptr);
    }
}

bool CHoverButton::Create(wxWindow* pParent, wxWindowID nId, const wxString& strLabel, const wxPoint& pos,
                          const wxSize& size) {
    if (!wxControl::Create(pParent, nId, pos, size, wxBORDER_NONE))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetLabel(strLabel);
    SetInitialSize(size);
    BindEvents();
    return true;
}

bool CHoverButton::Attach(wxControl* pTemplate) {
    if (GetHandle() || !pTemplate || !pTemplate->GetParent())
        return false;
    wxWindow* pParent = pTemplate->GetParent();
    const wxRect rc = pTemplate->GetRect();
    if (!Create(pParent, pTemplate->GetId(), pTemplate->GetLabel(), rc.GetPosition(), rc.GetSize()))
        return false;
    m_bCheckBox = dynamic_cast<wxCheckBox*>(pTemplate) || dynamic_cast<wxToggleButton*>(pTemplate);
    SetToolTip(pTemplate->GetToolTipText());
    Enable(pTemplate->IsEnabled());
    Show(pTemplate->IsShown());
    MoveAfterInTabOrder(pTemplate);
    if (wxSizer* pSizer = pTemplate->GetContainingSizer())
        pSizer->Replace(pTemplate, this);
    const bool bDefault = m_pTopLevel && m_pTopLevel->GetDefaultItem() == pTemplate;
    if (m_pTopLevel && m_pTopLevel->GetTmpDefaultItem() == pTemplate)
        m_pTopLevel->SetTmpDefaultItem(nullptr);
    pTemplate->Destroy();
    if (bDefault)
        SetDefault();
    return true;
}

void CHoverButton::BindEvents() {
    Bind(wxEVT_PAINT, &CHoverButton::OnPaint, this);
    Bind(wxEVT_MOTION, &CHoverButton::OnMouseMove, this);
    Bind(wxEVT_ENTER_WINDOW, &CHoverButton::OnMouseMove, this);
    Bind(wxEVT_LEAVE_WINDOW, &CHoverButton::OnMouseLeave, this);
    Bind(wxEVT_LEFT_DOWN, &CHoverButton::OnLeftDown, this);
    // The second press of a double click is a press like the first, so it clicks again.
    Bind(wxEVT_LEFT_DCLICK, &CHoverButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CHoverButton::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CHoverButton::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &CHoverButton::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CHoverButton::OnKeyUp, this);
    Bind(wxEVT_SET_FOCUS, &CHoverButton::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CHoverButton::OnFocus, this);
    m_pTopLevel = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
    if (m_pTopLevel) {
        m_pTopLevel->Bind(wxEVT_ACTIVATE, &CHoverButton::OnActivate, this);
        m_pTopLevel->Bind(wxEVT_CHAR_HOOK, &CHoverButton::OnDialogEnter, this);
    }
}

int CHoverButton::SetFlat(bool bFlat, bool bRepaint) {
    m_bFlat = bFlat;
    if (!bFlat)
        m_bMouseOver = false;
    if (bRepaint)
        Refresh();
    return 0;
}

int CHoverButton::SetDefaultColors(bool bRepaint) {
    const wxColour colFace = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour colText = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    m_colHoverBack = m_colNormalBack = m_colFocusBack = colFace;
    m_colHoverText = m_colNormalText = m_colFocusText = colText;
    if (bRepaint)
        Refresh();
    return 0;
}

bool CHoverButton::IsDefault() const {
    return m_pTopLevel && m_pTopLevel->GetDefaultItem() == this;
}

void CHoverButton::SetDefault() {
    if (m_pTopLevel)
        m_pTopLevel->SetDefaultItem(this);
}

bool CHoverButton::Enable(bool bEnable) {
    if (!bEnable && HasFocus()) {
        // The focus may not stay on a control that cannot be used: the next tab stop takes it, or the
        // parent when there is none.
        wxWindow* pNext = nullptr;
        const wxWindowList& siblings = GetParent()->GetChildren();
        auto it = std::find(siblings.begin(), siblings.end(), this);
        for (auto next = it == siblings.end() ? it : std::next(it); !pNext && next != siblings.end(); ++next)
            if ((*next)->IsShown() && (*next)->IsEnabled() && (*next)->CanAcceptFocus())
                pNext = *next;
        for (auto prev = siblings.begin(); !pNext && prev != it; ++prev)
            if ((*prev)->IsShown() && (*prev)->IsEnabled() && (*prev)->CanAcceptFocus())
                pNext = *prev;
        (pNext ? pNext : GetParent())->SetFocus();
    }
    const bool bChanged = wxControl::Enable(bEnable);
    if (!bEnable) {
        CancelHover();
        m_bPressed = m_bTracking = false;
        if (HasCapture())
            ReleaseMouse();
    }
    if (bChanged)
        Refresh();
    return bChanged;
}

wxSize CHoverButton::DoGetBestClientSize() const {
    wxClientDC dc(const_cast<CHoverButton*>(this));
    dc.SetFont(GetFont());
    const wxSize sizeText = dc.GetMultiLineTextExtent(GetLabel().empty() ? wxString("M") : GetLabel());
    return wxSize(sizeText.x + 2 * HOVER_PADDING_X, sizeText.y + 2 * HOVER_PADDING_Y);
}

void CHoverButton::CancelHover() {
    if (m_bFlat && m_bMouseOver) {
        m_bMouseOver = false;
        Refresh();
    }
}

void CHoverButton::Click() {
    wxCommandEvent event(wxEVT_BUTTON, GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

// ---- drawing -----------------------------------------------------------------------------------

void CHoverButton::DrawBackground(wxDC& dc, const wxRect& rc) {
    const wxColour& colBack = m_bMouseOver || m_bPressed ? m_colHoverBack
                              : m_bFocused               ? m_colFocusBack
                                                         : m_colNormalBack;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colBack));
    dc.DrawRectangle(rc);
}

void CHoverButton::DrawItem(wxDC& dc, const wxRect& rc) {
    m_bFocused = HasFocus();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    DrawBackground(dc, rc);

    const int l = rc.GetLeft(), t = rc.GetTop(), r = rc.GetRight() + 1, b = rc.GetBottom() + 1;
    // Light from the top left: the outer and inner edges of each side, raised or pressed.
    wxSystemColour outerLight = wxSYS_COLOUR_BTNHIGHLIGHT, innerLight = wxSYS_COLOUR_3DLIGHT;
    wxSystemColour outerDark = wxSYS_COLOUR_3DDKSHADOW, innerDark = wxSYS_COLOUR_BTNSHADOW;
    if (m_bPressed || m_bChecked) {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rc);
        outerLight = wxSYS_COLOUR_3DDKSHADOW;
        innerLight = wxSYS_COLOUR_BTNSHADOW;
        outerDark = wxSYS_COLOUR_BTNHIGHLIGHT;
        innerDark = wxSYS_COLOUR_3DLIGHT;
    }
    BorderPath(dc, outerLight, {l, b - 1}, {l, t}, {r, t});
    BorderPath(dc, innerLight, {l + 1, b - 1}, {l + 1, t + 1}, {r, t + 1});
    BorderPath(dc, outerDark, {l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1});
    BorderPath(dc, innerDark, {l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t});

    const wxString strLabel = GetLabelText();
    if (!strLabel.empty()) {
        wxRect rcText = rc;
        if (m_bPressed && !m_bCheckBox)
            rcText.Offset(1, 1);
        dc.SetFont(GetFont());
        const std::vector<wxString> lines = WrapCaption(dc, strLabel, rcText.width);
        const int nLineHeight = dc.GetCharHeight();
        const int nHeight = nLineHeight * int(lines.size());
        const bool bHot = m_bMouseOver || m_bPressed;
        dc.SetTextForeground(bHot ? m_colHoverText : m_colNormalText);
        dc.SetTextBackground(bHot ? m_colHoverBack : m_colNormalBack);
        int y = rcText.y + (rcText.height - nHeight) / 2;
        for (const wxString& strLine : lines) {
            const int nWidth = dc.GetTextExtent(strLine).x;
            dc.DrawText(strLine, rcText.x + (rcText.width - nWidth) / 2, y);
            y += nLineHeight;
        }
    }
    if (m_bFocused && !m_bFlat)
        DrawFocusFrame(dc, wxRect(rc).Deflate(HOVER_FOCUS_INSET), m_colNormalText);
}

int CHoverButton::SetCheck(bool bChecked, bool bRepaint) {
    m_bChecked = bChecked;
    if (bRepaint)
        Refresh();
    return 0;
}

void CHoverButton::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    DrawItem(dc, wxRect(GetClientSize()));
}

// ---- mouse and keys ----------------------------------------------------------------------------

void CHoverButton::OnMouseMove(wxMouseEvent& event) {
    event.Skip();
    if (m_bTracking) {
        // A press follows the pointer: the button shows pressed only while the pointer is on it.
        const bool bInside = wxRect(GetClientSize()).Contains(event.GetPosition());
        if (bInside != m_bPressed) {
            m_bPressed = bInside;
            Refresh();
        }
    }
    if (!m_bFlat || (event.LeftIsDown() && !m_bMouseOver))
        return;
    const bool bOverMe = wxRect(GetClientSize()).Contains(event.GetPosition());
    const bool bActive = wxTheApp && wxTheApp->IsActive();
    if (bOverMe && bActive) {
        if (!m_bMouseOver) {
            m_bMouseOver = true;
            Refresh();
        }
    } else {
        CancelHover();
    }
}

void CHoverButton::OnMouseLeave(wxMouseEvent& event) {
    event.Skip();
    if (!m_bTracking)
        CancelHover();
}

void CHoverButton::OnLeftDown(wxMouseEvent& event) {
    if (!IsEnabled())
        return;
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    m_bTracking = m_bPressed = true;
    Refresh();
    event.Skip(false);
}

void CHoverButton::OnLeftUp(wxMouseEvent& event) {
    if (!m_bTracking) {
        event.Skip();
        return;
    }
    const bool bInside = wxRect(GetClientSize()).Contains(event.GetPosition());
    m_bTracking = m_bPressed = false;
    if (HasCapture())
        ReleaseMouse();
    if (!bInside)
        CancelHover();
    Refresh();
    if (bInside)
        Click();
}

void CHoverButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
    m_bTracking = m_bPressed = false;
    CancelHover();
    Refresh();
}

void CHoverButton::OnKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_SPACE) {
        event.Skip();
        return;
    }
    if (!m_bPressed) {
        m_bPressed = true;
        Refresh();
    }
}

void CHoverButton::OnKeyUp(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_SPACE && m_bPressed && !m_bTracking) {
        m_bPressed = false;
        Refresh();
        Click();
        return;
    }
    event.Skip();
}

void CHoverButton::OnFocus(wxFocusEvent& event) {
    event.Skip();
    if (event.GetEventType() == wxEVT_KILL_FOCUS) {
        CancelHover();
        if (m_bPressed && !m_bTracking)
            m_bPressed = false;  // Space went up elsewhere
    }
    Refresh();
}

void CHoverButton::OnActivate(wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive())
        CancelHover();
}

// Enter clicks the button with the focus, else the dialog's default button, unless another button
// or a multi-line text has the focus: those take it themselves.
void CHoverButton::OnDialogEnter(wxKeyEvent& event) {
    event.Skip();
    const int nKey = event.GetKeyCode();
    if ((nKey != WXK_RETURN && nKey != WXK_NUMPAD_ENTER) || !IsEnabled() || !IsShown())
        return;
    const wxWindow* pFocus = wxWindow::FindFocus();
    if (pFocus != this) {
        if (!IsDefault())
            return;
        if (dynamic_cast<const wxAnyButton*>(pFocus) || dynamic_cast<const CHoverButton*>(pFocus))
            return;
        if (const auto* pText = dynamic_cast<const wxTextCtrl*>(pFocus); pText && pText->IsMultiLine())
            return;
    }
    event.Skip(false);
    Click();
}
