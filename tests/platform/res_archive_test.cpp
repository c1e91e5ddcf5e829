// Tests of the window-free part of the resource library: string tables, and the strings loaded alone.
#include "platform/res_archive.h"

#include <gtest/gtest.h>

#include "res/string_ids.h"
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
TEST(ResArchiveLoad, StringsLoadWithoutTheWindowPart) {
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
