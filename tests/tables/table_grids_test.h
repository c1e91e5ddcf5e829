// Test support of the table tests: a user's clicks, keys and wheel turns on a grid whose cells are edited
// in place, delivered to the grid's own windows as the toolkit delivers them.
#pragma once

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <string>

#include "support/key_event.h"

// A left click in the middle of a cell.
inline void ClickCell(wxGrid& grid, int nRow, int nCol) {
    grid.MakeCellVisible(nRow, nCol);
    const wxRect rc = grid.CellToRect(nRow, nCol);
    const wxPoint pt = grid.CalcScrolledPosition(rc.GetPosition() + wxPoint(rc.width / 2, rc.height / 2));
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(pt);
        event.SetEventObject(grid.GetGridWindow());
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        grid.GetGridWindow()->GetEventHandler()->ProcessEvent(event);
    }
}

// The text control of the editor open on the grid, or none.
inline wxTextCtrl* OpenEditText(wxGrid& grid) {
    if (!grid.IsCellEditControlShown())
        return nullptr;
    wxGridCellEditor* pEditor = grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol());
    wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(pEditor->GetControl());
    pEditor->DecRef();
    return pText;
}

// Types characters into the open editor: each goes through the editor's handlers, and one they let pass
// is inserted as the native control inserts it.
inline void TypeText(wxGrid& grid, const std::string& strText) {
    for (char ch : strText) {
        wxTextCtrl* pText = OpenEditText(grid);
        ASSERT_NE(pText, nullptr) << "no editor open for '" << ch << "'";
        CTestKeyEvent event(wxEVT_CHAR, ch);
        event.m_uniChar = wxChar(ch);
        event.SetEventObject(pText);
        if (!pText->GetEventHandler()->ProcessEvent(event))
            pText->WriteText(wxString(ch));
    }
}

// A key pressed in the open editor (Enter, Esc, Tab, the arrows): first the hook that the dialog around
// it sees, then, when nobody took that, the key itself.
inline void PressKey(wxGrid& grid, int nKeyCode, bool bCtrl = false) {
    wxTextCtrl* pText = OpenEditText(grid);
    ASSERT_NE(pText, nullptr);
    CTestKeyEvent hook(wxEVT_CHAR_HOOK, nKeyCode);
    hook.SetControlDown(bCtrl);
    hook.SetEventObject(pText);
    if (pText->GetEventHandler()->ProcessEvent(hook))
        return;
    CTestKeyEvent event(wxEVT_KEY_DOWN, nKeyCode);
    event.SetControlDown(bCtrl);
    event.SetEventObject(pText);
    pText->GetEventHandler()->ProcessEvent(event);
}

// A turn of the mouse wheel over the grid's cells.
inline void TurnWheel(wxGrid& grid, int nRotation) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.m_wheelRotation = nRotation;
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
    event.SetEventObject(grid.GetGridWindow());
    grid.GetGridWindow()->GetEventHandler()->ProcessEvent(event);
}
