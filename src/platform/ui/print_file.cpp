// Platform layer: the file of a print to a file, in the settings of the desktop's print system. The
// class library leaves that setting alone, so it is set through the toolkit's own settings object,
// whose two functions are looked up in the running toolkit (the build has no toolkit headers).
#include "platform/ui/print_file.h"

#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/filesys.h>

#if defined(__WXGTK__) && wxUSE_GTKPRINT
#include <dlfcn.h>
#include <wx/gtk/print.h>
#endif

namespace {

#if defined(__WXGTK__) && wxUSE_GTKPRINT
// The setting's key, GTK_PRINT_SETTINGS_OUTPUT_URI.
constexpr char OUTPUT_URI_KEY[] = "output-uri";

using SettingsGet = const char* (*)(GtkPrintSettings*, const char*);
using SettingsSet = void (*)(GtkPrintSettings*, const char*, const char*);

template <typename F>
F ToolkitFunction(const char* pszName) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, pszName));
}

GtkPrintSettings* SettingsOf(const wxPrintData& data) {
    auto* pNative = wxDynamicCast(const_cast<wxPrintData&>(data).GetNativeData(), wxGtkPrintNativeData);
    return pNative ? pNative->GetPrintConfig() : nullptr;
}
#endif

}  // namespace

bool OfferPrintFile(wxPrintData& data, const wxString& strPath) {
#if defined(__WXGTK__) && wxUSE_GTKPRINT
    GtkPrintSettings* pSettings = SettingsOf(data);
    const auto set = ToolkitFunction<SettingsSet>("gtk_print_settings_set");
    if (!pSettings || !set)
        return false;
    set(pSettings, OUTPUT_URI_KEY, wxFileSystem::FileNameToURL(wxFileName(strPath)).utf8_str());
    return true;
#else
    (void)data;
    (void)strPath;
    return false;
#endif
}

wxString PrintFileOf(const wxPrintData& data) {
#if defined(__WXGTK__) && wxUSE_GTKPRINT
    GtkPrintSettings* pSettings = SettingsOf(data);
    const auto get = ToolkitFunction<SettingsGet>("gtk_print_settings_get");
    const char* pszUri = pSettings && get ? get(pSettings, OUTPUT_URI_KEY) : nullptr;
    if (!pszUri)
        return wxString();
    return wxFileSystem::URLToFileName(wxString::FromUTF8(pszUri)).GetFullPath();
#else
    (void)data;
    return wxString();
#endif
}
