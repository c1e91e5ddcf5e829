// Element parameter dialog: the run-time classes of the six validating edits, so that a dialog
// template can name them for its text controls.
#include "params/controls/decimal_mask_edit.h"
#include "params/controls/hex_mask_edit.h"
#include "params/controls/integer_edit.h"
#include "params/controls/mask_edit.h"
#include "params/controls/multi_mask_edit.h"
#include "params/controls/number_edit.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMaskEdit, wxTextCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(CDecimalMaskEdit, wxTextCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(CHexMaskEdit, wxTextCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(CNumberEdit, wxTextCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(CIntegerEdit, CNumberEdit);
wxIMPLEMENT_DYNAMIC_CLASS(CMultiMaskEdit, wxTextCtrl);
