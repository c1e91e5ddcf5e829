// Test support: answers every modal dialog with Cancel while it lives, for tests of input that may
// open the element dialog on the way and only look at what the input did besides.
#pragma once

#include <wx/modalhook.h>

class CCancelDialogs : public wxModalDialogHook {
public:
    CCancelDialogs() { Register(); }
    ~CCancelDialogs() override { Unregister(); }
    CCancelDialogs(const CCancelDialogs&) = delete;
    CCancelDialogs& operator=(const CCancelDialogs&) = delete;

protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};
