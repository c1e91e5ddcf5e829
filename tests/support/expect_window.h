// Test support: an expectation for wxTEST_DIALOG that looks at a modal window of the program's own
// class before it answers it.
#pragma once

#include <wx/testing.h>

#include <functional>

template <class W>
class CExpectWindow : public wxExpectModalBase<W, CExpectWindow<W>> {
public:
    CExpectWindow(int nId, std::function<void(W&)> inspect) : m_nId(nId), m_inspect(std::move(inspect)) {}

protected:
    int OnInvoked(W* pWnd) const override {
        m_inspect(*pWnd);
        return m_nId;
    }

private:
    int m_nId;
    std::function<void(W&)> m_inspect;
};
