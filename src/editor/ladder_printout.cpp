// Ladder editor: the printout that the framework's print and preview run.
#include "editor/ladder_printout.h"

#include <wx/dc.h>

#include "core/rh5ladder_view.h"
#include "editor/print_geometry.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

// Passes the framework's print calls on to the view, which counts the pages and draws them. The
// count fetched during preparation bounds the page range and goes out with each page request, so
// preparation must come first.
CLadderPrintout::CLadderPrintout(CRH5LADDERView* pView)
    : wxPrintout(LoadResString(res::IDS_APP_NAME)), m_pView(pView) {}

void CLadderPrintout::OnPreparePrinting() {
    // With the view gone, the count keeps its last value, 1 if never prepared.
    if (m_pView)
        m_nPages = m_pView->PreparePrintPages();
}

void CLadderPrintout::GetPageInfo(int* pMinPage, int* pMaxPage, int* pFromPage, int* pToPage) {
    *pMinPage = 1;
    *pMaxPage = m_nPages;
    *pFromPage = 1;
    *pToPage = m_nPages;
}

bool CLadderPrintout::HasPage(int nPage) {
    return nPage >= 1 && nPage <= m_nPages;
}

void CLadderPrintout::OnBeginPrinting() {
    if (m_pView)
        m_pView->OnBeginPrinting();
}

void CLadderPrintout::OnEndPrinting() {
    if (m_pView)
        m_pView->OnEndPrinting();
}

bool CLadderPrintout::OnPrintPage(int nPage) {
    wxDC* pDC = GetDC();
    if (!pDC || !m_pView)
        return false;
    int cxPage = 0, cyPage = 0, cxMM = 0, cyMM = 0;
    GetPageSizePixels(&cxPage, &cyPage);
    GetPageSizeMM(&cxMM, &cyMM);
    // These sizes become divisors below, so a zero ends the page here.
    if (cxPage <= 0 || cyPage <= 0 || cxMM <= 0 || cyMM <= 0)
        return false;
    // A printer's context is the page itself; the preview's is its picture of the page, smaller.
    const wxSize size = pDC->GetSize();
    // Page pixels are fitted to the context: a picture 600 wide of a page 4800 wide gets scale
    // 0.125.
    pDC->SetUserScale(double(size.x) / cxPage, double(size.y) / cyPage);
    pDC->SetDeviceOrigin(0, 0);
    pDC->SetLogicalOrigin(0, 0);

    PrintPageRequest page;
    page.nPage = nPage;
    page.nPageCount = m_nPages;
    page.nBottom = cyPage;
    // Pixels per mm: 4800 over 200 mm gives 24; the cast keeps fractions.
    page.pxX = double(cxPage) / cxMM;
    page.pxY = double(cyPage) / cyMM;
    m_pView->OnPrint(*pDC, page);
    return true;
}
