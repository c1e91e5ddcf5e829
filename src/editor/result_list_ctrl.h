// Ladder editor: the list of the find and compare result windows. It hands its clicks and keys to the
// window it sits in, which decides what a chosen line means, and draws the chosen line as a framed white
// band with its texts centred.
#pragma once

#include <wx/colour.h>

#include "tables/cell_list_ctrl.h"

class CResultListCtrl : public CCellListCtrl {
public:
    // The frame drawn around the chosen line.
    static inline const wxColour CHOSEN_FRAME{10, 33, 192};

    CResultListCtrl() = default;
    ~CResultListCtrl() override;
    bool Create(wxWindow* pParent, wxWindowID nId);

    // The chosen (selected) line, or -1.
    long GetChosenItem() const;
    // Makes nItem the one chosen line and redraws the list.
    void ChooseItem(long nItem);
    // Draws the chosen line over the standard painting, into a context of the body window.
    void PaintChosenItem(wxDC& dc) const;

private:
    class CPaintAfter;

    void OnBodyMouse(wxMouseEvent& event);
    void OnBodyKey(wxKeyEvent& event);
    void OnTakeFocus(wxEvent& event);

    wxWindow* m_pBody = nullptr;
    CPaintAfter* m_pPaintAfter = nullptr;
};
