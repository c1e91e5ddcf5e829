// Platform layer: the tab strip of a tab control the class library makes without one of its own
// calls for it (the main window's program area is such a control).
#pragma once

class wxWindow;

// Shows or hides the tab strip of the tab control pNotebook. The toolkit shows a strip with no tab
// in it once a control that was not on the screen yet has had a page and lost it, and that strip
// gives the empty area the colour of a page; without the strip the area is drawn as before the
// first page.
void ShowNotebookTabs(wxWindow* pNotebook, bool bShow);
