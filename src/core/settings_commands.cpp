// Application core: the commands of the settings dialogs. Each dialog changes what the program holds
// and what a monitored relay runs on, so none of them is offered while monitoring.
#include "core/rh5ladder_view.h"
#include "res/command_ids.h"

namespace {

// The commands of the shared rule; each binds its own handler where its dialog lives.
constexpr int SETTINGS_COMMANDS[] = {res::ID_TEXT_SCREENS,   res::ID_ANALOG_GAIN_SETTING,
                                     res::ID_SET_STATION_NO, res::ID_SIM_EVENT_RULES,
                                     res::ID_DATA_REG_TABLE, res::ID_ANALOG_OUTPUT_SETTING};

}  // namespace

void CRH5LADDERView::BindSettingsCommands() {
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnAnalogGainSetting(); }, res::ID_ANALOG_GAIN_SETTING);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnAnalogOutputSetting(); }, res::ID_ANALOG_OUTPUT_SETTING);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnSetStationNo(); }, res::ID_SET_STATION_NO);
    for (int nCommand : SETTINGS_COMMANDS)
        Bind(wxEVT_UPDATE_UI, &CRH5LADDERView::OnUpdateSettingsCommand, this, nCommand);
}

void CRH5LADDERView::OnUpdateSettingsCommand(wxUpdateUIEvent& event) {
    event.Enable(!m_bMonitoring);
}
