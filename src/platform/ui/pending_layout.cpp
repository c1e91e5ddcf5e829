// Platform layer: the toolkit's pending layout, done before a forced repaint. The class library has
// no call for it, so the toolkit's own function is looked up in the running toolkit (the build has
// no toolkit headers).
#include "platform/ui/pending_layout.h"

#include <wx/window.h>

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

void LayOutPending(wxWindow* pTopLevel) {
    if (!pTopLevel || !pTopLevel->IsShownOnScreen())
        return;
#if defined(__WXGTK__)
    using CheckResize = void (*)(void*);
    static const auto checkResize =
        reinterpret_cast<CheckResize>(dlsym(RTLD_DEFAULT, "gtk_container_check_resize"));
    if (checkResize && pTopLevel->GetHandle())
        checkResize(pTopLevel->GetHandle());
#endif
}
