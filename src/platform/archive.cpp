// Platform layer: the byte archive of program files.
// Reads are all-or-nothing so a short file is never taken for data.
#include "platform/archive.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {
constexpr uint8_t ARCH_LEN_ESCAPE = 0xFF;
constexpr uint16_t ARCH_LEN16_LIMIT = 0xFFFE;  // 0xFFFE marks wide strings, 0xFFFF a 32-bit length
constexpr uint16_t ARCH_LEN32_MARK = 0xFFFF;
}  // namespace

// The file's size is taken first and the whole file read in one go into a buffer of that size: a
// program file is read in the time of one system call, not byte by byte. Only a regular file is read
// (a folder would report a size it does not hold); one that yields fewer bytes than its size is a
// file error.
CArchive CArchive::FromFile(const std::string& strPath) {
    std::error_code ec;
    const std::filesystem::path path(strPath);
    if (!std::filesystem::is_regular_file(path, ec))
        throw CArchiveException(CArchiveException::Cause::FileError, "cannot open " + strPath);
    const std::uintmax_t nSize = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in)
        throw CArchiveException(CArchiveException::Cause::FileError, "cannot open " + strPath);
    std::vector<uint8_t> bytes(static_cast<size_t>(nSize));
    const auto nWant = static_cast<std::streamsize>(bytes.size());
    if (!in.read(reinterpret_cast<char*>(bytes.data()), nWant) || in.gcount() != nWant)
        throw CArchiveException(CArchiveException::Cause::FileError, "cannot read " + strPath);
    return ForLoading(std::move(bytes));
}

void CArchive::WriteBytes(const void* pData, size_t nCount) {
    const auto* p = static_cast<const uint8_t*>(pData);
    m_bytes.insert(m_bytes.end(), p, p + nCount);
}

void CArchive::WriteUInt16(uint16_t wValue) {
    const uint8_t b[2] = {uint8_t(wValue), uint8_t(wValue >> 8)};
    WriteBytes(b, 2);
}

void CArchive::WriteUInt32(uint32_t dwValue) {
    const uint8_t b[4] = {uint8_t(dwValue), uint8_t(dwValue >> 8), uint8_t(dwValue >> 16),
                          uint8_t(dwValue >> 24)};
    WriteBytes(b, 4);
}

void CArchive::WriteInt32(int32_t nValue) {
    WriteUInt32(static_cast<uint32_t>(nValue));
}

void CArchive::WriteShortText(const std::string& strText) {
    const size_t nLen = std::min<size_t>(strText.size(), 255);
    WriteByte(static_cast<uint8_t>(nLen));
    WriteBytes(strText.data(), nLen);
}

void CArchive::WriteString(const std::string& strText) {
    const size_t nLen = strText.size();
    if (nLen < ARCH_LEN_ESCAPE) {
        WriteByte(static_cast<uint8_t>(nLen));
    } else if (nLen < ARCH_LEN16_LIMIT) {
        WriteByte(ARCH_LEN_ESCAPE);
        WriteUInt16(static_cast<uint16_t>(nLen));
    } else {
        WriteByte(ARCH_LEN_ESCAPE);
        WriteUInt16(ARCH_LEN32_MARK);
        WriteUInt32(static_cast<uint32_t>(nLen));
    }
    WriteBytes(strText.data(), nLen);
}

void CArchive::Require(size_t nCount) const {
    if (nCount > GetRemaining())
        throw CArchiveException(CArchiveException::Cause::EndOfFile, "unexpected end of file");
}

void CArchive::ReadBytes(void* pData, size_t nCount) {
    Require(nCount);
    if (nCount != 0)
        std::memcpy(pData, m_bytes.data() + m_nPos, nCount);
    m_nPos += nCount;
}

uint8_t CArchive::ReadByte() {
    uint8_t b = 0;
    ReadBytes(&b, 1);
    return b;
}

uint16_t CArchive::ReadUInt16() {
    uint8_t b[2];
    ReadBytes(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t CArchive::ReadUInt32() {
    uint8_t b[4];
    ReadBytes(b, 4);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

int32_t CArchive::ReadInt32() {
    return static_cast<int32_t>(ReadUInt32());
}

std::string CArchive::ReadShortText() {
    Require(1);
    const size_t nLen = m_bytes[m_nPos];
    Require(1 + nLen);
    std::string str(reinterpret_cast<const char*>(m_bytes.data() + m_nPos + 1), nLen);
    m_nPos += 1 + nLen;
    return str;
}

std::string CArchive::ReadString() {
    // The length prefix is decoded from a look-ahead so that a failure consumes nothing.
    size_t nPrefix = 1;
    Require(1);
    size_t nLen = m_bytes[m_nPos];
    if (nLen == ARCH_LEN_ESCAPE) {
        Require(3);
        nLen = size_t(m_bytes[m_nPos + 1]) | (size_t(m_bytes[m_nPos + 2]) << 8);
        nPrefix = 3;
        if (nLen == ARCH_LEN16_LIMIT)
            throw CArchiveException(CArchiveException::Cause::BadFormat, "wide string in a byte archive");
        if (nLen == ARCH_LEN32_MARK) {
            Require(7);
            const uint8_t* p = m_bytes.data() + m_nPos + 3;
            nLen = size_t(p[0]) | (size_t(p[1]) << 8) | (size_t(p[2]) << 16) | (size_t(p[3]) << 24);
            nPrefix = 7;
        }
    }
    // A claimed length beyond the data is refused before anything is allocated for it.
    if (nLen > GetRemaining() - nPrefix)
        throw CArchiveException(CArchiveException::Cause::EndOfFile, "string longer than the file");
    std::string str(reinterpret_cast<const char*>(m_bytes.data() + m_nPos + nPrefix), nLen);
    m_nPos += nPrefix + nLen;
    return str;
}

void CArchive::Skip(size_t nCount) {
    Require(nCount);
    m_nPos += nCount;
}

void CArchive::SaveToFile(const std::string& strPath) const {
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(m_bytes.data()), std::streamsize(m_bytes.size()));
    if (out)
        out.flush();
    if (!out)
        throw CArchiveException(CArchiveException::Cause::FileError, "cannot write " + strPath);
}
