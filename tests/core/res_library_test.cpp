// Tests of the resource library: strings, pictures and XRC resources by id, and bad archives.
#include "platform/res_library.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>
#include <fstream>

#include "core/rh5ladder_app.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "support/test_env.h"

namespace {

std::string ArchivePath() {
    return TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME;
}

class ResLibraryTest : public ::testing::Test {
protected:
    // Loads the shared instance that the LoadRes functions read from. The assertion keeps a test
    // body from running against an empty library.
    void SetUp() override { ASSERT_TRUE(CResLibrary::Get().Load(ArchivePath())); }
};

}  // namespace

TEST_F(ResLibraryTest, StringsByIdAndUnknownIdsAreEmpty) {
    const wxString strHeader = LoadResString(res::IDS_PROGRAM_HEADER);
    EXPECT_EQ(strHeader.length(), 14u);
    EXPECT_TRUE(strHeader.EndsWith("27"));
    EXPECT_EQ(LoadResString(res::IDS_BRAND_CODE), "VASK");
    EXPECT_FALSE(LoadResString(res::IDS_FILE_MISSING).empty());
    // An unknown id gives an empty string, not an error, so callers have to test for it
    // themselves.
    EXPECT_TRUE(LoadResString(12345).empty());
}

TEST_F(ResLibraryTest, PicturesByIdAndUnknownIdsAreInvalid) {
    const wxBitmap bmp = LoadResBitmap(res::IDR_MAINFRAME);
    ASSERT_TRUE(bmp.IsOk());
    EXPECT_EQ(bmp.GetWidth(), 32);
    EXPECT_FALSE(LoadResBitmap(65000).IsOk());
}

TEST_F(ResLibraryTest, XrcObjectsAreNamedByNumericIds) {
    // XRC takes a name made only of digits as the id itself. That is what lets code find a control
    // with FindWindow() and a plain number.
    EXPECT_EQ(XRCID("1013"), 1013);
    wxDialog dlg;
    ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&dlg, nullptr, "100"));
    EXPECT_NE(dlg.FindWindow(1013), nullptr);
    dlg.Destroy();
}

TEST(ResLibraryLoad, MissingOrTruncatedArchiveLoadsNothing) {
    CScratchDir dir;
    // A separate object that has loaded nothing yet, so IsLoaded() reflects only the attempts made
    // here.
    CResLibrary lib;
    EXPECT_FALSE(lib.Load(dir.File("none.xrs")));

    const auto nSize = std::filesystem::file_size(ArchivePath());
    // The cuts run from an empty file to one that lacks just its last byte, which must be refused
    // as well.
    for (const auto nCut : {size_t(0), size_t(10), size_t(nSize / 2), size_t(nSize - 1)}) {
        std::ifstream in(ArchivePath(), std::ios::binary);
        std::vector<char> bytes(nCut);
        in.read(bytes.data(), std::streamsize(nCut));
        const std::string strCut = dir.File("cut.xrs");
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before Load() opens it. Each round overwrites the previous cut.
        std::ofstream(strCut, std::ios::binary).write(bytes.data(), std::streamsize(nCut));
        EXPECT_FALSE(lib.Load(strCut)) << "cut at " << nCut;
        EXPECT_FALSE(lib.IsLoaded());
        EXPECT_TRUE(lib.GetString(res::IDS_BRAND_CODE).empty());
    }
}
