// Tests of the window-free part of the resource library: string tables, strings alone, size limits.
#include "platform/res_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "res/string_ids.h"
#include "support/crafted_archive.h"
#include "support/test_env.h"

namespace {

std::string ArchivePath() {
    return TestProgramDir() + "/" + CResArchive::RES_ARCHIVE_NAME;
}

}  // namespace

TEST(ResArchiveParse, StringTableEscapesAndErrors) {
    std::map<unsigned, wxString> table;
    ASSERT_TRUE(CResArchive::ParseStringTable("# comment\n\n7\tone\\ntwo\\\\\r\n8\ttab\\there\n", table));
    EXPECT_EQ(table[7], "one\ntwo\\");
    EXPECT_EQ(table[8], "tab\there");

    const char* const bad[] = {"7 no tab\n", "x\tnot a number\n", "7\ta\n7\tb\n"};
    for (const char* psz : bad) {
        std::map<unsigned, wxString> t;
        EXPECT_FALSE(CResArchive::ParseStringTable(psz, t)) << psz;
    }
}

// A program without windows loads the strings alone; a failed load leaves none of the earlier ones.
TEST(ResArchiveLoad, StringsLoadWithoutTheWindowHalf) {
    CResArchive strings;
    ASSERT_TRUE(strings.Load(ArchivePath()));
    const wxString strHeader = strings.GetString(res::IDS_PROGRAM_HEADER);
    EXPECT_EQ(strHeader.length(), 14u);
    EXPECT_TRUE(strHeader.EndsWith("27"));
    EXPECT_TRUE(strings.GetString(12345).empty());

    CScratchDir dir;
    EXPECT_FALSE(strings.Load(dir.File("none.xrs")));
    EXPECT_FALSE(strings.IsLoaded());
    EXPECT_TRUE(strings.GetString(res::IDS_PROGRAM_HEADER).empty());

    ASSERT_TRUE(CResArchive::Get().Load(ArchivePath()));
    EXPECT_EQ(LoadResString(res::IDS_PROGRAM_HEADER), strHeader)
        << "the shorthand serves the program's strings";
}

namespace {

const CraftedFile STRINGS = {"strings/a.txt", "1\tone\n"};
constexpr size_t ENTRY_LIMIT = CResArchive::RES_ENTRY_LIMIT;

// A string table and nCount pictures of nZeros zero bytes each, declared as nDeclared bytes.
std::vector<CraftedFile> WithPictures(size_t nCount, size_t nZeros, long long nDeclared = -1) {
    std::vector<CraftedFile> files = {STRINGS};
    for (size_t i = 0; i < nCount; ++i)
        files.push_back({"pictures/" + std::to_string(i + 1) + ".png", "", nZeros, nDeclared});
    return files;
}

// The peak resident size of the process in kilobytes since the last reset; -1 where it cannot be read.
long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string strLine; std::getline(status, strLine);)
        if (strLine.rfind("VmHWM:", 0) == 0)
            return std::stol(strLine.substr(6));
    return -1;
}

}  // namespace

TEST(ResArchiveLoad, FilesPastTheirLimitsOrTheirDeclaredSizeAreRefused) {
    struct Case {
        const char* pszWhat;
        std::vector<CraftedFile> files;
        bool bLoads;
    };
    const Case cases[] = {
        {"a file of the entry limit is taken", WithPictures(1, ENTRY_LIMIT), true},
        {"a file one byte past the entry limit is refused", WithPictures(1, ENTRY_LIMIT + 1), false},
        {"files of the entry limit together past the archive limit are refused",
         WithPictures(CResArchive::RES_ARCHIVE_LIMIT / ENTRY_LIMIT, ENTRY_LIMIT), false},
        {"a file that inflates past its declared size is refused", WithPictures(1, 65536, 1024), false},
        {"a file that falls short of its declared size is refused", WithPictures(1, 1024, 65536), false},
        {"a declared size past the entry limit is refused, whatever the data",
         WithPictures(1, 1024, (long long)ENTRY_LIMIT * 4), false},
    };
    for (const Case& c : cases) {
        CScratchDir dir;
        const std::string strPath = WriteArchive(dir, c.files);
        std::vector<ResEntry> entries;
        EXPECT_EQ(CResArchive::ReadEntries(strPath, entries), c.bLoads) << c.pszWhat;
        EXPECT_EQ(entries.size(), c.bLoads ? c.files.size() : 0u) << c.pszWhat;
        CResArchive strings;
        EXPECT_EQ(strings.Load(strPath), c.bLoads) << c.pszWhat;
        EXPECT_EQ(strings.GetString(1), c.bLoads ? "one" : "") << c.pszWhat;
    }
}

// A small archive whose header understates a file that inflates to 128 MB: the reader stops at the
// declared size, so the process never holds more than a little of it.
TEST(ResArchiveLoad, AnUnderstatedFileIsNeverInflatedWhole) {
    CScratchDir dir;
    const std::string strPath = WriteArchive(dir, WithPictures(1, size_t(128) << 20, 1024));
    ASSERT_LT(std::filesystem::file_size(strPath), 2u << 20);
    // Writing 5 to clear_refs starts the peak resident size afresh.
    if (!(std::ofstream("/proc/self/clear_refs") << "5") || PeakKilobytes() < 0)
        GTEST_SKIP() << "the peak resident size cannot be reset here";
    const long nBefore = PeakKilobytes();
    std::vector<ResEntry> entries;
    EXPECT_FALSE(CResArchive::ReadEntries(strPath, entries));
    EXPECT_LT(PeakKilobytes() - nBefore, 32L << 10) << "kilobytes more at the peak";
}
