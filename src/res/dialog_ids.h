// Resource ids: dialog templates and frame resources of the resource library (XRC object names).
#pragma once

namespace res {

constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDR_MAINFRAME = 128;
constexpr unsigned IDD_PROGRESS =
    755;  // the modeless progress window  // main frame: menu, icon, top tool bar, accelerators

}  // namespace res
