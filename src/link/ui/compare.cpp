// Device link: the compare-with-device command. The relay's program is read into a private image
// beside the open one, and the differences are listed in the view's compare result window.
#include <array>
#include <memory>

#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "editor/find_result_dlg.h"
#include "link/device_frame.h"
#include "link/upload_run.h"
#include "model/program_compare.h"

void CRH5LADDERView::OnCompareWithDevice() {
    if (!m_bOnline)
        return;
    if (CRH5LADDERDoc* pDoc = GetProgramDoc())
        g_nStationNo = pDoc->m_nStationNo;
    // A running relay is compared as it runs: its mode plays no part.
    std::array<uint8_t, REPLY_BUFFER_BYTES> system{}, mode{};
    if (!PassDeviceReadChecks(system, mode))
        return;
    auto pImage = std::make_unique<CompareImage>();
    StartCompareImage(*pImage, m_byModelCode);
    // A reading that stopped would list every section it did not reach: the exchange has told the
    // user, and no list is shown.
    if (!ReadDeviceProgramForCompare(*pImage)) {
        InvalidateView();
        return;
    }
    std::deque<CompareDifference> diffs = CompareProgramImages(pImage->m_program, m_program);
    MapDifferencesToRows(diffs, m_rowFlags);
    InvalidateView();
    if (m_pCompareResult)
        m_pCompareResult->ShowDifferences(this, std::move(diffs), GetFrame());
}
