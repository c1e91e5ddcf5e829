// Comments, data registers and text screens: the view's side of the element comment table and the
// data-register table: the commands that open them and what their OK writes into the program.
#include <wx/docview.h>

#include <cstring>

#include "core/ladder_canvas.h"
#include "core/main_frame.h"
#include "core/rh5ladder_view.h"
#include "res/command_ids.h"
#include "tables/data_reg_table_dlg.h"
#include "tables/elem_table_dlg.h"
#include "tables/hmi_screen_dlg.h"

namespace {

// The commands that show the comment table, with the kind each shows it on.
struct TableCommand {
    int nCommand;
    int nKind;
};

constexpr TableCommand ELEM_TABLE_COMMANDS[] = {
    {res::ID_SHOW_ELEM_TABLE, nkInput},  {res::ID_SHOW_LIST_M, nkMarker},
    {res::ID_SHOW_LIST_N, nkNMarker},    {res::ID_SHOW_LIST_N_SPARE, nkNMarker},
    {res::ID_SHOW_LIST_T, nkTimer},      {res::ID_SHOW_LIST_C, nkCounter},
    {res::ID_SHOW_LIST_R, nkRtc},        {res::ID_SHOW_LIST_G, nkAnalogCompare},
    {res::ID_SHOW_LIST_H, nkTextScreen},
};

// The device's "DATA REG." setting: nonzero when the registers hold signed values.
constexpr int DEVICE_SET_SIGNED_VALUES = 5;

}  // namespace

void CRH5LADDERView::BindTableCommands() {
    for (const TableCommand& cmd : ELEM_TABLE_COMMANDS) {
        // The menu carries the first; the operand strip's buttons the others.
        for (const auto& type : {wxEVT_MENU, wxEVT_BUTTON})
            Bind(
                type, [this, cmd](wxCommandEvent&) { ShowElemTable(cmd.nKind); }, cmd.nCommand);
        Bind(
            wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, cmd.nCommand);
    }
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnDataRegTable(); }, res::ID_DATA_REG_TABLE);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnTextScreens(); }, res::ID_TEXT_SCREENS);
}

// The text-screen editor, not offered while monitoring; its OK writes the program.
void CRH5LADDERView::OnTextScreens() {
    if (m_bMonitoring)
        return;
    CHmiScreenDlg dlg(*this);
    if (!dlg.Create(FindMainFrame()))
        return;
    dlg.CentreOnParent();
    dlg.ShowModal();
}

void CRH5LADDERView::ShowElemTable(int nKind) {
    if (!m_pElemTable)
        return;
    CElemTableDlg& table = *m_pElemTable;
    table.m_pDoc = GetDocument();
    table.m_pView = this;
    if (table.GetHandle()) {
        if (table.IsShown()) {
            table.Hide();  // the command toggles; nothing is stored
            return;
        }
    } else {
        if (!table.Create(m_pCanvas ? static_cast<wxWindow*>(m_pCanvas) : nullptr))
            return;
        table.CentreOnScreen();
    }
    table.m_nKind = nKind;
    table.m_pElemNote = m_pElemNote.get();
    table.FillTable();
    table.Show();
    table.Raise();
}

bool CRH5LADDERView::ApplyDataRegTable(const uint8_t* pTable) {
    if (!pTable || std::memcmp(m_blockTables.m_DR, pTable, sizeof m_blockTables.m_DR) == 0)
        return false;
    std::memcpy(m_blockTables.m_DR, pTable, sizeof m_blockTables.m_DR);
    // The table is saved with the program, so a changed one is a changed program.
    if (wxDocument* pDoc = GetDocument())
        pDoc->Modify(true);
    return true;
}

void CRH5LADDERView::OnDataRegTable() {
    if (m_bMonitoring)
        return;
    CDataRegTableDlg dlg;
    if (!dlg.Create(FindMainFrame(), m_blockTables.m_DR, m_nDeviceSet[DEVICE_SET_SIGNED_VALUES] != 0))
        return;
    dlg.CentreOnParent();
    if (dlg.ShowModal() == wxID_OK)
        ApplyDataRegTable(dlg.GetTable());
}
