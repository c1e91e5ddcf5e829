// Ladder editor: the printout of a program for the framework's print and preview: its page count
// from the view's print preparation, and each page drawn by the view in the page's own device units.
#pragma once

#include <wx/print.h>
#include <wx/weakref.h>

class CRH5LADDERView;

class CLadderPrintout : public wxPrintout {
public:
    explicit CLadderPrintout(CRH5LADDERView* pView);

    void OnPreparePrinting() override;
    void GetPageInfo(int* pMinPage, int* pMaxPage, int* pFromPage, int* pToPage) override;
    bool HasPage(int nPage) override;
    void OnBeginPrinting() override;
    void OnEndPrinting() override;
    // Sets the context to the printer's device units (the preview draws them scaled to its picture),
    // then lets the view draw the page.
    bool OnPrintPage(int nPage) override;

    int PageCount() const { return m_nPages; }

private:
    // The view goes away with its program; a preview left open then prints nothing.
    wxWeakRef<CRH5LADDERView> m_pView;
    int m_nPages = 1;
};
