// Device link: what an exchange needs of the program around it. The host is the view whose link
// flags, timers, panes and progress window an exchange acts on; the user interface tells the user
// and asks them. The view implements both; the tests and the command-line probe bring their own,
// so an exchange runs without a window. CCommProtocol holds the pair in use. Window-free.
#pragma once

#include <wx/string.h>

#include <functional>
#include <optional>
#include <vector>

// The relay's summer-time settings as the view holds them: the mode (0 none, 1 first preset, 2 second
// preset, 3 the user's rule) and the three five-value rules.
struct SummerTimeSettings {
    int nMode = 0;
    int preset1[5] = {2, 0, 1, 9, 0};
    int preset2[5] = {2, 2, 2, 10, 1};
    int rule[5] = {1, 1, 1, 1, 1};
    // The five values of rule 1..3 (preset 1, preset 2, the user's rule): summer month, summer week,
    // switch hour, winter month, winter week; null for any other rule.
    const int* Dates(int nRule) const {
        return nRule == 1 ? preset1 : nRule == 2 ? preset2 : nRule == 3 ? rule : nullptr;
    }
};

// The relay's run state as the link last learnt it.
enum class RelayRunState { Unknown, Running, Stopped };

class ILinkHost {
public:
    virtual ~ILinkHost() = default;

    // The link flags of the view.
    virtual bool IsMonitoring() const = 0;
    virtual bool IsOnline() const = 0;
    virtual bool IsUploading() const = 0;
    virtual bool IsDownloading() const = 0;
    // Online or offline; whatever shows the link state (the status panes) follows at once.
    virtual void SetOnline(bool bOnline) = 0;
    virtual void SetUploading(bool bUploading) = 0;
    virtual void SetDownloading(bool bDownloading) = 0;
    // The link was given up (m_bLinkDown), and the next upload must repair the program (m_bPostUploadFix).
    virtual void SetLinkDown() = 0;
    virtual void SetPostUploadFix() = 0;
    // The relay's run state as its last answers told it: the connect's mode reply, an "RU" or "ST"
    // that went through. Going offline forgets it.
    virtual RelayRunState RelayRun() const { return RelayRunState::Unknown; }
    virtual void SetRelayRun(RelayRunState /*state*/) {}
    // The firmware version that selects the reply rules (old up to 2.5, new above).
    virtual float FirmwareVersion() const = 0;

    // The station the program expects, and its change (the link blocks follow, pane 5 shows it).
    virtual int DocumentStation() const = 0;
    virtual void SetDocumentStation(int nStation) = 0;
    // The station range of the last connect, which the station search walks.
    virtual int SearchFirst() const = 0;
    virtual int SearchLast() const = 0;

    // The view's timers by id (periodic).
    virtual void SetViewTimer(int nId, int nMs) = 0;
    virtual void KillViewTimer(int nId) = 0;
    // Hides the transfer progress window.
    virtual void HideProgress() = 0;
    // Tells the main window that the device stopped or the link was lost; posted, never waited for.
    virtual void PostDeviceStopped() = 0;

    // The summer-time settings that the clock write sends, and the mode and user rule read back.
    virtual SummerTimeSettings SummerTime() const { return {}; }
    virtual void SetSummerTime(int /*nMode*/, const int (&/*rule*/)[5]) {}

    // The monitor's worker is about to start its cycle: a host whose flags belong to another thread
    // takes the copies that the worker's exchanges read.
    virtual void WorkerStarting() {}
};

// One thing an exchange tells the user: a resource string, or a text as it stands (a device error).
struct LinkNotice {
    unsigned nStringId = 0;  // 0: the text
    wxString strText;
};

class ILinkUser {
public:
    virtual ~ILinkUser() = default;

    // A message box with the text (a device error text).
    virtual void ShowError(const wxString& strText) = 0;
    // A message box with the resource string nStringId (61586: the relay does not answer).
    virtual void ShowMessage(unsigned nStringId) = 0;
    // Question 61585: the relay answers as station nStation; true when the user takes that station.
    virtual bool AskAdoptStation(int nStation) = 0;
    // The station search over nFirst..nLast, started by an exchange. done gets the station found, or
    // nothing; it may run at once or, from a worker thread, later on the user-interface thread.
    virtual void SearchStation(int nFirst, int nLast, std::function<void(std::optional<int>)> done) = 0;
    // A transfer stopped midway: one message, the transfer's text (string nStoppedId) above what its
    // exchanges had to tell of the failure (causes; none when they told nothing). By default the texts
    // are joined and shown with ShowError.
    virtual void ShowStopped(unsigned nStoppedId, const std::vector<LinkNotice>& causes);
};
