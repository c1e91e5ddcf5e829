// Element parameter dialog: the analog comparator page, G01..G1F (G01..G0F on a 200-line program). Two
// inputs, each a constant in volts or a reference, are compared with each other or input 1 with the
// compare value, by the mode. While the view monitors or simulates the page shows the block's values.
#pragma once

#include <wx/string.h>

#include "model/analog_compare_page_model.h"
#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CAnalogCompareParamDlg : public CBlockParamPageDlg {
public:
    CAnalogCompareParamDlg()
        : CBlockParamPageDlg(ekAnalogCompare, res::IDD_ANALOG_COMPARE_PAGE, BlockTable::G) {}

    void LoadBlock(int nIndex) override;

    // The user's choices, as the controls report them; tests call them directly.
    void OnSelChangeMode();
    void OnSelChangeOption();
    void OnSelChangeKind(CompareField field);
    void OnNumberChanged(CompareField field);
    void OnConstantChanged(CompareField field);

protected:
    void OnInitDialog() override;

private:
    std::span<uint8_t> Shown() { return Record(m_nIndex); }

    bool m_bLoading = false;   // the page's own filling of its fields changes no record
    wxString m_strNumbers[3];  // each number edit's last accepted text, put back over a refused one
};
