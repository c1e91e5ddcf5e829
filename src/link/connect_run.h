// Device link: the exchanges of connecting to a relay once its port is open. The normal run finds
// the relay at the program's station or by a station search, reads its settings and mode and lets
// the program follow the relay's model; when the model had to change, the reconnection run follows
// on the open port. What the runs find is shown and kept by their host: the view, or the
// command-line probe. Window-free.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct BlockParamTables;

// The port dialog's choice of how the relay's station is found.
struct ConnectChoice {
    int nSearchMode = 0;  // 0 the program's station, 1 search the range
    int nFirstStation = 0;
    int nLastStation = 99;
};

// What the runs need of the program around them besides the exchanges' own host (ILinkHost), whose
// document station, online flag and timers they use.
class IConnectHost {
public:
    virtual ~IConnectHost() = default;

    // The search range of this connect, lower end first; an exchange that later loses the relay
    // searches it again.
    virtual void SetSearchRange(int nFirst, int nLast) = 0;
    // The station search over nFirst..nLast that connecting starts; it tells the user itself when
    // nothing answers. The station found, or nothing (also when the user cancelled).
    virtual std::optional<int> SearchStation(int nFirst, int nLast) = 0;
    // The program's link blocks and its model's code, which the runs bring in line with the station;
    // null where no program goes to the relay.
    virtual BlockParamTables* LinkBlockTables() = 0;
    virtual int ProgramModelCode() const = 0;
    // The relay's firmware version and brand from its mode reply ("MR", 16 bytes).
    virtual void TakeDeviceIdentity(std::span<const uint8_t> modeReply) = 0;
    // The program takes the model the mode reply names; true when the relay can run the program's
    // previous model, so no reconnection is needed.
    virtual bool AdoptDeviceModel(std::span<const uint8_t> modeReply) = 0;
    // Before the reconnection: the relay's model and the station are stored in the program.
    virtual void StoreDeviceModel(int nStation) = 0;
    // The link is up: the online flag, the link blocks' words, the message that says so and the
    // status panes (firmware, link state, station; the model too after a reconnection).
    virtual void ShowConnected(bool bReconnected) = 0;
    // A running relay is monitored at once.
    virtual void StartMonitoring() = 0;
    // After a normal end of either run: the front panel's home screen or the view is drawn anew.
    virtual void RefreshAfterConnect(bool bReconnected) = 0;
};

enum class ConnectResult {
    Failed,        // the port is closed again; the user was told by the exchanges or the search
    Connected,     // online
    ModelAdopted,  // the program took the relay's model: the reconnection run must follow
};

// The normal run on the open port (the port dialog's OK opened it).
ConnectResult RunConnect(const ConnectChoice& choice, IConnectHost& host);
// The reconnection run on the port the normal run left open; true when it ended online (a failed
// "SR" at its end leaves the link online without the idle poll, and returns false).
bool RunReconnect(IConnectHost& host);

// A sending link block's first word names its slot in the link network's table, which follows the
// station: (station mod 8) x 8 + 1, as two BCD digits. Only a model with link blocks has them; a
// receiving block keeps its word. Every change of the station comes through here, so the window and
// the probe send the same blocks.
void RenumberLinkBlocks(BlockParamTables& tables, int nModelCode, int nStation);

// The idle poll that runs while a stopped relay is connected.
constexpr int CONNECT_IDLE_POLL_MS = 400;
