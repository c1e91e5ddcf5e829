// Device link: the texts of the relay's error codes.
#include "link/device_errors.h"

#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

// A row's position is the entry number that DeviceErrorEntry works out from the code, so code '3'
// reads row 2 and 'A' reads row 9. Moving a row gives two codes the wrong text.
struct DeviceErrorRow {
    const char* szDefault;
    unsigned nStringId;
};

// Codes '9' and 'A' share one string of the library.
constexpr DeviceErrorRow DEVICE_ERRORS[DEVICE_ERROR_COUNT] = {
    {"Frame error ( no STX, EXT, CSM error, CMD error)", res::IDS_DEVICE_ERROR_FRAME},
    {"Run mode and command disable", res::IDS_DEVICE_ERROR_RUN_MODE},
    {"Secret mode and command disable", res::IDS_DEVICE_ERROR_SECRET_MODE},
    {"Data value over range", res::IDS_DEVICE_ERROR_RANGE},
    {"WIQ system ROM error", res::IDS_DEVICE_ERROR_ROM},
    {"WIQ RTC not exist, can't operate RTC", res::IDS_DEVICE_ERROR_NO_RTC},
    {"WIQ the other error ", res::IDS_DEVICE_ERROR_OTHER},
    {"Commands do not match WIQ edit mode", res::IDS_DEVICE_ERROR_EDIT_MODE},
    {"ID Number error", res::IDS_DEVICE_ERROR_ID},
    {"Brand ID error", res::IDS_DEVICE_ERROR_ID},
};

std::array<wxString, DEVICE_ERROR_COUNT> DefaultTexts() {
    std::array<wxString, DEVICE_ERROR_COUNT> texts;
    for (int i = 0; i < DEVICE_ERROR_COUNT; ++i)
        texts[i] = wxString::FromUTF8(DEVICE_ERRORS[i].szDefault);
    return texts;
}

}  // namespace

// DEVICE_ERRORS is a compile-time constant, so this start-up call finds its rows complete.
std::array<wxString, DEVICE_ERROR_COUNT> g_strDeviceErrors = DefaultTexts();

// Any entry outside the table gives an empty string, so the -1 of an unknown error code may be
// passed in.
const char* DeviceErrorDefault(int nEntry) {
    return nEntry >= 0 && nEntry < DEVICE_ERROR_COUNT ? DEVICE_ERRORS[nEntry].szDefault : "";
}

void ReloadDeviceErrors() {
    for (int i = 0; i < DEVICE_ERROR_COUNT; ++i) {
        const wxString strText = LoadResString(DEVICE_ERRORS[i].nStringId);
        // After an earlier successful load the text kept here is that resource string, not the
        // built-in default.
        if (!strText.empty())
            g_strDeviceErrors[i] = strText;
    }
}
