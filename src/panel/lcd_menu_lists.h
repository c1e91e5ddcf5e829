// Front-panel display: the main list's items, line by line, of the STOP list (the relay stopped) and
// of the RUN list (simulated or monitored). The painter draws them and OK opens them by the same lists.
#pragma once

#include "panel/lcd_menu_words.h"

constexpr LcdWord LCD_STOP_LIST[] = {
    LcdWord::Ladder,    LcdWord::FunBlock, LcdWord::Parameter, LcdWord::Run,     LcdWord::DataRegister,
    LcdWord::ClearProg, LcdWord::Write,    LcdWord::Read,      LcdWord::Set,     LcdWord::RtcSet,
    LcdWord::AnalogSet, LcdWord::Password, LcdWord::Language,  LcdWord::Initial,
};
constexpr LcdWord LCD_RUN_LIST[] = {
    LcdWord::Ladder, LcdWord::FunBlock, LcdWord::Parameter, LcdWord::Stop,     LcdWord::DataRegister,
    LcdWord::Write,  LcdWord::RtcSet,   LcdWord::Password,  LcdWord::Language,
};
