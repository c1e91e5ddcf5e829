// Program model: the text display records.
#include "model/hmi_page_model.h"

#include "res/string_ids.h"

namespace {

constexpr size_t HMI_RECORD_BYTES = 10;

// Skips the table's lead byte, the records before n and the record's own byte 0: n = 1 gives 2, n
// = 2 gives 12. n counts from 1.
size_t ModeByte(int n) {
    return 1 + HMI_RECORD_BYTES * size_t(n - 1) + 1;
}

}  // namespace

int HmiMode(std::span<const uint8_t> record) {
    return record.size() > 1 ? record[1] >> 4 : 0;
}

int HmiModeEntry(std::span<const uint8_t> record) {
    const int nMode = HmiMode(record);
    return nMode == 1 || nMode == 2 ? nMode - 1 : -1;
}

// Entry 1 turns 0x1A into 0x2A; a bad entry or a record too short leaves everything unchanged.
void SetHmiModeEntry(std::span<uint8_t> record, int nEntry) {
    if (record.size() < 2 || nEntry < 0 || nEntry > 1)
        return;
    record[1] = uint8_t(((nEntry + 1) << 4) | (record[1] & 0x0F));
}

unsigned HmiModeTextId(int nMode) {
    return nMode == 1 ? res::IDS_HMI_MODE_1 : nMode == 2 ? res::IDS_HMI_MODE_2 : 0;
}

// The whole byte is compared, so 0x13 is mode 1 to HmiMode yet unmarked here. Screens past the end
// of a short table stay false.
std::array<bool, HMI_BLOCKS + 1> HmiScreenMarks(std::span<const uint8_t> table) {
    std::array<bool, HMI_BLOCKS + 1> marks{};
    for (int n = 1; n <= HMI_BLOCKS && ModeByte(n) < table.size(); ++n)
        marks[size_t(n)] = table[ModeByte(n)] == HMI_MARKED;
    return marks;
}

// Replaces the low nibble too, unlike SetHmiModeEntry.
void WriteHmiScreenMarks(std::span<uint8_t> table, const std::array<bool, HMI_BLOCKS + 1>& marks) {
    for (int n = 1; n <= HMI_BLOCKS && ModeByte(n) < table.size(); ++n)
        table[ModeByte(n)] = marks[size_t(n)] ? HMI_MARKED : HMI_UNMARKED;
}
