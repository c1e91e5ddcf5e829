// Analog and arithmetic block pages: the MX page, MX01..MX0F. The multiplexer passes one of its four
// operands on, chosen by its two select inputs; the mode is stored and described. An operand shows
// only the edit its form uses: the constant edit of a constant, the number edit of a reference. While
// the view monitors or simulates the page shows the block's output and values and edits nothing.
#pragma once

#include <wx/string.h>

#include <array>

#include "analog/operand_page_dlg.h"
#include "model/element_kinds.h"
#include "model/mux_page_model.h"
#include "res/dialog_ids.h"

class CMXParamDlg : public COperandPageDlg {
public:
    CMXParamDlg();

    void LoadBlock(int nIndex) override;

    // The user's choices, as the controls report them; tests call them directly.
    void OnSelChangeMode();
    void OnSelChangeSelect(int nSelect);
    void OnChangeSelectNumber(int nSelect);

protected:
    void OnInitDialog() override;
    std::span<uint8_t> Operand(int j) override { return MuxOperand(Record(m_nIndex), j); }

private:
    std::array<wxString, MUX_SELECTS> m_strSelectNumbers;  // each select number's last accepted text
};
