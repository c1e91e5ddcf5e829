// Application core: reading a whole number typed in a dialog's edit, with the program's message for
// a text that is no number or lies outside the field's range.
#pragma once

class wxTextCtrl;

// Reads the edit's text (spaces around it ignored) into nValue when it is a whole number in
// nMin..nMax. Otherwise shows string 62003 or 62004 in a message box over the edit, puts the focus
// and the selection into it, leaves nValue unchanged and returns false.
bool ReadIntField(wxTextCtrl& edit, int nMin, int nMax, int& nValue);
