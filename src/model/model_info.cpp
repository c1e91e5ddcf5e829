// Program model: the model record of the catalogue.
// A clone carries what the editor's pages ask of the program's model, not the catalogue's extras.
#include "model/model_info.h"

std::unique_ptr<CModelInfo> CModelInfo::Clone() const {
    auto pCopy = std::make_unique<CModelInfo>();
    pCopy->m_strName = m_strName;
    pCopy->m_nInputs = m_nInputs;
    pCopy->m_nAnalogInputs = m_nAnalogInputs;
    pCopy->m_nAnalogInputsCopy = m_nAnalogInputs;
    pCopy->m_nOutputs = m_nOutputs;
    pCopy->m_nMarkers = m_nMarkers;
    pCopy->m_nNMarkers = m_nNMarkers;
    pCopy->m_nX = m_nX;
    pCopy->m_nY = m_nY;
    pCopy->m_nL = m_nL;
    pCopy->m_nH = m_nH;
    pCopy->m_nPwm = m_nPwm;
    pCopy->m_nShift = m_nShift;
    pCopy->m_nRtc = m_nRtc;
    pCopy->m_nTimers = m_nTimers;
    pCopy->m_nCounters = m_nCounters;
    pCopy->m_nComparators = m_nComparators;
    pCopy->m_nFastInputs = m_nFastInputs;
    pCopy->m_nZ = 4;
    return pCopy;
}
