// Application core: the model selection dialog of File New and the model command.
// It reads the catalogue files anew each time it opens, in the series the caller asks for.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <vector>

class wxChoice;
class wxListBox;

class CModelSelectDlg : public wxDialog {
public:
    CModelSelectDlg();

    // Builds the window from dialog template 132; false when the resource library lacks it.
    bool Create(wxWindow* pParent = nullptr);
    // Builds the window and runs it modally after the caller set the in-members: wxID_OK or
    // wxID_CANCEL. On wxID_OK the out-members hold the choice.
    int DoModal(wxWindow* pParent = nullptr);

    int m_nModel = 0;            // in and out: the catalogue index
    int m_nSeries = 0;           // in and out: MODEL_SERIES_300 or MODEL_SERIES_200
    int m_nExpansion = 0;        // in and out: expansion modules 0..3
    int m_bSeriesEnabled = 1;    // in: the series may be changed
    wxString m_strModelName;     // out: the chosen model's name
    wxString m_strCatalogueDir;  // where the catalogue files are: the program directory

    // The dialog's handlers, called by its events and by tests.
    void OnInitDialog();
    void OnSelChangeModel();
    void OnSelChangeExpansion();
    void OnSelChangeSeries();
    // Takes the choice and closes with wxID_OK; refused while no model is selected, and kept open
    // when the user declines to end monitoring or the simulation first.
    void OnOK();

    wxListBox* ModelList() const;
    wxChoice* ExpansionList() const;
    wxChoice* SeriesList() const;

private:
    bool EndRunningModes();

    std::vector<wxString> m_strModelTexts;
};
