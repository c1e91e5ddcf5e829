// The editor's entry point: the one application object.
#include "core/rh5ladder_app.h"

wxIMPLEMENT_APP(CRH5LADDERApp);
