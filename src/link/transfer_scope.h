// Device link: what the user sees of the exchanges while the program is written into the relay or read
// from it. The failure messages of the transfer's exchanges are held back and told once by the
// transfer, together with what the failure did to it, so a failure is one message that names the
// operation; and every wait of an exchange gives the transfer's progress window a moment to stay
// drawn while the line is silent. Window-free.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

#include "link/link_host.h"

class CTransferScope {
public:
    // Runs on the constructing thread until it is destroyed (or ended). nStoppedId is the string that
    // tells the transfer stopped midway; whileWaiting, when given, is called on this thread each time
    // an exchange waits for the relay.
    explicit CTransferScope(unsigned nStoppedId, std::function<void()> whileWaiting = {});
    // Ends the scope; what is still held is told as its exchange would have told it.
    ~CTransferScope();
    CTransferScope(const CTransferScope&) = delete;
    CTransferScope& operator=(const CTransferScope&) = delete;

    // A cause the transfer itself found (the relay refused a frame without an error reply).
    void Hold(unsigned nStringId);
    // The transfer stopped: one message, the transfer's text above the causes held, which are
    // forgotten. The scope goes on holding until it ends.
    void TellStopped();
    // From here on the exchanges tell for themselves again (the transfer is whole, and what follows,
    // such as the restart, is a command of its own).
    void End();

    // The user interface the exchanges of this thread tell and ask: the holding one of the scope that
    // runs here, else none.
    static ILinkUser* UserOnThisThread();
    // Called by an exchange while it waits for the relay; nothing without a scope on this thread.
    static void WhileWaitingOnThisThread();

private:
    class CHeldUser : public ILinkUser {
    public:
        explicit CHeldUser(CTransferScope& scope) : m_scope(scope) {}
        void ShowError(const wxString& strText) override;
        void ShowMessage(unsigned nStringId) override;
        bool AskAdoptStation(int nStation) override;
        void SearchStation(int nFirst, int nLast, std::function<void(std::optional<int>)> done) override;

    private:
        CTransferScope& m_scope;
    };

    void HoldNotice(const LinkNotice& notice);
    void TellHeld();

    unsigned m_nStoppedId;
    std::function<void()> m_whileWaiting;
    ILinkUser& m_user;  // the exchanges' user interface when the scope began
    CHeldUser m_held{*this};
    std::vector<LinkNotice> m_causes;
    CTransferScope* m_pOuter = nullptr;
    bool m_bEnded = false;
};
