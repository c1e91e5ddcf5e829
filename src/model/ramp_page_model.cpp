// Element parameter dialog, window-free: the AR record as its page shows it.
#include "model/ramp_page_model.h"

#include <cmath>
#include <cstdio>

namespace {

// The rows follow the operand order of RampOperandOffset and must move with it. The gain's 0 to
// 1000 counts hundredths, so it reaches 10.00.
constexpr ConstantRange RANGES[RAMP_OPERANDS] = {
    {-10000, 20000, false}, {-10000, 20000, false}, {-10000, 20000, false}, {0, 20000, false},
    {0, 10000, true},       {0, 1000, false},       {-10000, 10000, false},
};

}  // namespace

ConstantRange RampConstantRange(int j) {
    return j >= 0 && j < RAMP_OPERANDS ? RANGES[j] : ConstantRange{};
}

RampPageView ShowRampRecord(std::span<const uint8_t> record, const RampRun* pLive) {
    RampPageView view;
    // A short record gives an empty page, so the operand offsets below stay inside the record.
    if (record.size() < size_t(RAMP_RECORD_BYTES))
        return view;
    for (int j = 0; j < RAMP_OPERANDS; ++j) {
        const std::span<const uint8_t> operand = OperandAt(record, RampOperandOffset(j));
        OperandView& shown = view.operands[size_t(j)] = ShowOperand(operand, 0);
        // Only a constant gain is rewritten; a gain taken from a reference keeps the text
        // ShowOperand gave it.
        if (j == RAMP_GAIN && shown.bConstant)
            shown.strConstant = GainText(operand);
    }
    if (!pLive)
        return view;
    view.bLocked = true;
    view.strOutput = LiveValueText(pLive->m_nOutput, true);
    // The 0 holds the gain's place so that the indexes match the operands; its text is replaced
    // after the loop.
    const int values[RAMP_OPERANDS] = {pLive->m_nLevel1,         pLive->m_nLevel2, pLive->m_nMaxLevel,
                                       pLive->m_nStartStopLevel, pLive->m_nRate,   0,
                                       pLive->m_nOffset};
    for (int j = 0; j < RAMP_OPERANDS; ++j)
        view.strValues[size_t(j)] = LiveValueText(values[j], true);
    const double fGain = pLive->m_fGain;
    char sz[32];
    // The fraction is cut, not rounded: 2.5 gives "02.50".
    std::snprintf(sz, sizeof sz, "%.2d.%.2d", int(fGain), int((fGain - std::floor(fGain)) * 100));
    std::string strGain = sz;
    // Five characters get a leading blank to match the six of the other live values; a gain of 100
    // or more already fills six.
    if (strGain.size() == 5)
        strGain.insert(0, 1, ' ');
    view.strValues[RAMP_GAIN] = strGain;
    return view;
}
