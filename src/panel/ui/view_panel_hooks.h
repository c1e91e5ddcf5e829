// Front panel: the view as the LCD panel's host: its timers, repaint, document, clock and link.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "panel/lcd_panel.h"

class CRH5LADDERView;

class CViewPanelHooks : public CPanelHooks {
public:
    explicit CViewPanelHooks(CRH5LADDERView& view) : m_view(view) {}
    bool Simulating() override;
    bool Monitoring() override;
    void SetViewTimer(int nId, int nPeriodMs) override;
    void KillViewTimer(int nId) override;
    bool IsViewTimerSet(int nId) override;
    void RequestRepaint(bool bErase) override;
    void SetModified() override;
    void SaveUndoState() override;
    void SaveWholeStoreUndoState(const BlockParamTables& before, int nPasswordBefore) override;
    void RefreshRunningBlock(int nKind, int nNumber) override;
    SimClockTime PcClock() override;
    bool Online() override;
    std::string FirmwareText() override;
    SimClockTime DeviceClock() override;
    void SetDeviceClock(const SimClockTime& clock) override;
    int TransactForReply(std::span<const uint8_t> request, int nIndex, std::span<uint8_t> reply) override;
    void SetStationNo(int nStation) override;
    int StationNo() override;
    bool Transact(std::span<const uint8_t> request, int nIndex) override;
    bool ReadDeviceClock() override;
    void WriteDeviceClock() override;
    void SetSummerTime(int nMode, const int (&rule)[5]) override;
    void WriteProgram() override;
    void ReadProgram() override;
    void Run() override;
    void Stop() override;
    void ClearEditorMarks() override;
    RowMarkArrays InfoMarkArrays() override;
    void ForceElement(const std::string& strName, bool bOn) override;
    void ShowMessage(unsigned nStringId) override;
    void SetProgress(int nPosition) override;
    float AnalogIn(int nChannel) override;
    float AnalogOut(int nChannel) override;
    SummerTimeSettings SummerTime() override;

    // The program as a save would write it, taken as the panel display opens and again by a save made
    // while it is shown; on the way back to the ladder the document is marked modified only when the
    // panel changed what a save writes since then, so a look at the panel asks for no save, and a
    // program saved unmodified stays so. Without a form taken the document is marked modified.
    void TakeOpeningForm();
    void TakeSavedForm();
    void MarkModifiedIfChanged();

private:
    std::vector<uint8_t> SavedForm();

    CRH5LADDERView& m_view;
    std::vector<uint8_t> m_openingForm;
    bool m_bModifiedAtForm = true;  // the document was modified when the form was taken
    std::array<int*, 3> m_infoMarks{};
};
