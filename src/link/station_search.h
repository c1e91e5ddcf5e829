// Device link: the station search: the stations of a range are asked for their mode one after the
// other until one answers, and last the program's own station. The search dialog paces the steps
// on its timers and shows the progress; the command-line probe runs them back to back. Window-free.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "link/comm_protocol.h"
#include "link/device_frame.h"

class CStationSearch : public CCommProtocol {
public:
    // The "MR" request to nStation instead of g_nStationNo; frame must hold 10 bytes. Returns the
    // request length, 0 (nothing written) for a shorter frame.
    static int BuildModeRequest(int nStation, std::span<uint8_t> frame);

    // Before the first step: nothing found, the first station next, both buffers empty.
    void StartSearch();

    enum class Step {
        Next,  // the station did not answer: the next step asks the next station
        Done,  // the search is over; m_bFound and m_nFoundStation hold its result
    };
    // One step at m_nCurrent; the caller then adds 1 to m_nCurrent. A station that answers ends
    // the search. A step after an error reply of the previous one ends it with nothing found, since
    // the relay on the line refuses the request whatever the station. Past the last station the
    // program's own station is asked once more; nothing there tells the user (message 61586)
    // unless an exchange started the search, whose failure handling tells the user itself.
    Step SearchStep();
    // Runs the steps one after the other until the search is over.
    void RunToEnd();

    // The progress: the range is 0 .. last - first, the position the station being asked - first.
    virtual void ShowProgress(int nRange, int nPosition);

    int m_nFirst = 0;  // set by the creator, first not above last
    int m_nLast = 99;
    int m_bFromExchange = 0;  // 1 when an exchange's failure handling started the search
    int m_nCurrent = 0;
    int m_bFound = 0;
    int m_nFoundStation = 0;
    std::array<uint8_t, 20> m_request{};
    std::array<uint8_t, REPLY_BUFFER_BYTES> m_reply{};  // kept from one step to the next
};
