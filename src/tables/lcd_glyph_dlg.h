// Comments, data registers and text screens: the user-glyph dialog of the text-screen editor. It shows
// the 60 user glyphs in three rows of 20 cells; typed Chinese text becomes glyphs of the 16x16 glyph font
// from the selected cell on, and the selected glyph can be cleared. The caller copies the glyphs in and,
// after OK, out again with the modified mark.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include "model/user_glyph_edit.h"

class wxTextCtrl;

class CLcdGlyphDlg : public wxDialog {
public:
    static constexpr int BLINK_MS = 400;
    static constexpr size_t TEXT_MAX = 48;

    CLcdGlyphDlg() = default;
    // Builds the window from template 215 in the large or the small layout; false without the template.
    bool Create(wxWindow* pParent, bool bLargeFonts);

    // Button 1162: the typed text into glyphs, then the box is emptied.
    void OnConvert();
    // Button 1158.
    void OnClearGlyph();
    // The cursor bar's blink.
    void OnTimer();
    void OnLButtonDown(wxPoint pt);

    // The cell at a point of the cells' panel, which lies at the client area's top left, or -1.
    int HitCell(wxPoint pt) const;
    wxRect CellRect(int nCell) const;
    wxTextCtrl* GetTextBox() const { return m_pText; }
    // Draws the cells and the cursor bar.
    void PaintCells(wxDC& dc) const;

    UserGlyphEdit m_edit;
    wxString m_strText;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    bool m_bLargeFonts = true;
    int m_nBlink = 0;
    unsigned m_nBarBitmap = 0;
    wxTextCtrl* m_pText = nullptr;
    wxWindow* m_pCells = nullptr;  // the cells are painted on it
    wxTimer m_timer;
};
