// Program model: one device model of the catalogue, its name and its resource counts.
// The document keeps one per catalogue model and one for the program's current model.
#pragma once

#include <wx/string.h>

#include <memory>

class CModelInfo {
public:
    CModelInfo() = default;
    CModelInfo(const CModelInfo&) = default;
    CModelInfo& operator=(const CModelInfo&) = default;
    virtual ~CModelInfo() = default;

    // A new record with the name and the basic counts of this one: the analog input count also goes
    // into its copy field, Z is 4, and the list index and the AS..DR counts stay 0.
    std::unique_ptr<CModelInfo> Clone() const;

    wxString m_strName;  // one word
    int m_nInputs = 0;
    int m_nAnalogInputs = 0;
    int m_nAnalogInputsCopy = 0;  // set only by Clone
    int m_nOutputs = 0;
    int m_nX = 0;  // expansion inputs
    int m_nY = 0;  // expansion outputs
    int m_nZ = 0;
    int m_nL = 0;  // link blocks
    int m_nH = 0;  // text display blocks
    int m_nMarkers = 0;
    int m_nNMarkers = 0;
    int m_nPwm = 0;
    int m_nShift = 0;
    int m_nRtc = 0;
    int m_nTimers = 0;
    int m_nCounters = 0;
    int m_nComparators = 0;
    int m_nFastInputs = 0;
    int m_nListIndex = 0;  // the model's position in the catalogue
    int m_nAS = 0;
    int m_nMD = 0;
    int m_nPID = 0;
    int m_nMX = 0;
    int m_nAR = 0;
    int m_nAT = 0;
    int m_nAQ = 0;
    int m_nDR = 0;
};
