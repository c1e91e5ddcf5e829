// Front-panel keypad: what OK stores into the program from the LCD ladder, the block pages and a text
// screen's field. Each does nothing until its commit joins here.
#include "panel/keys/key_rules.h"

namespace panel {

void CommitLcdLadder(PanelContext&) {}
void CommitLcdBlockPage(PanelContext&) {}
void CommitLcdParamPage(PanelContext&) {}
void CommitScreenField(PanelContext&) {}
void StepLcdScreenField(PanelContext&, bool) {}
void StepLcdRtcValue(PanelContext&, bool) {}
void StepLcdSummerTimeValue(PanelContext&, bool) {}

}  // namespace panel
