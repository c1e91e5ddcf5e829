// Benchmark of the ladder painter: one window of rows of a dense program (300 full lines, 500 comment
// rows, every element commented), painted into a bitmap and through a window's back buffer.
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench_main.h"  // the application object and main
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_view.h"
#include "editor/ladder_geometry.h"
#include "model/elem_note.h"
#include "platform/ui/res_library.h"

namespace {

const wxSize BENCH_WINDOW(1200, 900);
// The top display row of the bench's window: in the middle of either page.
constexpr int BENCH_TOP_ROW = 140;

void Cell(uint8_t* p, const char* psz) {
    std::memcpy(p, psz, 3);
}

// Every cell used; with bComments three program lines and five comment rows in every eight display
// rows (800 rows), else the 300 lines alone.
std::unique_ptr<CRH5LADDERView> MakeDenseView(bool bComments) {
    auto pView = std::make_unique<CRH5LADDERView>();
    CRH5LADDERView& v = *pView;
    v.m_rcClient = wxRect(wxPoint(0, 0), BENCH_WINDOW);
    static const char* CONTACTS[] = {"I01", "i02", "M0A", "t03", "C04", "X05", "r06", "G07", "Q08", "n3F"};
    static const struct {
        uint8_t byPrefix;
        const char* psz;
    } COILS[] = {{7, "Q01"},   {0xE2, "M02"}, {0xE3, "M03"}, {'P', "T04"},
                 {'A', "S05"}, {'D', "R06"},  {7, "C07"}};
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
        uint8_t* p = v.m_lines + 16 * nLine;
        for (int k = 0; k < 3; ++k)
            Cell(p + 4 * k, CONTACTS[(nLine + k) % 10]);
        p[12] = COILS[nLine % 7].byPrefix;
        Cell(p + 13, COILS[nLine % 7].psz);
        if (nLine > 0)
            v.m_links[16 * nLine + 2 + 4 * (nLine % 3)] = LINK_DOWN;
    }
    int nRow = 0;
    for (int nBlock = 0; bComments && nBlock < 100; ++nBlock) {
        nRow += 3;
        for (int i = 0; i < 5; ++i, ++nRow) {
            v.m_rowFlags[nRow] = 1;
            for (int j = 0; j < PROG_COMMENT_LINES; ++j) {
                // A full line of text: 51 characters, the slot's last byte its terminator.
                const std::string str = "Comment row " + std::to_string(nRow) + ", line " +
                                        std::to_string(j) + ": what this rung does and why";
                std::memcpy(v.m_rowComments[nRow][j], str.data(),
                            std::min(str.size(), size_t(PROG_COMMENT_BYTES - 1)));
            }
        }
    }
    v.m_nRows = bComments ? PROG_MAX_ROWS : PROG_MAX_LINES;
    for (const char* pszLetters : {"I", "X", "Q", "M", "N", "T", "C", "R", "G", "AS", "DR"}) {
        const int nKind = CElemNote::ElemKindFromLetters(pszLetters[0], pszLetters[1]);
        CElemNoteMap* pTable = v.m_pElemNote->AddTable(nKind);
        for (int n = 0; n < 63; ++n)
            pTable->SetNote(n, std::string("Note of ") + pszLetters + " " + std::to_string(n + 1));
    }
    v.m_cellMark[0] = 0;
    v.m_cellMark[6 * PROG_MAX_ROWS + BENCH_TOP_ROW + 2] = 1;
    v.UpdateOperandUsage();
    return pView;
}

// Arguments: monitoring (0, 1) and comment rows (0, 1).
void BM_PaintWindowIntoBitmap(benchmark::State& state) {
    auto pView = MakeDenseView(state.range(1) != 0);
    pView->m_bMonitoring = int(state.range(0));
    wxBitmap bmp(BENCH_WINDOW, 24);
    wxMemoryDC dc(bmp);
    dc.SetDeviceOrigin(0, -LadderRowTop(BENCH_TOP_ROW));
    for (auto _ : state)
        pView->DrawLadder(dc);
    dc.SelectObject(wxNullBitmap);
    if (const char* pszPng = std::getenv("RH5_BENCH_PNG"))
        bmp.SaveFile(pszPng, wxBITMAP_TYPE_PNG);
}
BENCHMARK(BM_PaintWindowIntoBitmap)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// The window with ten pinned information boxes, one of each kind that draws much: the coils of its
// first ten rows become those blocks. Argument: monitoring (0, 1).
void BM_PaintWindowWithPinnedBoxes(benchmark::State& state) {
    auto pView = MakeDenseView(false);
    CRH5LADDERView& v = *pView;
    static const struct {
        uint8_t byPrefix;
        const char* psz;
    } BLOCKS[] = {{7, "T01"},   {7, "C02"}, {7, "R03"}, {7, "G04"},   {'A', "S05"},
                  {'P', "I06"}, {7, "L07"}, {7, "P01"}, {'A', "R08"}, {'M', "U09"}};
    for (int i = 0; i < 10; ++i) {
        uint8_t* p = v.m_lines + 16 * (BENCH_TOP_ROW + i);
        p[12] = BLOCKS[i].byPrefix;
        Cell(p + 13, BLOCKS[i].psz);
        v.m_pinMark[BENCH_TOP_ROW + i] = 1;
    }
    v.m_blockTables.Record(BlockTable::T, 1)[1] = 0x71;  // paired: a second box
    v.m_blockTables.Record(BlockTable::C, 2)[1] = 0x81;
    v.m_blockTables.Record(BlockTable::L, 7)[1] = 0x81;
    v.UpdateOperandUsage();
    v.m_bMonitoring = int(state.range(0));
    wxBitmap bmp(BENCH_WINDOW, 24);
    wxMemoryDC dc(bmp);
    dc.SetDeviceOrigin(0, -LadderRowTop(BENCH_TOP_ROW));
    for (auto _ : state)
        v.DrawLadder(dc);
    dc.SelectObject(wxNullBitmap);
    if (const char* pszPng = std::getenv("RH5_BENCH_PNG"))
        bmp.SaveFile(pszPng, wxBITMAP_TYPE_PNG);
}
BENCHMARK(BM_PaintWindowWithPinnedBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A window's paint: composed in the view's back buffer, then copied to the window.
void BM_PaintWindowThroughBackBuffer(benchmark::State& state) {
    auto pView = MakeDenseView(false);
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, BENCH_WINDOW);
    pFrame->Show();
    wxYield();
    {
        wxClientDC dc(pFrame);
        dc.SetDeviceOrigin(0, -LadderRowTop(BENCH_TOP_ROW));
        for (auto _ : state)
            pView->DrawLadder(dc);
    }
    pFrame->Destroy();
    wxYield();
}
BENCHMARK(BM_PaintWindowThroughBackBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
