// Platform layer: a tab control's tab strip. The class library has no call for the one inside its
// multiple-document frame, so the toolkit's own function is looked up in the running toolkit (the
// build has no toolkit headers).
#include "platform/ui/notebook_tabs.h"

#include <wx/window.h>

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

void ShowNotebookTabs(wxWindow* pNotebook, bool bShow) {
    if (!pNotebook)
        return;
#if defined(__WXGTK__)
    using SetShowTabs = void (*)(void*, int);
    static const auto setShowTabs =
        reinterpret_cast<SetShowTabs>(dlsym(RTLD_DEFAULT, "gtk_notebook_set_show_tabs"));
    if (setShowTabs && pNotebook->GetHandle())
        setShowTabs(pNotebook->GetHandle(), bShow ? 1 : 0);
#else
    (void)bShow;
#endif
}
