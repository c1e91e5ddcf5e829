// Device link: which catalogue model of the edition a connected device is, from the model code it
// reports. Window-free.
#pragma once

#include <wx/string.h>

// The edition's catalogue index for a device's model code, by the edition's brand code (compared
// exactly). Returns nCurrent where the edition keeps the index it had (a code its table leaves
// alone, or a brand without a table).
int DeviceModelIndex(const wxString& strBrand, int nModelCode, int nCurrent);

// Whether a device of model code nDevice can run a program made for model code nProgram: the device
// must have the P blocks (0x04), the large panel (0x10) and the link blocks (0x20) of the program's
// model, and neither of the bits that take something away (0x01, 0x08 no analog knobs) unless the
// program's model has it too. The display bit 0x02 and the bits above 0x20 are not compared.
bool DeviceRunsModel(int nDevice, int nProgram);
