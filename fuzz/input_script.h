// Fuzz targets: the input read front to back, with a fill once it has ended, so a short input is
// the start of a longer one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class CInputScript {
public:
    explicit CInputScript(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    bool AtEnd() const { return m_nAt >= m_bytes.size(); }
    // The next byte, or fill once the input has ended.
    uint8_t Take(uint8_t byFill = 0) { return AtEnd() ? byFill : m_bytes[m_nAt++]; }
    // The byte nAhead places after the next, or fill beyond the input's end; nothing is taken.
    uint8_t Peek(size_t nAhead, uint8_t byFill = 0) const {
        return m_nAt + nAhead < m_bytes.size() ? m_bytes[m_nAt + nAhead] : byFill;
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_nAt = 0;
};
