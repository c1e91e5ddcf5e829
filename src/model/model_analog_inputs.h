// Program model: the "Analog input" count of a model, from the capability bits of its model code. The
// catalogue's records agree with these bits for every model, and the code is what the program, the
// panel runner and the view's byte copy all carry, where the catalogue record lives only in the
// document.
#pragma once

#include "model/element_kinds.h"

// The analog inputs of the model of code nModelCode: none on the models without analog knobs, four on
// the large ones, two on the others.
constexpr int ModelAnalogInputs(int nModelCode) {
    if (nModelCode & MODEL_NO_ANALOG)
        return 0;
    return (nModelCode & MODEL_LARGE_PANEL) ? 4 : 2;
}
