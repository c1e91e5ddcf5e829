// Application core: building a tool bar from its table of commands and pictures.
#include "core/tool_bar_ex.h"

#include "platform/res_library.h"

CToolBarEx::CToolBarEx(wxWindow* pParent, unsigned nResourceId)
    : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                wxTB_FLAT | wxTB_HORIZONTAL | wxTB_NODIVIDER),
      m_nResourceId(nResourceId) {
    SetToolBitmapSize(wxSize(16, 16));
    LoadBar();
}

void CToolBarEx::LoadBar() {
    Realize();
}
