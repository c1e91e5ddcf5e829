// Device link: the relay's program password as the password dialogs type it and present it: the
// hex-only rule of their edits, the typed text's value, and the "PA" exchanges of setting, changing
// and presenting it. The dialogs are thin windows over these. Window-free.
#pragma once

#include <optional>
#include <string_view>

// True when every character is a hex digit ('0'-'9', 'A'-'F', 'a'-'f'); the empty text is.
bool IsHexText(std::string_view strText);

// The password a typed text stands for: upper-cased and read as hex, most significant digit first;
// the empty text is 0. The edits admit four hex digits, so the value is 0..0xFFFF.
int PasswordValue(std::string_view strText);

// Whether the relay's program is protected, as the change dialog asks when it opens: "IR" first
// (a good reply makes g_nStationNo the relay's station), then "MR". Nothing when "MR" failed.
std::optional<bool> ReadDevicePasswordFlag();

// The end of a password dialog's OK.
enum class PasswordOutcome {
    StayOpen,  // an exchange failed (the user was told): the user may try again or cancel
    Done,      // the dialog closes
    Refused,   // the relay refused the old password: message 61592, then the dialog closes
};

// The change dialog's OK. With a protected relay the old password is presented first; once it is
// accepted the new one is sent, and both the program's and the device's password become it when the
// relay confirms it ('1'), the program's alone otherwise. An unprotected relay simply gets the new
// password, which both values take first.
PasswordOutcome ChangeDevicePassword(bool bDeviceHasPassword, int nOld, int nNew, int& nProgramPassword,
                                     int& nDevicePassword);

// The set dialog's OK: FFFF stands for no password (0). Both values take it, then it is sent;
// true when the relay took it (the dialog closes and the program is modified), false when the
// exchange failed (the dialog stays open).
bool SetDevicePassword(int nValue, int& nProgramPassword, int& nDevicePassword);

// The ask dialog's OK: the typed password is presented ("PA"), unless writing and the user chose
// to go on without it. bAccepted is the reading or writing acceptance the caller asked for.
struct PresentedPassword {
    bool bClose;     // false: the exchange failed and the dialog stays open
    bool bAccepted;  // the relay accepted it ('0'), or writing goes on without a password
    int nPassword;   // the accepted password; 0 when skipped or refused
};
PresentedPassword PresentPassword(bool bReadMode, bool bSkip, int nValue);
