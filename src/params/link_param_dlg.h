// Element parameter dialog: the link page, link blocks L01..L08. A block sends a run of up to 8 bits
// into its station's link words (mode 1) or receives the words of any area into a run of bits (mode 2).
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class wxChoice;

class CLinkParamDlg : public CBlockParamPageDlg {
public:
    CLinkParamDlg() : CBlockParamPageDlg(ekLink, res::IDD_LINK_PAGE, BlockTable::L) {}

    // Shows block nIndex; a sending block takes its station's word area into the record here.
    void LoadBlock(int nIndex) override;

    // The lists' selection changes, as the user makes them.
    void OnSelChangeMode();
    void OnSelChangeCount();
    void OnSelChangeListA();
    void OnSelChangeListB();
    void OnSelChangeFirstBit();

    wxChoice* List(int nId) const;

protected:
    void OnInitDialog() override;

private:
    int StationNo() const;
    // Fills the bit range list pRanges, the count list and the first-bit list from the record.
    void FillBitLists(wxChoice* pRanges);
    void OnSelChangeRanges(wxChoice* pRanges);
    void Reload(int nFocusId);

    int m_nMode = 1;  // the mode shown
};
