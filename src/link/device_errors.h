// Device link: the texts of the relay's ten error codes, shown when a reply carries '%'.
#pragma once

#include <wx/string.h>

#include <array>

constexpr int DEVICE_ERROR_COUNT = 10;

// One text per error code '1'..'9', 'A' (entry = DeviceErrorEntry of the code). Built with the
// built-in defaults and refreshed from the resource library before every exchange.
extern std::array<wxString, DEVICE_ERROR_COUNT> g_strDeviceErrors;

// The built-in text of an entry 0..9, the one the table starts with.
const char* DeviceErrorDefault(int nEntry);

// Replaces every entry with its resource string. An entry whose string the library lacks keeps its
// current text, so a short edition's library never leaves the user an empty message.
void ReloadDeviceErrors();
