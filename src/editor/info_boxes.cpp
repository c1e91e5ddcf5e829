// Ladder editor: the block information boxes beside the coils of the ladder grid: which rows show
// one, what the box of a row says (model/block_info) and the painting of it.
#include "editor/info_boxes.h"

#include <wx/datetime.h>

#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "editor/ladder_geometry.h"
#include "editor/ladder_paint_kit.h"
#include "model/sim_clock.h"
#include "platform/ui/res_library.h"
#include "res/string_ids.h"

namespace {

// Paints the information boxes beside the coils and gathers the live data they show. DrawBlockInfo
// takes the rows from the program and the hover and pin marks, skips those outside the clipping
// box, has BuildBlockInfo lay out each of the others and passes the result to PaintBlockInfoBox.
// GetBlockInfoContext supplies run state, station number, clock and weekday names, read once per
// paint so that the boxes agree.
constexpr PaintStroke INFO_THIN = {PAINT_BLACK, 1};
constexpr PaintStroke INFO_THICK = {PAINT_BLACK, 2};

// Lines run from their first point up to, not including, the second, in either direction.
void PaintStrokeLine(wxDC& dc, int x0, int yOrigin, const InfoStroke& s) {
    const PaintStroke& stroke = s.nWidth >= 2 ? INFO_THICK : INFO_THIN;
    if (s.y1 == s.y2) {
        // A line drawn backwards keeps its first point and drops its second: from 10 to 4 it
        // becomes 5 to 11 with the end excluded, covering pixels 5 to 10.
        const int x1 = s.x1 <= s.x2 ? s.x1 : s.x2 + 1;
        const int x2 = s.x1 <= s.x2 ? s.x2 : s.x1 + 1;
        PaintHLine(dc, x0 + x1, x0 + x2, yOrigin + s.y1, stroke);
    } else if (s.x1 == s.x2) {
        const int y1 = s.y1 <= s.y2 ? s.y1 : s.y2 + 1;
        const int y2 = s.y1 <= s.y2 ? s.y2 : s.y1 + 1;
        PaintVLine(dc, x0 + s.x1, yOrigin + y1, yOrigin + y2, stroke);
    } else {
        PaintSlant(dc, wxPoint(x0 + s.x1, yOrigin + s.y1), wxPoint(x0 + s.x2, yOrigin + s.y2), stroke);
    }
}

}  // namespace

void PaintBlockInfoBox(wxDC& dc, int x0, int yOrigin, const BlockInfoBox& box) {
    for (const InfoStroke& stroke : box.strokes)
        PaintStrokeLine(dc, x0, yOrigin, stroke);
    const PaintFontInfo& font = GetPaintFont(PaintFont::Header);
    dc.SetFont(font.font);
    for (const InfoText& text : box.texts) {
        dc.SetTextForeground(PaintColour(text.bMagenta ? PAINT_MAGENTA : PAINT_BLACK));
        DrawFixedText(dc, wxString::FromUTF8(text.strText), x0 + text.x, yOrigin + text.y, font);
    }
    dc.SetTextForeground(PaintColour(PAINT_BLACK));
}

BlockInfoContext CRH5LADDERView::GetBlockInfoContext() const {
    BlockInfoContext context;
    context.bLive = m_bMonitoring || m_bSimulating;
    // The context only points at the view's own state arrays, so it must not outlive the view.
    context.pRunState = &m_runState;
    context.pElemState = &m_elemState;
    const CRH5LADDERDoc* pDoc = GetProgramDoc();
    context.nStationNo = pDoc ? pDoc->m_nStationNo : ProgramIdentity().m_nStationNo;
    if (m_bOnline) {
        context.now = {g_simClock[SIM_CLOCK_YEAR], g_simClock[SIM_CLOCK_MONTH], g_simClock[SIM_CLOCK_DAY],
                       g_simClock[SIM_CLOCK_HOUR], g_simClock[SIM_CLOCK_MINUTE]};
    } else {
        const wxDateTime now = wxDateTime::Now();
        // Matches the field order of the branch above: the year is cut to two digits (2031 gives
        // 31), and wxDateTime counts months from 0, hence the 1 added.
        context.now = {now.GetYear() % 100, int(now.GetMonth()) + 1, now.GetDay(), now.GetHour(),
                       now.GetMinute()};
    }
    // Needs the weekday strings to have consecutive ids, starting at IDS_WEEKDAY_FIRST.
    for (size_t k = 0; k < context.weekdays.size(); ++k)
        context.weekdays[k] = LoadResString(res::IDS_WEEKDAY_FIRST + unsigned(k)).utf8_string();
    return context;
}

void CRH5LADDERView::DrawBlockInfo(wxDC& dc) {
    const std::vector<int> rows = BlockInfoRows(m_program, m_hoverMark, m_pinMark);
    if (rows.empty())
        return;
    // Only rows the paint reaches are laid out: a window shows a few of the 800.
    wxRect rcClip;
    dc.GetClippingBox(rcClip);
    const BlockInfoContext context = GetBlockInfoContext();
    const int x0 = LadderOriginX(m_rcClient);
    BlockInfoBox box;
    for (const int nRow : rows) {
        const int yOrigin = BLOCK_INFO_ROW_PITCH * nRow;
        // Row 3 has its origin at 186 and spans 206 to 267, so it is skipped when the clip starts
        // at 268 or later or ends above 206. GetBottom is the last line inside the clip, hence the
        // strict comparison. An empty clipping box skips nothing.
        if (!rcClip.IsEmpty() &&
            (yOrigin + LadderRowBottom(0) <= rcClip.y || yOrigin + LADDER_TOP > rcClip.GetBottom()))
            continue;
        if (BuildBlockInfo(m_program, nRow, context, box))
            PaintBlockInfoBox(dc, x0, yOrigin, box);
    }
}

void CRH5LADDERView::InvalidateInfoColumn() {
    if (!m_pCanvas)
        return;
    // The origin is in page coordinates while RefreshRect wants window ones, so the horizontal
    // scroll is taken off.
    const int xc = LadderOriginX(m_rcClient) - GetScrollPosition().x;
    m_pCanvas->RefreshRect(LadderInfoColumn(xc, m_pCanvas->GetClientSize().y), true);
}
