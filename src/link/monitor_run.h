// Device link: monitoring switched on and off. Switching on checks the program, makes sure the relay
// can be monitored, offers to read its program first, starts it ("RU") and starts the monitor; off
// waits for the poll worker, stops the monitor, clears the run state and stops the relay ("ST")
// unless the link is down; ending leaves the relay running. The exchanges are sequenced here; what
// they do to windows, timers and panels is the host's: the view, or the command-line probe.
// Window-free.
#pragma once

#include <cstdint>
#include <span>

#include "model/program_data.h"

// The read-mode password dialog's answer.
struct MonitorPasswordAnswer {
    bool bOk = false;        // false: cancelled
    bool bAccepted = false;  // the relay took the password typed
    int nPassword = 0;
};

class IMonitorHost {
public:
    virtual ~IMonitorHost() = default;

    // Ends a running simulation before anything else.
    virtual void EndSimulation() = 0;
    // The program check; false after the reason was shown.
    virtual bool CheckProgram() = 0;
    virtual int DocumentStation() const = 0;
    virtual float FirmwareVersion() const = 0;
    // Telling and asking (true: OK).
    virtual void ShowMessage(unsigned nStringId) = 0;
    virtual bool Confirm(unsigned nStringId) = 0;
    // The front-panel display's blink pauses while the start asks its questions.
    virtual void PauseLcdBlink() = 0;

    // The upload offer: the program's password, the read-mode password dialog, the accepted password,
    // the modified program and its save under a new name, and the upload armed for the relay's model.
    virtual unsigned ProgramPassword() const = 0;
    virtual MonitorPasswordAnswer AskReadPassword() = 0;
    virtual void SetPasswords(int nPassword) = 0;
    virtual bool IsModified() const = 0;
    virtual void SaveProgramAs() = 0;
    virtual void ArmUpload(int nModelCode) = 0;
    virtual bool IsUploading() const = 0;

    // Set by a write that stopped the running relay: the start then makes no offer. Cleared by it.
    virtual bool RestartAfterWrite() const = 0;
    virtual void ClearRestartAfterWrite() = 0;
    // The settings read back at the start: the LCD language and the first setting digit of "SR" into
    // the program's system settings, and from "SR" "U" above firmware 3.099 the language and the ninth
    // language's index.
    virtual void SetLcdLanguage(int nLanguage) = 0;
    virtual std::span<int, SYSSET_COUNT> SystemSettings() = 0;
    virtual void SetLanguages(int nLanguage, int nLanguageExt) = 0;
    // After the upload the relay is started by the run-after-upload timer.
    virtual void ArmRunAfterUpload() = 0;
    // Monitoring is on: the LCD, the cells, the flag, the panels, the timers and the status pane.
    virtual void StartMonitoring() = 0;

    // Switching off and ending: waits for a running poll worker and deletes it.
    virtual void JoinPollWorker() = 0;
    // Monitoring is off (bEndOnly: ended, the relay keeps running): the flag, the timers, the status
    // pane, the panels closed, the run state cleared by its column, the cells and the LCD.
    virtual void StopMonitoring(bool bEndOnly) = 0;
    // The link was given up while monitoring: no "ST" then.
    virtual bool LinkDown() const = 0;
    // The last layout and repaint of a stop whose "ST" went.
    virtual void FinishStop() = 0;
};

enum class MonitorOutcome {
    Refused,  // a check refused, the relay cannot be monitored now, or the password was refused
    Failed,   // an exchange failed (the user was told)
    Started,  // monitoring is on
    Stopped,  // monitoring is off
};

// Switching monitoring on, from the program check to the monitor's start.
MonitorOutcome MonitorOn(IMonitorHost& host);
// Switching it off: the worker joined, the monitor stopped, the link-lost notice told once, and "ST"
// unless the link is down. Failed when the "ST" exchange failed (the rest is already done).
MonitorOutcome MonitorOff(IMonitorHost& host);
// Ending monitoring without any request to the relay.
void EndMonitoring(IMonitorHost& host);
// "ST" to the relay; false when the exchange failed.
bool StopDevice();
// "RU" to the relay: its program runs; false when the exchange failed.
bool RunDevice();
