// Application core: the document of the one open program. It holds no program data itself:
// the program lives in its view, and the document reads and writes it as a program file.
#pragma once

#include <wx/docview.h>

#include <cstdint>

class CArchive;
class CRH5LADDERView;

// The format versions of program files: up to 22 the old layout, from 23 the current one.
constexpr int PROG_FILE_LAST_OLD_VERSION = 22;
constexpr int PROG_FILE_HEADER_CHARS = 14;

class CRH5LADDERDoc : public wxDocument {
    wxDECLARE_DYNAMIC_CLASS(CRH5LADDERDoc);

public:
    CRH5LADDERDoc() = default;

    // The program's view: the document's first view, or null.
    CRH5LADDERView* GetProgramView() const;

    // Stores the whole program of the first view, or loads a program file into it. A load that
    // fails throws CArchiveException and leaves the document's own members unchanged.
    void Serialize(CArchive& ar);
    void Serialize(CArchive& ar, CRH5LADDERView& view);

    // Reads everything after the header of a current-layout file of version nVersion into view.
    void ReadProgramV2(CArchive& ar, CRH5LADDERView& view, int nVersion);
    // Reads an old-layout file (versions up to 22) and converts it to the current layout.
    void ReadProgramV1(CArchive& ar, CRH5LADDERView& view);
    // Turns the old lines, block records, P record, text screens and names in view into the current layout.
    void ConvertOldRungs(CRH5LADDERView& view);

    int m_nModelIndex = 0;  // the program's model in the edition's model list
    int m_nStationNo = 0;   // the program's device station number 0..99
    int m_nModelCode = 0;   // the program's model code (capability bits)
    int m_bUntitled = 1;    // the program has no file name yet

private:
    void WriteProgram(CArchive& ar, CRH5LADDERView& view);
};

// The version digits of a header, or -1 when characters 12 and 13 are not two decimal digits.
int ProgramFileVersion(const char* pszHeader);
