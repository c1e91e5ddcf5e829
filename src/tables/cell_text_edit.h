// Comments, data registers and text screens: the in-place editor of an element comment. At most
// COMMENT_TYPED_MAX characters can be typed; a longer comment already stored is shown and kept whole.
#pragma once

#include <wx/grid.h>

class CCellTextEdit : public wxGridCellTextEditor {
public:
    CCellTextEdit() = default;

    void Create(wxWindow* pParent, wxWindowID nId, wxEvtHandler* pEvtHandler) override;
    wxGridCellEditor* Clone() const override { return new CCellTextEdit; }
};
