// Benchmark of the editing core: one element placed on a full program of 300 used lines, with all
// that follows it (undo snapshot, usage strip and free cells, text-screen fields, layout), as a
// click of the mouse or a key does it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench_main.h"  // the application object and main
#include "core/rh5ladder_view.h"
#include "editor/ladder_geometry.h"

namespace {

// Every line holds three contacts and a coil, and every text screen a timer field to check.
std::unique_ptr<CRH5LADDERView> MakeFullView() {
    auto pView = std::make_unique<CRH5LADDERView>();
    CRH5LADDERView& v = *pView;
    v.m_rcClient = wxRect(0, 0, 1200, 900);
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
        ProgramLine& line = v.m_program.Line(nLine);
        for (int k = 0; k < 3; ++k) {
            std::memcpy(&line.m_contacts[k], "I01", 3);
            line.m_contacts[k].m_byLink = LINK_WIRE;
        }
        line.m_byCoilPrefix = uint8_t(CoilMode::Normal);
        std::memcpy(&line.m_byCoilLetter, nLine % 2 ? "T05" : "M01", 3);
    }
    for (int n = 1; n < TEXT_SCREEN_COUNT; ++n)
        std::memcpy(v.m_textScreens[n].m_text[1], "T=\xF2T05 s", 8);
    v.SaveUndoState();
    return pView;
}

wxPoint CellPoint(const CRH5LADDERView& v, int nCol, int nRow) {
    return {LadderOriginX(v.m_rcClient) + LADDER_HIT_LEFT + LADDER_COL_WIDTH * nCol + 10,
            LadderRowTop(nRow) + 10};
}

// The wire tool on a contact near the end of the program.
void BM_PlaceWire(benchmark::State& state) {
    auto pView = MakeFullView();
    pView->m_nTool = ekLine;
    pView->m_bSelectMode = 0;
    const wxPoint pt = CellPoint(*pView, 2, 250);
    for (auto _ : state) {
        pView->SetCursorCell(2, 250);
        pView->PlaceElement(pt.x, pt.y);
    }
}
BENCHMARK(BM_PlaceWire)->Unit(benchmark::kMicrosecond);

// The vertical-link tool, which adds and removes the link in turn.
void BM_ToggleVerticalLink(benchmark::State& state) {
    auto pView = MakeFullView();
    pView->m_nTool = ekVLink;
    pView->m_bSelectMode = 0;
    const wxPoint pt = CellPoint(*pView, 3, 150);
    for (auto _ : state)
        pView->PlaceElement(pt.x, pt.y);
}
BENCHMARK(BM_ToggleVerticalLink)->Unit(benchmark::kMicrosecond);

// A coil as the element dialog's OK writes it: a timer that the text screens' fields then name.
void BM_WriteCoilFromDialog(benchmark::State& state) {
    auto pView = MakeFullView();
    int n = 0;
    for (auto _ : state) {
        pView->SetCursorCell(LADDER_COIL_COL, 120);
        pView->ApplyCoilChoice(LadderCellIndex(120, LINE_COIL_CELL),
                               {ekTimer, uint8_t(CoilMode::Normal), 1 + n++ % 31});
    }
}
BENCHMARK(BM_WriteCoilFromDialog)->Unit(benchmark::kMicrosecond);

}  // namespace
