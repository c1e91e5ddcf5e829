// Platform layer: the byte archive through which program files are written and read.
// Little-endian values over a byte buffer, with the class library's string length encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown when an archive cannot give what a reader asks for: a read past the end of the data or
// a length form that no writer produces. Loading a program file reports it and keeps the old program.
class CArchiveException : public std::runtime_error {
public:
    enum class Cause { EndOfFile, BadFormat, FileError };
    CArchiveException(Cause cause, const std::string& strWhat)
        : std::runtime_error(strWhat), m_cause(cause) {}
    Cause GetCause() const { return m_cause; }

private:
    Cause m_cause;
};

class CArchive {
public:
    enum class Mode { Store, Load };

    // A storing archive starts empty; a loading archive reads a copy of the given bytes.
    static CArchive ForStoring() { return CArchive(Mode::Store, {}); }
    static CArchive ForLoading(std::vector<uint8_t> bytes) { return CArchive(Mode::Load, std::move(bytes)); }
    // Reads a whole file for loading; throws FileError when it cannot be read.
    static CArchive FromFile(const std::string& strPath);

    bool IsStoring() const { return m_mode == Mode::Store; }
    bool IsLoading() const { return m_mode == Mode::Load; }

    // Writing.
    void WriteBytes(const void* pData, size_t nCount);
    void WriteByte(uint8_t byValue) { WriteBytes(&byValue, 1); }
    void WriteUInt16(uint16_t wValue);
    void WriteInt32(int32_t nValue);
    void WriteUInt32(uint32_t dwValue);
    // A length byte and that many bytes; a text over 255 bytes is a caller's error and is cut.
    void WriteShortText(const std::string& strText);
    // The class library's string: length byte below 0xFF, or 0xFF and a 16-bit length below 0xFFFE,
    // or 0xFF, 0xFFFF and a 32-bit length; then the characters.
    void WriteString(const std::string& strText);

    // Reading. Every read either takes all it asks for or throws EndOfFile and consumes nothing.
    void ReadBytes(void* pData, size_t nCount);
    uint8_t ReadByte();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    std::string ReadShortText();
    std::string ReadString();
    // Skips bytes the reader has no room for, so the items after them stay in step.
    void Skip(size_t nCount);

    size_t GetPosition() const { return m_nPos; }
    size_t GetRemaining() const { return m_bytes.size() - m_nPos; }
    bool AtEnd() const { return GetRemaining() == 0; }

    const std::vector<uint8_t>& GetBuffer() const { return m_bytes; }
    // Writes the stored bytes to a file; throws FileError when the file cannot be written whole.
    void SaveToFile(const std::string& strPath) const;

private:
    CArchive(Mode mode, std::vector<uint8_t> bytes) : m_mode(mode), m_bytes(std::move(bytes)) {}
    void Require(size_t nCount) const;

    Mode m_mode;
    std::vector<uint8_t> m_bytes;
    size_t m_nPos = 0;
};
