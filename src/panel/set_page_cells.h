// Front-panel menus: where each value cell of a SET sub-page comes from and goes to, one table for
// SEL, which loads the entry values, and OK, which stores them.
#pragma once

#include <cstdint>

#include "model/program_data.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_panel_state.h"

namespace panel {

enum class SetStore : uint8_t { SysSet, DeviceSet };
struct SetPageCell {
    int nSubPage;
    int nCell;
    SetStore store;
    int nIndex;
};
// Sub-page 3 stands for every number other than 1 and 2; sub-page 1's station digits in cells 13
// and 14 belong to the document instead.
inline constexpr SetPageCell SET_PAGE_CELLS[] = {
    {1, 30, SetStore::SysSet, SYSSET_REMOTE_IO},
    {1, 46, SetStore::SysSet, SYSSET_BACKLIGHT},
    {1, 62, SetStore::SysSet, SYSSET_M_KEEP},
    {2, 14, SetStore::SysSet, SYSSET_IO_NUMBER},
    {2, 30, SetStore::SysSet, SYSSET_IO_ALARM},
    {2, 46, SetStore::SysSet, SYSSET_C_KEEP},
    {2, 62, SetStore::SysSet, SYSSET_Z_SET},
    {3, 13, SetStore::DeviceSet, 0},
    {3, 14, SetStore::DeviceSet, 1},
    {3, 30, SetStore::DeviceSet, 5},
};
inline constexpr int SET_STATION_TENS_CELL = 13;

inline int SetSubPage(const LcdPanelState& s) {
    const int nSubPage = s.m_lcdEdit[LCD_EDIT_SET_PAGE];
    return nSubPage == 1 || nSubPage == 2 ? nSubPage : 3;
}

// The setting a cell of the table stands for.
inline int& SetPageSetting(ProgramData& program, const SetPageCell& c) {
    return (c.store == SetStore::SysSet ? program.m_sysSet : program.m_nDeviceSet)[c.nIndex];
}

}  // namespace panel
