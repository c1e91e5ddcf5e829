// Tests of the byte archive: value round trips, the string length forms and short reads.
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "support/test_env.h"

namespace {

// The tests put values or hand-written bytes through a CArchive and check what comes back: values,
// an exception or the read position. Stored supplies the write side: it lets the caller's function
// fill a storing archive and returns the buffer by value, so the bytes outlive that archive. Raw
// bytes are compared as well as values, because a writer and a reader that were wrong in the same
// way would still agree.
std::vector<uint8_t> Stored(const std::function<void(CArchive&)>& write) {
    CArchive ar = CArchive::ForStoring();
    write(ar);
    return ar.GetBuffer();
}

}  // namespace

TEST(Archive, ValuesRoundTripLittleEndian) {
    const auto bytes = Stored([](CArchive& ar) {
        ar.WriteByte(0xA5);
        ar.WriteUInt16(0x1234);
        ar.WriteInt32(-2);
        ar.WriteUInt32(0x89ABCDEF);
        ar.WriteShortText("ABC");
        ar.WriteString("xyz");
    });
    // Multi-byte values lie low byte first, so 0x1234 gives 34 12, and -2, which is 0xFFFFFFFE,
    // gives FE FF FF FF. Both texts carry a one-byte length of 3.
    const std::vector<uint8_t> expected = {0xA5, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB,
                                           0x89, 3,    'A',  'B',  'C',  3,    'x',  'y',  'z'};
    EXPECT_EQ(bytes, expected);

    CArchive ar = CArchive::ForLoading(bytes);
    EXPECT_TRUE(ar.IsLoading());
    EXPECT_EQ(ar.ReadByte(), 0xA5);
    EXPECT_EQ(ar.ReadUInt16(), 0x1234);
    EXPECT_EQ(ar.ReadInt32(), -2);
    EXPECT_EQ(ar.ReadUInt32(), 0x89ABCDEFu);
    EXPECT_EQ(ar.ReadShortText(), "ABC");
    EXPECT_EQ(ar.ReadString(), "xyz");
    EXPECT_TRUE(ar.AtEnd());
}

struct StringForm {
    size_t nLength;
    std::vector<uint8_t> prefix;
};

class ArchiveStringForm : public ::testing::TestWithParam<StringForm> {};

TEST_P(ArchiveStringForm, LengthPrefixAtBoundary) {
    const StringForm& form = GetParam();
    const std::string strText(form.nLength, 'q');
    const auto bytes = Stored([&](CArchive& ar) { ar.WriteString(strText); });
    // A mismatch must end the test here, because the next line steps prefix.size() bytes past
    // begin() and would overrun a shorter buffer.
    ASSERT_EQ(bytes.size(), form.prefix.size() + form.nLength);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + form.prefix.size()), form.prefix);

    CArchive ar = CArchive::ForLoading(bytes);
    EXPECT_EQ(ar.ReadString(), strText);
    EXPECT_TRUE(ar.AtEnd());
}

// Lengths up to 254 take one byte. 0xFF announces a 16-bit length, so 255 becomes FF FF 00, and
// 0xFFFF in that place announces a 32-bit one. 0xFFFE already needs the long form, since FF FE FF
// is the marker that WideStringMarkerIsRefused expects to fail.
INSTANTIATE_TEST_SUITE_P(Boundaries, ArchiveStringForm,
                         ::testing::Values(StringForm{0, {0x00}}, StringForm{254, {0xFE}},
                                           StringForm{255, {0xFF, 0xFF, 0x00}},
                                           StringForm{0xFFFD, {0xFF, 0xFD, 0xFF}},
                                           StringForm{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}}));

TEST(Archive, ShortReadThrowsAndConsumesNothing) {
    struct Case {
        const char* pszWhat;
        std::vector<uint8_t> bytes;
        std::function<void(CArchive&)> read;
    };
    const Case cases[] = {
        {"int32 from three bytes", {1, 2, 3}, [](CArchive& ar) { ar.ReadInt32(); }},
        {"short text longer than the data", {5, 'a', 'b'}, [](CArchive& ar) { ar.ReadShortText(); }},
        {"string whose 16-bit length is cut", {0xFF, 0x10}, [](CArchive& ar) { ar.ReadString(); }},
        {"string claiming 4 GB",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'},
         [](CArchive& ar) { ar.ReadString(); }},
        {"string claiming more than remains", {0xFF, 0x00, 0x01, 'a'}, [](CArchive& ar) { ar.ReadString(); }},
        {"skip past the end", {1, 2}, [](CArchive& ar) { ar.Skip(3); }},
    };
    for (const Case& c : cases) {
        CArchive ar = CArchive::ForLoading(c.bytes);
        try {
            c.read(ar);
            ADD_FAILURE() << c.pszWhat << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), CArchiveException::Cause::EndOfFile) << c.pszWhat;
        }
        // Some cases fail only after a complete length, such as FF 00 01, which claims 256 bytes
        // where one is left. The position must be 0 even then, so the length counts as unread too.
        EXPECT_EQ(ar.GetPosition(), 0u) << c.pszWhat;
    }
}

TEST(Archive, WideStringMarkerIsRefused) {
    CArchive ar = CArchive::ForLoading({0xFF, 0xFE, 0xFF, 0x01, 'a', 0});
    EXPECT_THROW(ar.ReadString(), CArchiveException);
    EXPECT_EQ(ar.GetPosition(), 0u);
}

TEST(Archive, FileRoundTripAndMissingFile) {
    CScratchDir dir;
    CArchive out = CArchive::ForStoring();
    out.WriteString("program");
    out.SaveToFile(dir.File("a.bin"));

    CArchive in = CArchive::FromFile(dir.File("a.bin"));
    EXPECT_EQ(in.ReadString(), "program");
    EXPECT_TRUE(in.AtEnd());
    EXPECT_THROW(CArchive::FromFile(dir.File("missing.bin")), CArchiveException);
    // A folder is no file to read, and an empty file is an archive with nothing in it.
    EXPECT_THROW(CArchive::FromFile(dir.File("")), CArchiveException);
    // The temporary stream ends with this statement, so the file exists and is closed before
    // FromFile opens it.
    std::ofstream(dir.File("empty.bin"), std::ios::binary).flush();
    EXPECT_TRUE(CArchive::FromFile(dir.File("empty.bin")).AtEnd());
}
