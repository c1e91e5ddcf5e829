// Ladder editor: the editing commands of the menus, tool bars, accelerators and popup menu: the drawing
// palette, undo and redo, the line commands and the removal of all comment rows, each with the rule
// that enables it.
#include <wx/event.h>

#include <algorithm>

#include "core/rh5ladder_view.h"
#include "editor/tool_palette.h"
#include "model/undo_ring.h"
#include "res/command_ids.h"

namespace {

bool IsRunning(const CRH5LADDERView& view) {
    return view.m_bMonitoring || view.m_bSimulating;
}

bool InLadderMode(const CRH5LADDERView& view) {
    return view.m_nDisplayMode == 0;
}

// The panel display edits the same program (its DEL, its commits), so its steps undo there too.
bool InLadderOrPanelMode(const CRH5LADDERView& view) {
    return view.m_nDisplayMode == 0 || view.m_nDisplayMode == 1;
}

// A command of the view with the rule that enables it.
struct EditCommand {
    int nCommand;
    void (CRH5LADDERView::*pRun)();
    bool (*pEnabled)(const CRH5LADDERView& view);
};

constexpr EditCommand EDIT_COMMANDS[] = {
    {res::ID_EDIT_UNDO, &CRH5LADDERView::OnEditUndo,
     [](const CRH5LADDERView& v) { return CanUndo(v.m_undo) && InLadderOrPanelMode(v) && !IsRunning(v); }},
    {res::ID_EDIT_REDO, &CRH5LADDERView::OnEditRedo,
     [](const CRH5LADDERView& v) { return CanRedo(v.m_undo) && InLadderOrPanelMode(v) && !IsRunning(v); }},
    {res::ID_MARK_START, &CRH5LADDERView::OnMarkStart, [](const CRH5LADDERView& v) { return !IsRunning(v); }},
    {res::ID_MARK_END, &CRH5LADDERView::OnMarkEnd, [](const CRH5LADDERView& v) { return !IsRunning(v); }},
    {res::ID_COPY_LINES, &CRH5LADDERView::OnCopyLines,
     [](const CRH5LADDERView& v) { return InLadderMode(v) && (v.m_bSelStartSet || v.m_bSelEndSet); }},
    {res::ID_CUT_LINES, &CRH5LADDERView::OnCutLines,
     [](const CRH5LADDERView& v) { return InLadderMode(v) && (v.m_bSelStartSet || v.m_bSelEndSet); }},
    {res::ID_PASTE_LINES, &CRH5LADDERView::OnPasteLines,
     [](const CRH5LADDERView& v) { return InLadderMode(v) && (v.m_bClipFilled || v.m_bClipFromCut); }},
    {res::ID_EDIT_FIND, &CRH5LADDERView::OnEditFind,
     [](const CRH5LADDERView& v) { return InLadderMode(v) && !IsRunning(v); }},
    {res::ID_EDIT_REPLACE, &CRH5LADDERView::OnEditReplace,
     [](const CRH5LADDERView& v) { return InLadderMode(v) && !IsRunning(v); }},
    {res::ID_TRIM_PROGRAM, &CRH5LADDERView::OnTrimProgram,
     [](const CRH5LADDERView& v) { return InLadderMode(v) && !v.m_bMonitoring && v.m_nRows > g_nLineLimit; }},
};

const EditCommand* FindEditCommand(int nCommand) {
    const auto* p = std::ranges::find(EDIT_COMMANDS, nCommand, &EditCommand::nCommand);
    return p == std::end(EDIT_COMMANDS) ? nullptr : p;
}

}  // namespace

// The document manager hands the active view every command and update request first; a command the
// view does not enable never reaches it from a menu or a bar, and one sent anyway is refused here too.
void CRH5LADDERView::BindEditCommands() {
    for (const PaletteTool& tool : PALETTE_TOOLS) {
        Bind(wxEVT_MENU, &CRH5LADDERView::OnPaletteTool, this, tool.nCommand);
        Bind(wxEVT_UPDATE_UI, &CRH5LADDERView::OnUpdatePaletteTool, this, tool.nCommand);
    }
    for (const EditCommand& cmd : EDIT_COMMANDS) {
        Bind(
            wxEVT_MENU,
            [this](wxCommandEvent& event) {
                const EditCommand* pCmd = FindEditCommand(event.GetId());
                if (pCmd && pCmd->pEnabled(*this))
                    (this->*pCmd->pRun)();
            },
            cmd.nCommand);
        Bind(
            wxEVT_UPDATE_UI,
            [this](wxUpdateUIEvent& event) {
                const EditCommand* pCmd = FindEditCommand(event.GetId());
                event.Enable(pCmd && pCmd->pEnabled(*this));
            },
            cmd.nCommand);
    }
}

void CRH5LADDERView::OnPaletteTool(wxCommandEvent& event) {
    const PaletteTool* pTool = FindPaletteTool(event.GetId());
    if (!pTool || !PaletteToolAvailable(pTool->nTool, ProgramModelCode(), m_bLimit200 != 0,
                                        m_bMonitoring || m_bSimulating))
        return;
    if (pTool->nTool == ekDelete) {
        OnToolDelete();
        return;
    }
    m_nTool = pTool->nTool;
    m_bSelectMode = 0;
}

void CRH5LADDERView::OnUpdatePaletteTool(wxUpdateUIEvent& event) {
    const PaletteTool* pTool = FindPaletteTool(event.GetId());
    event.Enable(pTool && PaletteToolAvailable(pTool->nTool, ProgramModelCode(), m_bLimit200 != 0,
                                               m_bMonitoring || m_bSimulating));
}
