// Test support: a key event as the toolkit delivers one. The class library's constructor leaves the
// auto-repeat flag unset, so a test event reads it as whatever the stack held; here it is false.
#pragma once

#include <wx/event.h>

class CTestKeyEvent : public wxKeyEvent {
public:
    explicit CTestKeyEvent(wxEventType type, int nKeyCode = 0) : wxKeyEvent(type) {
        m_isRepeat = false;
        m_keyCode = nKeyCode;
    }
};
