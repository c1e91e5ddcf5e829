// Element parameter dialog: the number edit: an optional sign, whole digits and decimal
// places. It is the base of the integer edit.
#pragma once

#include "params/controls/valid_edit.h"

class CNumberEdit : public CValidEdit {
    wxDECLARE_DYNAMIC_CLASS(CNumberEdit);

public:
    CNumberEdit() : CValidEdit(ValidEditKind::Number, 9, 0) {}
    CNumberEdit(int nWholeDigits, int nDecimalPlaces)
        : CValidEdit(ValidEditKind::Number, nWholeDigits, nDecimalPlaces) {}

protected:
    CNumberEdit(ValidEditKind kind, int nWholeDigits) : CValidEdit(kind, nWholeDigits, 0) {}
};
