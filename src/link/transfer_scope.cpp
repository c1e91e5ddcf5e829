// Device link: the transfer's scope over its exchanges: their failure messages held and told once with
// the transfer's own text, and the waits that keep the progress window drawn.
#include "link/transfer_scope.h"

#include <algorithm>

#include "link/comm_protocol.h"
#include "platform/res_archive.h"

namespace {

thread_local CTransferScope* t_pScope = nullptr;

wxString NoticeText(const LinkNotice& notice) {
    return notice.nStringId ? LoadResString(notice.nStringId) : notice.strText;
}

void Tell(ILinkUser& user, const LinkNotice& notice) {
    if (notice.nStringId)
        user.ShowMessage(notice.nStringId);
    else
        user.ShowError(notice.strText);
}

}  // namespace

void ILinkUser::ShowStopped(unsigned nStoppedId, const std::vector<LinkNotice>& causes) {
    wxString strText = LoadResString(nStoppedId);
    for (const LinkNotice& cause : causes)
        strText += "\n\n" + NoticeText(cause);
    ShowError(strText);
}

CTransferScope::CTransferScope(unsigned nStoppedId, std::function<void()> whileWaiting)
    : m_nStoppedId(nStoppedId),
      m_whileWaiting(std::move(whileWaiting)),
      m_user(CCommProtocol::LinkUser()),
      m_pOuter(t_pScope) {
    t_pScope = this;
}

CTransferScope::~CTransferScope() {
    End();
}

void CTransferScope::End() {
    if (m_bEnded)
        return;
    m_bEnded = true;
    t_pScope = m_pOuter;
    TellHeld();
}

void CTransferScope::Hold(unsigned nStringId) {
    HoldNotice({nStringId, {}});
}

void CTransferScope::TellStopped() {
    m_user.ShowStopped(m_nStoppedId, m_causes);
    m_causes.clear();
}

ILinkUser* CTransferScope::UserOnThisThread() {
    return t_pScope ? &t_pScope->m_held : nullptr;
}

void CTransferScope::WhileWaitingOnThisThread() {
    if (t_pScope && t_pScope->m_whileWaiting)
        t_pScope->m_whileWaiting();
}

// One failure may be told by more than one step of the recovery; each text counts once.
void CTransferScope::HoldNotice(const LinkNotice& notice) {
    const bool bHeld = std::any_of(m_causes.begin(), m_causes.end(), [&](const LinkNotice& held) {
        return held.nStringId == notice.nStringId && held.strText == notice.strText;
    });
    if (!bHeld)
        m_causes.push_back(notice);
}

// A transfer that ends without telling its stop leaves nothing untold.
void CTransferScope::TellHeld() {
    for (const LinkNotice& notice : m_causes)
        Tell(m_user, notice);
    m_causes.clear();
}

void CTransferScope::CHeldUser::ShowError(const wxString& strText) {
    m_scope.HoldNotice({0, strText});
}

void CTransferScope::CHeldUser::ShowMessage(unsigned nStringId) {
    m_scope.HoldNotice({nStringId, {}});
}

// Questions are not failures: they are asked at once.
bool CTransferScope::CHeldUser::AskAdoptStation(int nStation) {
    return m_scope.m_user.AskAdoptStation(nStation);
}

void CTransferScope::CHeldUser::SearchStation(int nFirst, int nLast,
                                              std::function<void(std::optional<int>)> done) {
    m_scope.m_user.SearchStation(nFirst, nLast, std::move(done));
}
