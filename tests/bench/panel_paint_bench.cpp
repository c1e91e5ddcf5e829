// Benchmark of the front panel's painting: the whole panel of a running relay (picture, LCD ground
// and status lamp, module strip with three modules, switches, lamps, knob readouts, footer, LCD)
// into its back buffer, and the blink tick's own work: the phase flip and the LCD's cells.
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <memory>

#include "bench_main.h"  // the application object and main
#include "core/rh5ladder_view.h"
#include "link/view_timer_ids.h"

namespace {

// A running program in the panel mode on a 1024-pixel screen, its LCD showing the main list.
std::unique_ptr<CRH5LADDERView> MakePanelView(int nModelCode) {
    auto pView = std::make_unique<CRH5LADDERView>();  // too large for the stack
    CRH5LADDERView& v = *pView;
    v.m_byModelCode = uint8_t(nModelCode);
    v.m_nDisplayMode = 1;
    v.m_bSimulating = 1;
    v.m_cxPanel = 1020;
    v.m_cyPanel = 612;
    v.m_rcClient = wxRect(0, 0, 1020, 612);
    v.m_sysSet[SYSSET_IO_NUMBER] = 3;
    v.m_fAnalogIn[0] = 4.25f;
    v.m_fAnalogIn[1] = 9.99f;
    for (int i = 0; i < 12; i += 2)
        v.m_elemState.m_i[i] = v.m_elemState.m_x[i] = 1;
    v.m_elemState.m_q[1] = v.m_elemState.m_y[3] = 1;
    v.LayoutPanel(0, 0, 0);
    v.DrawLcdMainMenu();
    return pView;
}

void BM_PanelRepaint(benchmark::State& state) {
    auto pView = MakePanelView(int(state.range(0)));
    wxBitmap window(1021, 650, 24);
    wxMemoryDC dc(window);
    for (auto _ : state) {
        pView->DrawPanel(dc);
        benchmark::DoNotOptimize(pView->m_nCells);
    }
}
// Small and large pictures, with and without the LCD ground, with and without knobs.
BENCHMARK(BM_PanelRepaint)->Arg(0x00)->Arg(0x02)->Arg(0x12)->Arg(0x5A)->Unit(benchmark::kMillisecond);

void BM_BlinkTick(benchmark::State& state) {
    auto pView = MakePanelView(int(state.range(0)));
    wxBitmap window(1021, 650, 24);
    wxMemoryDC dc(window);
    pView->DrawPanel(dc);
    for (auto _ : state) {
        pView->OnTimer(TIMER_LCD_BLINK);
        pView->DrawLcd(dc);
    }
}
BENCHMARK(BM_BlinkTick)->Arg(0x02)->Arg(0x12)->Unit(benchmark::kMillisecond);

}  // namespace
