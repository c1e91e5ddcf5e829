// Element parameter dialog, window-free: the data register (DR) record as its page shows it. Bytes 1-3
// are the register's source (OperandRef), the value the register takes while its coil is on; bytes
// 4..9 are carried as they are. A constant source follows the device's data register setting:
// unsigned registers take 0..65535, signed ones -32768..32767.
#pragma once

#include <cstdint>
#include <span>

#include "model/operand_page_model.h"
#include "model/run_state.h"

constexpr int DATA_REG_SOURCE = 1;
constexpr int DATA_REG_RECORD_BYTES = 10;

// The constants a source takes under the setting nRegisterMode (m_nDeviceSet[5]): 0 unsigned, any
// other value signed.
ConstantRange DataRegConstantRange(int nRegisterMode);

// The source as its controls show it; pLive while the view runs, whose value then stands in the
// constant edit.
OperandView ShowDataRegRecord(std::span<const uint8_t> record, const DataRegRun* pLive);
