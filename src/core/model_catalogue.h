// Application core: the model catalogue as the editor reads it, telling the user when a file of it
// is missing.
#pragma once

#include "model/model_catalogue.h"

class CMessageDlg;

// Reads the descriptions and the type file of nSeries from strDir. A missing file shows message
// 61502 through dlgMessage and leaves catalogue empty (the result is false then). The catalogue
// holds as many models as both files describe.
bool ReadModelCatalogue(const wxString& strDir, int nSeries, ModelCatalogue& catalogue,
                        CMessageDlg& dlgMessage);
