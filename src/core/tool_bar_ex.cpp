// Application core: building a tool bar from its table of commands and pictures.
#include "core/tool_bar_ex.h"

#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/toolbar_ids.h"

CToolBarEx::CToolBarEx(wxWindow* pParent, unsigned nResourceId)
    : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                wxTB_FLAT | wxTB_HORIZONTAL | wxTB_NODIVIDER),
      m_nResourceId(nResourceId) {
    LoadBar();
}

namespace {

constexpr wxItemKind TOOL_ITEM_KINDS[] = {wxITEM_NORMAL, wxITEM_CHECK, wxITEM_RADIO};
constexpr int TOOL_LARGE_PICTURE = 32;

// A button's picture at 16 pixels and, where the library has it, at 32, so a screen that scales
// its windows gets sharp buttons rather than blown-up ones.
wxBitmapBundle ToolPicture(unsigned nPicture) {
    const CResLibrary& library = CResLibrary::Get();
    wxVector<wxBitmap> sizes;
    for (int nSize : {0, TOOL_LARGE_PICTURE})
        if (wxBitmap bitmap = library.GetBitmap(nPicture, nSize); bitmap.IsOk())
            sizes.push_back(bitmap);
    return sizes.empty() ? wxBitmapBundle(wxBitmap(wxSize(16, 16))) : wxBitmapBundle::FromBitmaps(sizes);
}

}  // namespace

void CToolBarEx::LoadBar() {
    for (const res::ToolButton& button : res::FindToolBar(m_nResourceId)) {
        if (button.bSeparatorBefore)
            AddSeparator();
        const res::CommandRes* pCommand = res::FindCommandRes(button.nCommand);
        const wxString strTip = pCommand ? LoadResString(pCommand->nTipString) : wxString();
        AddTool(button.nCommand, strTip, ToolPicture(button.nPicture), strTip,
                TOOL_ITEM_KINDS[static_cast<int>(button.kind)]);
        SetToolLongHelp(button.nCommand, strTip);  // the fly-by help in the status bar
    }
    Realize();
}
