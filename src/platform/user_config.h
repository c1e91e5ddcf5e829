// Platform layer: the user's configuration folder of an edition, where its settings files live:
// $XDG_CONFIG_HOME/<brand> (~/.config/<brand> when the variable is unset or not absolute). Window-free.
#pragma once

#include <wx/string.h>

// The folder, created when it is missing (a folder that cannot be made is still named).
wxString UserConfigDir(const wxString& strBrand);
