// Device link: the connect command's exchanges and decisions.
#include "link/connect_run.h"

#include <algorithm>
#include <array>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/link_host.h"
#include "link/view_timer_ids.h"
#include "model/element_kinds.h"
#include "model/program_store.h"

namespace {

constexpr int LINK_BLOCKS = 8;
constexpr int LINK_MODE_SEND = 1;
constexpr int LINK_MODE_AT = 1;  // the mode in the low nibble, the word count in the high one
constexpr int LINK_FIRST_WORD_AT = 4;

// The request and reply of one run, cleared at its start: a failed first exchange is judged by
// what its reply buffer holds.
struct RunBuffers {
    std::array<uint8_t, 20> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
};

// The first mode read only has to find the relay; a read whose fields are taken asks again when the
// relay was found by the station read alone, since then no checked reply is in the buffer.
int ReadMode(RunBuffers& buffers, bool bFieldsTaken) {
    const int nLen = CCommProtocol::BuildReadMode(buffers.request);
    const std::span<const uint8_t> request = std::span(buffers.request).first(size_t(nLen));
    return bFieldsTaken ? CCommProtocol::TransactForReply(request, CMD_MR, buffers.reply)
                        : CCommProtocol::Transact(request, CMD_MR, buffers.reply);
}

// Its reply is not read: the relay only has to answer it.
int ReadSystem() {
    std::array<uint8_t, 20> request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    const int nLen = CCommProtocol::BuildReadSystem(request);
    return CCommProtocol::Transact(std::span(request).first(size_t(nLen)), CMD_SR, reply);
}

bool HoldsErrorReply(const RunBuffers& buffers) {
    return buffers.reply[0] == FRAME_STX && buffers.reply[1] == FRAME_ERROR_MARK;
}

ConnectResult Fail() {
    CCommProtocol::CloseLine();
    return ConnectResult::Failed;
}

void StartIdlePoll() {
    CCommProtocol::LinkHost().KillViewTimer(TIMER_DEVICE_POLL);
    CCommProtocol::LinkHost().SetViewTimer(TIMER_DEVICE_POLL, CONNECT_IDLE_POLL_MS);
}

// The link is up at the station the program now holds: its sending link blocks follow it.
void FollowStation(IConnectHost& host) {
    if (BlockParamTables* pTables = host.LinkBlockTables())
        RenumberLinkBlocks(*pTables, host.ProgramModelCode(), CCommProtocol::LinkHost().DocumentStation());
}

// The mode reply tells whether the relay runs its program.
template <typename Reply>
void TakeRunState(const Reply& modeReply) {
    CCommProtocol::LinkHost().SetRelayRun(modeReply[MODE_RUNNING_AT] == '1' ? RelayRunState::Running
                                                                            : RelayRunState::Stopped);
}

}  // namespace

void RenumberLinkBlocks(BlockParamTables& tables, int nModelCode, int nStation) {
    if (!(nModelCode & MODEL_HAS_LINK))
        return;
    const int nWord = nStation % 8 * 8 + 1;
    for (int n = 1; n <= LINK_BLOCKS; ++n) {
        uint8_t* pRecord = tables.Record(BlockTable::L, n);
        if (pRecord && (pRecord[LINK_MODE_AT] & 0x0F) == LINK_MODE_SEND)
            pRecord[LINK_FIRST_WORD_AT] = uint8_t((nWord / 10) << 4 | nWord % 10);
    }
}

ConnectResult RunConnect(const ConnectChoice& choice, IConnectHost& host) {
    RunBuffers buffers;
    g_bStationSearch = choice.nSearchMode == 1 ? 1 : 0;
    g_nStationNo = CCommProtocol::LinkHost().DocumentStation();

    if (ReadMode(buffers, false) == TRANSACT_FAILED) {
        // A relay that refuses the request is there: another station would not help.
        if (HoldsErrorReply(buffers) || g_bStationSearch != 1)
            return Fail();
        const int nFirst = std::min(choice.nFirstStation, choice.nLastStation);
        const int nLast = std::max(choice.nFirstStation, choice.nLastStation);
        host.SetSearchRange(nFirst, nLast);
        const std::optional<int> found = host.SearchStation(nFirst, nLast);
        if (!found)
            return Fail();
        g_nStationNo = *found;
        CCommProtocol::LinkHost().SetDocumentStation(*found);
    }
    if (ReadSystem() == TRANSACT_FAILED)
        return Fail();
    buffers.reply.fill(0);
    if (ReadMode(buffers, true) == TRANSACT_FAILED)
        return Fail();

    host.TakeDeviceIdentity(buffers.reply);
    if (!host.AdoptDeviceModel(buffers.reply)) {
        host.StoreDeviceModel(g_nStationNo);
        return ConnectResult::ModelAdopted;
    }
    CCommProtocol::LinkHost().SetDocumentStation(g_nStationNo);
    CCommProtocol::LinkHost().SetOnline(true);
    FollowStation(host);
    TakeRunState(buffers.reply);
    host.ShowConnected(false);
    if (buffers.reply[MODE_RUNNING_AT] == '1')
        host.StartMonitoring();
    else
        StartIdlePoll();
    host.RefreshAfterConnect(false);
    return ConnectResult::Connected;
}

bool RunReconnect(IConnectHost& host) {
    RunBuffers buffers;
    g_nStationNo = CCommProtocol::LinkHost().DocumentStation();
    if (ReadMode(buffers, true) == TRANSACT_FAILED) {
        Fail();
        return false;
    }
    host.TakeDeviceIdentity(buffers.reply);
    FollowStation(host);
    CCommProtocol::LinkHost().SetOnline(true);
    TakeRunState(buffers.reply);
    host.ShowConnected(true);
    if (buffers.reply[MODE_RUNNING_AT] == '1') {
        host.StartMonitoring();
    } else {
        if (ReadSystem() == TRANSACT_FAILED)
            return false;
        StartIdlePoll();
    }
    host.RefreshAfterConnect(true);
    return true;
}
