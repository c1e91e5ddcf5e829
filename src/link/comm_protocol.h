// Device link: the protocol base carried by the view and the device dialogs: the checksum and the
// builders of the relay's common request frames. Window-free, so the frames are tested headless.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "link/command_table.h"

class ILinkHost;
class ILinkUser;
class ISerialLine;

// The station written into every request, 0..99. Every device command copies the document's station
// here before its first exchange.
extern int g_nStationNo;

// Results of CCommProtocol::Transact.
constexpr int TRANSACT_FAILED = 0;    // the user was told or the link marked lost; transfers ended
constexpr int TRANSACT_ACCEPTED = 1;  // no good reply, but the device answers to the expected station
constexpr int TRANSACT_GOOD = 3;      // a checked reply of the (possibly switched) shape is in the buffer
constexpr int TRANSACT_SKIPPED = 11;  // a "BR" read while monitoring got no good reply and was skipped

// 1 when a silent device is looked for over the station range of the last connect.
extern std::atomic<int> g_bStationSearch;
// Set together when an exchange gives up the link while monitoring; monitoring on clears them. The
// first makes the link-lost notice go out once per monitoring run.
extern std::atomic<int> g_bLinkLost;
extern std::atomic<int> g_bLinkLostNotice;

class CCommProtocol {
public:
    CCommProtocol() = default;
    virtual ~CCommProtocol() = default;

    // Writes the checksum of bytes 0 .. n-4 into bytes n-3, n-2 (upper-case hex, high nibble first) and
    // ETX into byte n-1. Does nothing when n is below 4 or beyond the frame.
    static void AddChecksum(std::span<uint8_t> frame, int n);

    // Each builder writes a whole request into frame (STX, '?', station from g_nStationNo, '1', the
    // letters, its parameters, checksum and ETX at the request length of its shape) and returns that
    // length. A frame shorter than the shape is left untouched and 0 is returned. Digit parameters are
    // single hex digits of their values (0..15); decimal pairs take 0..99.
    static int BuildReadId(std::span<uint8_t> frame);
    static int BuildWriteId(std::span<uint8_t> frame, int nStation);
    static int BuildReadMode(std::span<uint8_t> frame);
    static int BuildClear(std::span<uint8_t> frame);
    static int BuildStop(std::span<uint8_t> frame);
    static int BuildRun(std::span<uint8_t> frame);
    static int BuildPassword(std::span<uint8_t> frame, unsigned nPassword);  // the low 16 bits are sent
    static int BuildReadSystem(std::span<uint8_t> frame);
    static int BuildWriteSystem(std::span<uint8_t> frame, int nLanguage, int s1, int s2, int s3, int s4);
    static int BuildReadSystemExt(std::span<uint8_t> frame, char cLetter);
    static int BuildWriteSystemExt(std::span<uint8_t> frame, char cLetter, int v1, int v2, int v3, int v4,
                                   int v5, int v6);  // hex pairs of 0..255
    static int BuildReadSystemM(std::span<uint8_t> frame);
    // e goes out as its decimal pair only within 6..90; outside it the relay is sent "00".
    static int BuildWriteSystemM(std::span<uint8_t> frame, int a, int b, int c, int d, int e, int f);
    // The summer-time settings: the mode and the three five-value rules as the view holds them
    // (m_nSummerPreset1, m_nSummerPreset2, m_nRtcRule); the frame carries each rule's values in the
    // order 0, 1, 3, 4, 2 with 0, 3 and 2 as decimal pairs.
    static int BuildWriteSystemN(std::span<uint8_t> frame, int nMode, const int (&preset1)[5],
                                 const int (&preset2)[5], const int (&rtcRule)[5]);
    static int BuildReadX(std::span<uint8_t> frame);
    // AR: one analog input channel's gain and offset; the channel 1..15 as one hex digit.
    static int BuildReadAnalogInput(std::span<uint8_t> frame, int nChannel);
    static int BuildWriteX(std::span<uint8_t> frame, int a, int b);
    static int BuildReadE(std::span<uint8_t> frame);

    // The host, the user interface and the line every exchange uses; never null. While none is set
    // a quiet pair stands in for the first two (offline, nothing to tell, no one to ask) and
    // g_serialPort for the line; setting nullptr brings them back. The line is closed only under the
    // port lock (CloseLine).
    static ILinkHost& LinkHost();
    static ILinkUser& LinkUser();
    static ISerialLine& Line();
    static void SetLinkHost(ILinkHost* pHost);
    static void SetLinkUser(ILinkUser* pUser);
    static void SetLine(ISerialLine* pLine);
    static int CloseLine();

    // One exchange with the relay over Line(): sends request (the RequestLength of shape
    // nIndex bytes), collects and checks the reply in reply (at most 160 bytes and never past its
    // end; callers give 200), with three attempts, and on a lasting failure tells the user, ends a
    // transfer in progress, recovers or searches the station and, when the device is gone, takes the
    // link offline. Returns TRANSACT_GOOD, TRANSACT_ACCEPTED, TRANSACT_SKIPPED or TRANSACT_FAILED.
    // Holds the port lock throughout (the station recovery excepted).
    static int Transact(std::span<const uint8_t> request, int nIndex, std::span<uint8_t> reply);
    // For a caller that reads the reply's fields: TRANSACT_ACCEPTED (the device is there, but no
    // reply was checked) sends the request once more, and only a checked reply counts. Returns
    // TRANSACT_GOOD, or TRANSACT_FAILED after the user was told (TRANSACT_SKIPPED passes through).
    // bTellUser false leaves the last telling out, for the idle poll, which simply tries again.
    static int TransactForReply(std::span<const uint8_t> request, int nIndex, std::span<uint8_t> reply,
                                bool bTellUser = true);
    // Asks the device for its station ("IR"); true when a good reply is in reply (station in bytes
    // 7-8). reply must hold 200 bytes.
    static bool ReadStationId(std::span<uint8_t> reply);
    // The clock exchanges (clock_exchange.cpp). ReadClock reads the relay's clock into g_simClock
    // (bTellUser as for TransactForReply), true when a whole clock reply came;
    // WriteClock writes g_simClock to the relay at the station it reports, and its summer-time rule
    // too above firmware 2.5 unless monitoring; ReadSystemN reads the summer-time mode and the
    // user's rule into the host. A failed exchange ends them without a message of their own.
    static bool ReadClock(bool bTellUser = true);
    static void WriteClock();
    static void ReadSystemN();
    // Exchanges that run on the calling thread now (a modal window of one may be up).
    static int ExchangesOnThisThread();

    // Writes bytes 0-6 of a request (STX, '?', station, '1', the two letters). Senders that build
    // their own parameters start with it and close with AddChecksum. frame must hold 7 bytes.
    static void WriteRequestHead(std::span<uint8_t> frame, const char (&szLetters)[3]);

private:
    class CQuietLink;
    static CQuietLink s_quietLink;
    static std::atomic<ILinkHost*> s_pLinkHost;
    static std::atomic<ILinkUser*> s_pLinkUser;
    static std::atomic<ISerialLine*> s_pLine;
};
