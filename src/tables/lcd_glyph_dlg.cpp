// Comments, data registers and text screens: the user-glyph dialog.
#include "tables/lcd_glyph_dlg.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "core/message_dlg.h"
#include "core/rh5ladder_app.h"
#include "editor/tool_cursors.h"
#include "panel/lcd_glyphs.h"
#include "platform/res_archive.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/screen_field_ids.h"
#include "res/string_ids.h"
#include "res/view_input_ids.h"

namespace {

// Paints the user glyphs as a grid of cells on a panel and edits them through m_edit, which holds
// the glyphs, the selected cell and the modified mark. Create has to succeed first: it finds the
// panel and text box the handlers use and starts the blink timer. Painting, hit testing and the
// panel's size all take their geometry from CellRect. A click, a conversion or a clear changes
// m_edit and then asks for a repaint, while the timer only swaps the bar's bitmap.
constexpr int CELLS_PER_ROW = 20;
constexpr int CELL_SIZE = 20;
constexpr int CONTROLS_GAP = 12;

// Where the cells lie in the two layouts: the first cell, the pitch and the cursor bar's offset.
struct GlyphCellLayout {
    int nLeft;
    int nTop;
    int nPitch;
    int nBarTop;  // below the cell's top
};
constexpr GlyphCellLayout LARGE_CELLS{50, 30, 24, 18};
constexpr GlyphCellLayout SMALL_CELLS{15, 20, 22, 18};

}  // namespace

bool CLcdGlyphDlg::Create(wxWindow* pParent, bool bLargeFonts) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_USER_GLYPHS)))
        return false;
    m_pText = dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_GLYPH_TEXT));
    m_pCells = FindWindow("cells");
    if (!m_pText || !m_pCells)
        return false;
    m_bLargeFonts = bLargeFonts;
    // Selection and modified mark start afresh here, but the glyphs are left as they are, so the
    // caller may copy them in before this call.
    m_edit.nSelected = 0;
    m_edit.bModified = false;
    m_nBlink = 0;
    m_nBarBitmap = res::IDB_GLYPH_CELL_BAR;

    const GlyphCellLayout& lay = m_bLargeFonts ? LARGE_CELLS : SMALL_CELLS;
    // The last cell fixes the panel's size: in the large layout cell 59 starts at (506, 78) and
    // ends at (525, 97), giving a minimum of 575 by 109.
    const wxRect rcLast = CellRect(USER_GLYPH_CELLS - 1);
    m_pCells->SetMinSize(wxSize(rcLast.GetRight() + lay.nLeft, rcLast.GetBottom() + CONTROLS_GAP));
    GetSizer()->SetSizeHints(this);

    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    m_pCells->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_pText->SetMaxLength(TEXT_MAX);
    m_pText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_strText = m_pText->GetValue(); });
    m_pCells->Bind(wxEVT_PAINT, &CLcdGlyphDlg::OnPaint, this);
    m_pCells->Bind(wxEVT_LEFT_DOWN, &CLcdGlyphDlg::OnMouse, this);
    m_pCells->Bind(wxEVT_MOTION, &CLcdGlyphDlg::OnMouse, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnConvert(); }, res::IDC_GLYPH_CONVERT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnClearGlyph(); }, res::IDC_GLYPH_CLEAR);
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
    m_timer.Start(BLINK_MS);
    return true;
}

wxRect CLcdGlyphDlg::CellRect(int nCell) const {
    // Cells run row by row: cell 25 is column 5 of row 1, at (170, 54) in the large layout.
    const GlyphCellLayout& lay = m_bLargeFonts ? LARGE_CELLS : SMALL_CELLS;
    return {lay.nLeft + lay.nPitch * (nCell % CELLS_PER_ROW), lay.nTop + lay.nPitch * (nCell / CELLS_PER_ROW),
            CELL_SIZE, CELL_SIZE};
}

int CLcdGlyphDlg::HitCell(wxPoint pt) const {
    // The pitch exceeds the cell size, so a point in the gap between two cells hits neither and
    // yields -1.
    for (int k = 0; k < USER_GLYPH_CELLS; ++k)
        if (CellRect(k).Contains(pt))
            return k;
    return -1;
}

void CLcdGlyphDlg::PaintCells(wxDC& dc) const {
    for (int k = 0; k < USER_GLYPH_CELLS; ++k) {
        const auto rows = ExpandWideGlyph(m_edit.glyphs[k]);
        wxImage image(CELL_SIZE, CELL_SIZE);
        image.SetRGB(wxRect(0, 0, CELL_SIZE, CELL_SIZE), 255, 255, 255);
        // Bit 0 of a row is its leftmost pixel; set bits turn black on the white ground.
        for (int y = 0; y < CELL_SIZE; ++y)
            for (int x = 0; x < CELL_SIZE; ++x)
                if (rows[size_t(y)] & (uint32_t(1) << x))
                    image.SetRGB(x, y, 0, 0, 0);
        dc.DrawBitmap(wxBitmap(image), CellRect(k).GetTopLeft(), false);
    }
    const GlyphCellLayout& lay = m_bLargeFonts ? LARGE_CELLS : SMALL_CELLS;
    const wxBitmap bar = CResLibrary::Get().GetBitmap(m_nBarBitmap);
    if (bar.IsOk())
        dc.DrawBitmap(bar, CellRect(m_edit.nSelected).GetLeft(),
                      CellRect(m_edit.nSelected).GetTop() + lay.nBarTop, false);
}

void CLcdGlyphDlg::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(m_pCells);
    dc.SetBackground(wxBrush(m_pCells->GetBackgroundColour()));
    dc.Clear();
    PaintCells(dc);
}

void CLcdGlyphDlg::OnTimer() {
    // The bitmap is chosen before the phase flips, so the first tick shows the bar Create already
    // set and it first vanishes on the second, after 800 ms.
    m_nBarBitmap = m_nBlink == 0 ? res::IDB_GLYPH_CELL_BAR : res::IDB_GLYPH_CELL_BAR_OFF;
    m_nBlink ^= 1;
    m_pCells->Refresh(false);
}

void CLcdGlyphDlg::OnMouse(wxMouseEvent& event) {
    const int nCell = HitCell(event.GetPosition());
    m_pCells->SetCursor(nCell >= 0 ? ToolCursor(res::IDCUR_POINTER_GRID) : wxNullCursor);
    // LeftDown is true for the press itself, not for motion with the button held, so dragging does
    // not move the selection.
    if (event.LeftDown())
        OnLButtonDown(event.GetPosition());
    event.Skip();
}

void CLcdGlyphDlg::OnLButtonDown(wxPoint pt) {
    const int nCell = HitCell(pt);
    if (nCell < 0)
        return;
    m_edit.Select(nCell);
    m_pCells->Refresh(false);
}

void CLcdGlyphDlg::OnClearGlyph() {
    m_edit.ClearSelected();
    m_pCells->Refresh(false);
}

void CLcdGlyphDlg::OnConvert() {
    m_strText = m_pText->GetValue();
    CBig5ToGbTable table;
    const Big5TableStatus status =
        table.Load(wxFileName(g_strAppDir, BIG5_TO_GB_TABLE_NAME).GetFullPath().utf8_string());
    // A short table ends the conversion with the typed text and the glyphs untouched; any other
    // table that is not ready is passed on as null.
    if (status == Big5TableStatus::TooShort) {
        g_dlgMessage.m_strText = LoadResString(res::IDS_BIG5_TABLE_SHORT);
        g_dlgMessage.m_strCaption.clear();
        g_dlgMessage.DoModal(this);
        return;
    }
    const std::string gb = TextToGb2312(m_strText.utf8_string(), table.Ready() ? &table : nullptr);
    m_edit.LoadGb2312(gb, ReadFontGlyph);
    // ChangeValue sends no wxEVT_TEXT, so the handler bound in Create does not run and m_strText
    // must be emptied by hand.
    m_pText->ChangeValue(wxString());
    m_strText.clear();
    m_pCells->Refresh(false);
}
