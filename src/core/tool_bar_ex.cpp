// Application core: building a tool bar from its table of commands and pictures.
#include "core/tool_bar_ex.h"

#include "platform/res_library.h"
#include "res/command_ids.h"
#include "res/toolbar_ids.h"

CToolBarEx::CToolBarEx(wxWindow* pParent, unsigned nResourceId)
    : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                wxTB_FLAT | wxTB_HORIZONTAL | wxTB_NODIVIDER),
      m_nResourceId(nResourceId) {
    SetToolBitmapSize(wxSize(16, 16));
    LoadBar();
}

namespace {
constexpr wxItemKind TOOL_ITEM_KINDS[] = {wxITEM_NORMAL, wxITEM_CHECK, wxITEM_RADIO};
}

void CToolBarEx::LoadBar() {
    for (const res::ToolButton& button : res::FindToolBar(m_nResourceId)) {
        if (button.bSeparatorBefore)
            AddSeparator();
        const res::CommandRes* pCommand = res::FindCommandRes(button.nCommand);
        const wxString strTip = pCommand ? LoadResString(pCommand->nTipString) : wxString();
        AddTool(button.nCommand, strTip, LoadResBitmap(button.nPicture), strTip,
                TOOL_ITEM_KINDS[static_cast<int>(button.kind)]);
    }
    Realize();
}
