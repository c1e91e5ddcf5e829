// Application core: the document of the one open program. It holds no program data itself beyond
// the model code and station: the program lives in its view, and the document reads and writes it
// as a program file.
#pragma once

#include <wx/docview.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/message_dlg.h"
#include "model/model_info.h"
#include "model/program_data.h"

class CArchive;
class CRH5LADDERView;

class CRH5LADDERDoc : public wxDocument, public ProgramIdentity {
    wxDECLARE_DYNAMIC_CLASS(CRH5LADDERDoc);

public:
    // Reads the model catalogue from the program directory (model_catalogue.cpp).
    CRH5LADDERDoc();

    // The Save command: the program check, then the save to the document's file (or a new name).
    virtual void OnSaveProgram();
    // The Save As command: the program check, a name, the save.
    virtual void OnSaveProgramAs();
    // The program check, then the save to strPath; false when refused or failed (nothing changes then).
    virtual bool SaveChecked(const wxString& strPath);

    bool OnNewDocument() override;
    bool OnOpenDocument(const wxString& strPath) override;
    // The question before a modified program is dropped; true when the caller may go on.
    bool OnSaveModified() override;

    // The program's view: the document's first view, or null.
    CRH5LADDERView* GetProgramView() const;
    // The file the program was opened from or saved to; empty while it has none.
    wxString ProgramFile() const { return m_bUntitled ? wxString() : GetFilename(); }

    // Stores the whole program of the first view, or loads a program file into it and lets the view
    // catch up. A load that fails throws CArchiveException and leaves the document's own members
    // unchanged.
    void Serialize(CArchive& ar);
    void Serialize(CArchive& ar, CRH5LADDERView& view);

    int m_nModelIndex = 0;  // the program's model in the edition's model list
    int m_bUntitled = 1;    // the program has no file name yet

    // The edition's model catalogue: a description and a record per model; empty when its files are
    // missing. Indexes at or beyond m_nModels name no model.
    std::vector<wxString> m_strModelTexts;
    int m_nModels = 0;
    std::unique_ptr<CModelInfo[]> m_pModels;
    std::unique_ptr<CModelInfo> m_pModelInfo;  // the program's current model, never null
    CMessageDlg m_dlgMessage;
    // Replaces the catalogue by the one in strDir; a missing file shows 61502 and empties it.
    void LoadModelCatalogue(const wxString& strDir);
    // Catalogue model nIndex, or null when there is none.
    const CModelInfo* CatalogueModel(int nIndex) const;
    // Takes over pInfo as the program's model and returns a copy of the model it replaces.
    std::unique_ptr<CModelInfo> SetModelInfo(std::unique_ptr<CModelInfo> pInfo);

    // Shows the message of a program file that could not be read, when one is still untold.
    static void TellUnreadFile();

protected:
    // The file itself: written whole to a temporary file beside the old one, which is replaced only
    // once every byte is on disk; read whole and parsed before the program changes.
    bool DoSaveDocument(const wxString& strPath) override;
    bool DoOpenDocument(const wxString& strPath) override;

private:
    // The save dialog of command nCommand (Save or Save As), offering the program's name as its title
    // shows it; the chosen path with the program extension, or empty when cancelled.
    wxString AskSavePath(int nCommand);
    // The name of the file without its folder, for status pane 0.
    static wxString FileNameOf(const wxString& strPath);
    // Names the program after the file it was saved to.
    void TakeFileName(const wxString& strPath);

    // The file that could not be read, until its message is shown: the window made for it still
    // holds what was read of it, so the message waits until the framework has closed that window.
    static inline wxString s_strUnreadFile;
};
