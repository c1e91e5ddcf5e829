// Device link: writing the open program into the relay. The write command checks the program against
// the relay, asks its questions, presents the password, writes the settings, clears the relay's
// program and arms the download; the download (the first tick of the download timer) then sends the
// program section by section, showing each in the progress window. Both run behind a host, the view or
// the command-line probe, beside the exchanges' own host (ILinkHost). Window-free.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ProgramData;

// The password dialog's answer in write mode.
struct WritePasswordAnswer {
    bool bOk = false;        // false: cancelled
    bool bAccepted = false;  // the relay took the password, or writing goes on without it
    int nPassword = 0;       // the accepted password
};

class IWriteHost {
public:
    virtual ~IWriteHost() = default;

    // The program written, and the document's model code (its capability bits).
    virtual ProgramData& Program() = 0;
    virtual int ModelCode() const = 0;
    // The firmware text taken when connecting, as a number.
    virtual double FirmwareText() const = 0;
    // True in the front-panel display, whose blink timer pauses while the relay is written.
    virtual bool IsPanelMode() const { return false; }

    // The checks before anything is sent. Each one that refuses has told the user.
    virtual int CheckFirmwareFeatures() = 0;  // bits 4, 2, 1: what the firmware text lacks; 0 none
    virtual bool CheckProgram() = 0;
    virtual bool CheckBlocksForFirmware() = 0;
    virtual bool CheckElementRanges() = 0;
    virtual bool CheckProgramLength() = 0;
    // True when the relay of this model code runs the program.
    virtual bool DeviceModelFits(int nModelCode) = 0;
    // The relay's firmware version and brand as the mode reply gives them.
    virtual void SetDeviceIdentity(float fVersion, const std::string& strBrand) = 0;

    // Telling and asking. ShowMessage is the message window; Confirm the question window (true: OK).
    virtual void ShowMessage(unsigned nStringId) = 0;
    virtual bool Confirm(unsigned nStringId) = 0;
    // The program-length refusal of a relay below 2.5.
    virtual void ShowLengthRefusal() = 0;
    virtual WritePasswordAnswer AskWritePassword() = 0;
    virtual void SetDevicePassword(int nPassword) = 0;
    // The completion message of a written program.
    virtual void ShowWritten() = 0;

    // The stop of a running relay for the write, remembered until the download ends.
    virtual bool RestartAfterWrite() const = 0;
    virtual void SetRestartAfterWrite(bool bRestart) = 0;
    // Stops the running relay the way the Stop command does ("ST"; in the window the mode pane and
    // the view follow). A stop that loses the relay takes the link offline.
    virtual void StopRunningDevice() = 0;
    // The restart offer's OK after the download: the relay's program runs again the way the Run
    // command starts it (in the window with monitoring, which clears the restart mark).
    virtual void RestartDevice() = 0;

    // The progress window: shown (or given the focus), a section's text and range, a position
    // (the window repainted at once).
    virtual void ShowProgress() = 0;
    virtual void SetProgressSection(unsigned nTextId, int nRange) = 0;
    virtual void SetProgressPos(int nPos) = 0;
    // An exchange waits for the relay: the progress window may be drawn meanwhile.
    virtual void WhileWaiting() {}
    // After a successful download the view is drawn anew. bWholeProgram: the new frame set carried the
    // whole program, so a later read of it needs no repair (m_bPostUploadFix cleared); the old set's
    // narrower program leaves the repair as it was.
    virtual void DownloadFinished(bool bWholeProgram) = 0;
};

// A write with no window: no progress shown, the relay's own password passed over the way the
// password dialog's "go on without it" does, and a running relay stopped and started again as the
// Stop and Run commands do. The checks the editor makes below firmware 2.5 are left to the editor.
class CUnattendedWriteHost : public IWriteHost {
public:
    int CheckFirmwareFeatures() override { return 0; }
    bool CheckElementRanges() override { return true; }
    bool CheckProgramLength() override { return true; }
    bool DeviceModelFits(int) override { return true; }
    WritePasswordAnswer AskWritePassword() override { return {true, true, 0}; }
    void SetDevicePassword(int) override {}
    bool RestartAfterWrite() const override { return m_bRestart; }
    void SetRestartAfterWrite(bool bRestart) override { m_bRestart = bRestart; }
    void StopRunningDevice() override;
    void RestartDevice() override;
    void ShowProgress() override {}
    void SetProgressSection(unsigned, int) override {}
    void SetProgressPos(int) override {}
    void DownloadFinished(bool) override {}

private:
    bool m_bRestart = false;
};

enum class WriteOutcome {
    Refused,  // a check or the relay refused, or the user declined: nothing was cleared
    Failed,   // an exchange failed (the user was told)
    Armed,    // the relay's program is cleared and the download timer is set
};

// A used T, G or R block whose mode byte is below 0x10, which firmware text 2.0 and below cannot
// run: its letter and number, the lowest number first and T before G before R for one number;
// nothing when there is none.
struct BlockRef {
    char cLetter;
    int nNumber;
};
std::optional<BlockRef> FirstBlockBelowModeFloor(const ProgramData& program);
// The block a write is refused for: none with a connected relay whose firmware text is above 2.0.
std::optional<BlockRef> BlockRefusedByFirmware(const ProgramData& program, bool bOnline,
                                               double fFirmwareText);

// The write command, from its monitoring test to arming the download timer.
WriteOutcome RunWriteCommand(IWriteHost& host);

// One section of a download as it went: its progress text, the last position shown, its range, and
// the frames exchanged in it.
struct DownloadSection {
    unsigned nTextId = 0;
    int nLastPos = 0;
    int nRange = 0;
    int nFrames = 0;
};

struct DownloadReport {
    bool bWritten = false;  // every frame, the closing frames and the completion went
    std::vector<DownloadSection> sections;
};

// The new frame set's download: every section in order, then "PA", the station write, the completion
// message and the restart question, whose OK starts the relay's program again. The first frame that fails
// ends it with one message, that the write stopped and why, and the progress window hidden.
DownloadReport RunDownload(IWriteHost& host);
