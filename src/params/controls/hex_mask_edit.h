// Element parameter dialog: the hexadecimal mask edit: hex digits are typed at the digit
// places; a text set plainly is left as it is, while a paste or SetText keeps decimal digits only.
#pragma once

#include "params/controls/valid_edit.h"

class CHexMaskEdit : public CValidEdit {
    wxDECLARE_DYNAMIC_CLASS(CHexMaskEdit);

public:
    CHexMaskEdit() : CValidEdit(ValidEditKind::HexMask) {}
    CHexMaskEdit(wxWindow* pParent, wxWindowID nId) : CValidEdit(pParent, nId, ValidEditKind::HexMask) {}

    // The text upper-cased and read as a hexadecimal number; the empty text gives 0.
    static int GetHexValue(const wxString& strText) {
        return CValidEditModel::GetHexValue(ToEditString(strText));
    }
};
