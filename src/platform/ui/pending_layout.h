// Platform layer: the toolkit's pending layout of a window, done at once. A forced repaint (a
// status pane's text is painted at once, so it shows before a lengthy operation) draws whatever
// the toolkit has marked, also a widget whose new size it has not given yet, as a notebook that
// was just given a page; GTK then warns of a gadget drawn with negative dimensions.
#pragma once

class wxWindow;

// Gives the widgets of pTopLevel's window the sizes the toolkit has pending. Nothing happens while
// the window is hidden, since it has no size to give yet.
void LayOutPending(wxWindow* pTopLevel);
