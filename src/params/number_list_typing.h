// Element dialogs: hex typing into a number list, shared by the element parameter pages and the
// contact dialog. While the list has the focus, or its popup is open, a hex key chooses a number with
// one or two keys as HexTypeKey decides, with or without Shift; every other key, a key with Ctrl or
// Alt, and every key of a disabled list, goes on to the list.
#pragma once

#include <functional>

class wxOwnerDrawnComboBox;
class wxKeyEvent;

class CNumberListTyping {
public:
    // nFirstKey is the owner's remembered key (0: none), which the typing keeps up to date.
    explicit CNumberListTyping(int& nFirstKey) : m_nFirstKey(nFirstKey) {}
    CNumberListTyping(const CNumberListTyping&) = delete;
    CNumberListTyping& operator=(const CNumberListTyping&) = delete;

    // Types into pList from now on. onSelChange runs after a typed selection when the typing rules ask
    // for the owner's selection-change handling; it may be empty.
    void Attach(wxOwnerDrawnComboBox* pList, std::function<void()> onSelChange);
    // One key pressed while the list has the focus; false when the key goes on to the list.
    bool OnKey(int nKey);

private:
    void OnKeyDown(wxKeyEvent& event);

    int& m_nFirstKey;
    wxOwnerDrawnComboBox* m_pList = nullptr;
    std::function<void()> m_onSelChange;
    bool m_bPopupBound = false;
};
