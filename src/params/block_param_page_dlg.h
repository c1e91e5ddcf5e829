// Element parameter dialog: the base of the pages that edit a parameter table.
//
// The dialog hands the page two copies of its kind's whole table area (lead byte first, so record n is
// at offset 1 + size x (n - 1)): m_table, the working copy that every edit of the page changes at once,
// and m_tableOrig, the table as the dialog received it. Choosing another number puts m_tableOrig back
// over m_table first, so only the block shown when OK is pressed keeps its changes; on OK the dialog
// runs CheckBlock and copies m_table whole into the program's table.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/program_store.h"
#include "params/element_page_dlg.h"

class CBlockParamPageDlg : public CElementPageDlg {
public:
    CBlockParamPageDlg(int nKind, unsigned nTemplate, BlockTable table);

    BlockTable Table() const { return m_tableKind; }
    // Takes the area as the dialog copies it from its image into both copies.
    void TakeTable(std::span<const uint8_t> area);
    // Record nIndex + 1 (0-based index) of the working copy; empty when the table has no such record.
    std::span<uint8_t> Record(int nIndex);

    // The page's own check of its block before the dialog writes the table; false keeps the dialog
    // open, after the page has told the user why.
    virtual bool CheckBlock() { return true; }

    // Puts the received table back, then shows the chosen block, also when it is the one shown.
    void OnSelChangeNumber() override;

    std::vector<uint8_t> m_table;
    std::vector<uint8_t> m_tableOrig;

private:
    BlockTable m_tableKind;
};
