// Device link: the steps of the station search.
#include "link/station_search.h"

#include <algorithm>
#include <iterator>

#include "link/link_host.h"
#include "model/shared_codes.h"
#include "res/string_ids.h"

// Finds the station of a relay by sending a mode request to one station after another. StartSearch
// resets the state, then SearchStep is called repeatedly, and the caller advances m_nCurrent after
// each Next. The request and reply buffers are members, so a step can judge the reply its
// predecessor left.
int CStationSearch::BuildModeRequest(int nStation, std::span<uint8_t> frame) {
    const int nLen = RequestLength(CMD_MR);
    if (int(frame.size()) < nLen)
        return 0;
    // Written here rather than through the common head, whose station is g_nStationNo: the search
    // never changes the station that other exchanges address.
    const uint8_t head[FRAME_HEAD_BYTES] = {FRAME_STX,
                                            FRAME_REQUEST_MARK,
                                            uint8_t(HexDigit(uint8_t(nStation / 10 % 10))),
                                            uint8_t(HexDigit(uint8_t(nStation % 10))),
                                            FRAME_REQUEST_UNIT,
                                            'M',
                                            'R'};
    std::copy(std::begin(head), std::end(head), frame.begin());
    AddChecksum(frame, nLen);
    return nLen;
}

void CStationSearch::StartSearch() {
    m_bFound = 0;
    m_nFoundStation = 0;
    m_nCurrent = m_nFirst;
    m_request[0] = 0;
    // Without this, an error reply from an earlier search would end the new one at its first step.
    m_reply[0] = 0;
}

void CStationSearch::ShowProgress(int, int) {}

CStationSearch::Step CStationSearch::SearchStep() {
    ShowProgress(m_nLast - m_nFirst, m_nCurrent - m_nFirst);
    if (m_nCurrent <= m_nLast) {
        BuildModeRequest(m_nCurrent, m_request);
        // This tests the previous step's reply, as Transact has not yet run here; Transact zeroes
        // both bytes before each attempt, so silence leaves no error mark.
        if (m_reply[0] == FRAME_STX && m_reply[1] == FRAME_ERROR_MARK) {
            m_bFound = 0;
            return Step::Done;
        }
        // Results other than TRANSACT_FAILED count as an answer, even without a valid reply.
        if (Transact(m_request, CMD_MR, m_reply) == TRANSACT_FAILED)
            return Step::Next;
        m_bFound = 1;
        m_nFoundStation = m_nCurrent;
        return Step::Done;
    }
    if (!m_bFound) {
        // BuildReadMode addresses g_nStationNo, so it must be set first.
        g_nStationNo = LinkHost().DocumentStation();
        BuildReadMode(m_request);
        if (Transact(m_request, CMD_MR, m_reply) != TRANSACT_FAILED) {
            m_bFound = 1;
            m_nFoundStation = g_nStationNo;
        } else {
            m_bFound = 0;
            if (!m_bFromExchange)
                LinkUser().ShowMessage(res::IDS_DEVICE_NO_ANSWER);
        }
    }
    return Step::Done;
}

void CStationSearch::RunToEnd() {
    StartSearch();
    // With the range 0 to 99, the last step runs at m_nCurrent 100.
    while (SearchStep() == Step::Next)
        ++m_nCurrent;
}
