// Front panel: the view as the LCD panel's host.
#include "panel/ui/view_panel_hooks.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_view.h"
#include "link/comm_protocol.h"
#include "link/device_clock.h"
#include "link/device_frame.h"
#include "link/monitor_poll.h"
#include "model/program_file.h"
#include "model/undo_ring.h"
#include "platform/archive.h"

bool CViewPanelHooks::Simulating() {
    return m_view.m_bSimulating != 0;
}

bool CViewPanelHooks::Monitoring() {
    return m_view.m_bMonitoring != 0;
}

// The caller gives only the id and period; whether the timer fires once comes from the
// FindViewTimer entry. An id without an entry repeats.
void CViewPanelHooks::SetViewTimer(int nId, int nPeriodMs) {
    const ViewTimerInfo* pInfo = FindViewTimer(nId);
    m_view.SetViewTimer(nId, nPeriodMs, pInfo && pInfo->bOneShot);
}

bool CViewPanelHooks::IsViewTimerSet(int nId) {
    return m_view.IsViewTimerSet(nId);
}

void CViewPanelHooks::KillViewTimer(int nId) {
    m_view.KillViewTimer(nId);
}

void CViewPanelHooks::RequestRepaint(bool bErase) {
    m_view.InvalidateView(bErase);
}

void CViewPanelHooks::SetModified() {
    // A view without a document has nothing to mark, so the call then does nothing.
    if (wxDocument* pDoc = m_view.GetDocument())
        pDoc->Modify(true);
}

void CViewPanelHooks::SaveUndoState() {
    m_view.SaveUndoState();
}

// The ordinary undo step is saved first, then marked with the block tables and password from
// before the change, so the caller must copy both before altering anything.
void CViewPanelHooks::SaveWholeStoreUndoState(const BlockParamTables& before, int nPasswordBefore) {
    m_view.SaveUndoState();
    MarkWholeStoreStep(m_view.m_undo, m_view, before, nPasswordBefore);
}

void CViewPanelHooks::RefreshRunningBlock(int nKind, int nNumber) {
    // Block numbers here count from 1 and the view's index from 0, so block 1 resolves index 0.
    m_view.ResolveBlockOperands(nKind, nNumber - 1);
}

SimClockTime CViewPanelHooks::PcClock() {
    return PcLocalTime();
}

bool CViewPanelHooks::Online() {
    return m_view.m_bOnline != 0;
}

std::string CViewPanelHooks::FirmwareText() {
    return m_view.m_strFirmware;
}

SimClockTime CViewPanelHooks::DeviceClock() {
    return LinkClockTime();
}

// Setting a time also clears g_bClockAbsent.
void CViewPanelHooks::SetDeviceClock(const SimClockTime& clock) {
    g_bClockAbsent = 0;
    StoreLinkClockTime(clock);
}

int CViewPanelHooks::TransactForReply(std::span<const uint8_t> request, int nIndex,
                                      std::span<uint8_t> reply) {
    return CCommProtocol::TransactForReply(request, nIndex, reply);
}

void CViewPanelHooks::SetStationNo(int nStation) {
    m_view.m_linkHost.SetDocumentStation(nStation);
}

int CViewPanelHooks::StationNo() {
    return m_view.m_linkHost.DocumentStation();
}

// For callers that need only success or failure: the reply lands in a local buffer and is dropped,
// and every result except TRANSACT_FAILED counts as success. TransactForReply hands the bytes
// back.
bool CViewPanelHooks::Transact(std::span<const uint8_t> request, int nIndex) {
    std::array<uint8_t, REPLY_BUFFER_BYTES> reply{};
    return CCommProtocol::Transact(request, nIndex, reply) != TRANSACT_FAILED;
}

bool CViewPanelHooks::ReadDeviceClock() {
    return CCommProtocol::ReadClock();
}

void CViewPanelHooks::WriteDeviceClock() {
    CCommProtocol::WriteClock();
}

void CViewPanelHooks::SetSummerTime(int nMode, const int (&rule)[5]) {
    m_view.m_linkHost.SetSummerTime(nMode, rule);
}

void CViewPanelHooks::WriteProgram() {
    m_view.OnWriteProgram();
}

void CViewPanelHooks::ReadProgram() {
    m_view.OnReadProgram();
}

void CViewPanelHooks::Run() {
    m_view.OnRun();
}

void CViewPanelHooks::Stop() {
    m_view.OnStopDevice();
}

void CViewPanelHooks::ClearEditorMarks() {
    // The clipboard empties with the program, so a paste after CLEAR PROG. brings nothing back.
    BlankLadderLines(m_view.m_clip.m_lines, m_view.m_clip.m_links);
    std::fill(std::begin(m_view.m_cellMark), std::end(m_view.m_cellMark), 0);
    // Must follow the fill, which would otherwise wipe this mark too.
    m_view.m_cellMark[0] = 1;  // the cursor back at column 0, row 0
}

RowMarkArrays CViewPanelHooks::InfoMarkArrays() {
    // Held in a member rather than a local, so the pointer array outlives the call; the next call
    // overwrites it.
    m_infoMarks = m_view.InfoMarkArrays();
    return m_infoMarks;
}

// The leading :: picks the free function; without it the name would resolve to this method and
// recurse without end.
void CViewPanelHooks::ForceElement(const std::string& strName, bool bOn) {
    ::ForceElement(strName, bOn);
}

void CViewPanelHooks::ShowMessage(unsigned nStringId) {
    m_view.m_linkHost.ShowMessage(nStringId);
}

void CViewPanelHooks::SetProgress(int nPosition) {
    // Without a progress dialog the position is dropped.
    if (m_view.m_pProgress) {
        m_view.m_pProgress->SetPos(nPosition);
        m_view.m_pProgress->TransferDataToWindow();
    }
}

float CViewPanelHooks::AnalogIn(int nChannel) {
    // Channels count from 0, so 0 to 7 are read and channel 8 gives 0.0 instead of reading past
    // the array.
    return nChannel >= 0 && nChannel < 8 ? m_view.m_fAnalogIn[nChannel] : 0.0f;
}

float CViewPanelHooks::AnalogOut(int nChannel) {
    return nChannel >= 0 && nChannel < 4 ? m_view.m_fAnalogOut[nChannel] : 0.0f;
}

SummerTimeSettings CViewPanelHooks::SummerTime() {
    return m_view.m_linkHost.SummerTime();
}

// The writer derives a few header bytes on the way, as a save does; taking the form leaves them as
// they were, so that the panel's picture keeps the model it shows.
std::vector<uint8_t> CViewPanelHooks::SavedForm() {
    // Copies just the ProgramHeader base part of the view; m_sysSetBytes is saved separately
    // below.
    const ProgramHeader header = m_view;
    uint8_t sysSetBytes[SYSSET_COUNT];
    std::copy(std::begin(m_view.m_sysSetBytes), std::end(m_view.m_sysSetBytes), sysSetBytes);
    CArchive ar = CArchive::ForStoring();
    WriteProgramFile(ar, m_view, ProgramIdentity{StationNo(), m_view.m_byModelCode});
    // The cast limits the assignment to the base part, so the rest of the view stays untouched.
    // The archive already holds the written bytes, so restoring does not change the result.
    static_cast<ProgramHeader&>(m_view) = header;
    std::copy(std::begin(sysSetBytes), std::end(sysSetBytes), m_view.m_sysSetBytes);
    return ar.GetBuffer();
}

void CViewPanelHooks::TakeOpeningForm() {
    m_openingForm = SavedForm();
    const wxDocument* pDoc = m_view.GetDocument();
    // A missing document counts as modified, so MarkModifiedIfChanged will not try to clear its
    // mark.
    m_bModifiedAtForm = !pDoc || pDoc->IsModified();
}

void CViewPanelHooks::TakeSavedForm() {
    // In any other display mode the stored form and flag stay as they are.
    if (m_view.m_nDisplayMode != 1)
        return;
    m_openingForm = SavedForm();
    // From here an unchanged program equals what was just saved, so MarkModifiedIfChanged may
    // clear the mark even if the document was modified when the panel opened.
    m_bModifiedAtForm = false;
}

// The panel's keys mark the document as they go; the form tells whether they changed anything, so a
// program that matches its file again is no longer asked to be saved.
void CViewPanelHooks::MarkModifiedIfChanged() {
    wxDocument* pDoc = m_view.GetDocument();
    // Compares whole saved images: a value stepped from 5 to 6 and back to 5 compares equal, and
    // the mark set by those keys is cleared. If the document was already modified when the form
    // was taken, an equal image leaves its mark alone.
    if (m_openingForm.empty() || SavedForm() != m_openingForm)
        SetModified();
    else if (!m_bModifiedAtForm && pDoc)
        pDoc->Modify(false);
    // Each form serves one comparison; calling again without taking a new one marks the document
    // modified.
    m_openingForm.clear();
}
