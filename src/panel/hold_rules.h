// Front-panel keypad: what a key does besides its handler: the right button's long-press mode, the
// arrows as the keypad inputs Z01..Z04 on the home screen, Ctrl holding those inputs, and SEL's press
// on the home screen, which asks for the text screens or selects a shown screen's first field. The
// view and the panel runner both call these, so a script's key acts as a click on the picture.
#pragma once

#include "panel/panel_context.h"

namespace panel {

// The right button: toggles the long-press mode at home always, in the menu on the items where a
// held key means something (an open element edit of the listing is left first).
void ToggleKeyHold(PanelContext& ctx);

// A press of key nKey (-1 for none) by the mouse; bPlainClick is the left button alone.
void OnKeyPress(PanelContext& ctx, int nKey, bool bPlainClick);
// The start of a release, whatever lies under the pointer: a text-screen request not yet served is
// dropped.
void BeginKeyRelease(PanelContext& ctx);
// The end of a release of key nKey (-1 for none), after its handler: an arrow lets go of its keypad
// input. False when Ctrl holds the keypad inputs: the release ends there, and no switch or knob under
// the pointer takes it.
bool EndKeyRelease(PanelContext& ctx, int nKey);

// The arrows are the keypad inputs: the main home page with the Z keys set, not monitoring.
bool ZInputsLive(PanelContext& ctx);
// Ctrl went down or up: down arms the hold while the keypad inputs are all off, up lets them all go.
void OnCtrlDown(PanelContext& ctx);
void OnCtrlUp(PanelContext& ctx);

}  // namespace panel
