// Analog and arithmetic block pages: the MU page, MU01..MU0F. A move block names a source (a constant
// typed in hex, or a data register chosen from a list), a destination register, a mode 1..5 and a
// count typed in hex. The two register lists take two typed hex digits as the number list does. While
// the view monitors or simulates the page shows the block's source value and count and edits nothing.
#pragma once

#include "model/element_kinds.h"
#include "model/move_page_model.h"
#include "params/block_param_page_dlg.h"
#include "params/number_list_typing.h"
#include "res/dialog_ids.h"

class wxChoice;
class wxOwnerDrawnComboBox;

class CMUParamDlg : public CBlockParamPageDlg {
public:
    CMUParamDlg() : CBlockParamPageDlg(ekMU, res::IDD_MU_PAGE, BlockTable::MU) {}

    void LoadBlock(int nIndex) override;

    // The user's choices, as the controls report them; tests call them directly.
    void OnSelChangeMode();
    void OnClickedSource(bool bRegister);
    void OnSelChangeSourceRegister();
    void OnSelChangeDest();
    void OnChangeConstant();
    void OnChangeCount();

    wxOwnerDrawnComboBox* RegisterList(int nId) const;
    // A key typed while register list nId has the focus; false when it goes on to the list.
    bool OnRegisterListKey(int nId, int nKey);

    int m_nSourceKind = -1;  // the radio group: 0 constant, 1 data register
    bool m_bLoading = false;

protected:
    void OnInitDialog() override;

private:
    // A hex edit's text read as its number and given to store; a number store refuses gets the
    // edit the stored text back.
    void TakeHexText(int nId, bool (*store)(std::span<uint8_t>, long),
                     std::string (*stored)(std::span<const uint8_t>));

    int m_nFirstSourceKey = 0;
    int m_nFirstDestKey = 0;
    CNumberListTyping m_sourceTyping{m_nFirstSourceKey};
    CNumberListTyping m_destTyping{m_nFirstDestKey};
};
