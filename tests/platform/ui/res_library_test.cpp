// Tests of the resource library: strings, pictures and XRC resources by id, and bad archives.
#include "platform/ui/res_library.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>
#include <fstream>

#include "core/rh5ladder_app.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "support/crafted_archive.h"
#include "support/test_env.h"

namespace {

// The archive is looked up beside the test program under the library's own file name constant, so
// a renamed archive needs no change here.
std::string ArchivePath() {
    return TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME;
}

class ResLibraryTest : public ::testing::Test {
protected:
    // The tests call functions that take only an id, so the shared instance has to be loaded
    // first. This runs before each test with no Unload in between, so Load has to accept a library
    // that is already loaded. A failed assertion here skips the test body.
    void SetUp() override { ASSERT_TRUE(CResLibrary::Get().Load(ArchivePath())); }
};

}  // namespace

TEST_F(ResLibraryTest, StringsByIdAndUnknownIdsAreEmpty) {
    const wxString strHeader = LoadResString(res::IDS_PROGRAM_HEADER);
    EXPECT_EQ(strHeader.length(), 14u);
    EXPECT_TRUE(strHeader.EndsWith("27"));
    EXPECT_EQ(LoadResString(res::IDS_BRAND_CODE), "VASK");
    EXPECT_FALSE(LoadResString(res::IDS_FILE_MISSING).empty());
    EXPECT_TRUE(LoadResString(12345).empty());
}

TEST_F(ResLibraryTest, PicturesByIdAndUnknownIdsAreInvalid) {
    const wxBitmap bmp = LoadResBitmap(res::IDR_MAINFRAME);
    // An assertion, since asking an invalid bitmap for its width is not allowed.
    ASSERT_TRUE(bmp.IsOk());
    EXPECT_EQ(bmp.GetWidth(), 32);
    EXPECT_FALSE(LoadResBitmap(65000).IsOk());
}

TEST_F(ResLibraryTest, XrcObjectsAreNamedByNumericIds) {
    // wxWidgets takes a name made of digits as the id itself instead of assigning a new one, which
    // lets XRC objects share their numbers with the code.
    EXPECT_EQ(XRCID("1013"), 1013);
    wxDialog dlg;
    ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&dlg, nullptr, "100"));
    EXPECT_NE(dlg.FindWindow(1013), nullptr);
    dlg.Destroy();
}

TEST(ResLibraryLoad, MissingOrTruncatedArchiveLoadsNothing) {
    CScratchDir dir;
    CResLibrary lib;
    EXPECT_FALSE(lib.Load(dir.File("none.xrs")));

    const auto nSize = std::filesystem::file_size(ArchivePath());
    // The cuts run from an empty file to one that lacks a single byte, so even an almost complete
    // archive has to be refused.
    for (const auto nCut : {size_t(0), size_t(10), size_t(nSize / 2), size_t(nSize - 1)}) {
        std::ifstream in(ArchivePath(), std::ios::binary);
        std::vector<char> bytes(nCut);
        in.read(bytes.data(), std::streamsize(nCut));
        const std::string strCut = dir.File("cut.xrs");
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before Load opens it. With a cut of 0 the file still comes into being, so that case
        // tests an empty file and not an absent one.
        std::ofstream(strCut, std::ios::binary).write(bytes.data(), std::streamsize(nCut));
        EXPECT_FALSE(lib.Load(strCut)) << "cut at " << nCut;
        EXPECT_FALSE(lib.IsLoaded());
        EXPECT_TRUE(lib.GetString(res::IDS_BRAND_CODE).empty());
    }
}

namespace {

constexpr const char* CRAFTED_MENU =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<resource xmlns=\"http://www.wxwidgets.org/wxxrc\" version=\"2.5.3.0\">\n"
    "  <object class=\"wxMenu\" name=\"9101\"><object class=\"wxMenuItem\" name=\"9102\">"
    "<label>Item</label></object></object>\n"
    "</resource>\n";

// Asks the registry that the whole process shares and not the library object, so it also finds
// what a failed Load left behind.
bool Resolves(const char* pszName) {
    return wxXmlResource::Get()->GetResourceNode(pszName) != nullptr;
}

}  // namespace

// A refused archive leaves nothing registered, also the documents that came before the fault.
TEST(ResLibraryLoad, ARefusedArchiveRegistersNoResource) {
    // The menu document stands before the file that each case appends. A loader that registered
    // documents while still reading would therefore leave 9101 behind.
    const std::vector<CraftedFile> good = {
        {"strings/a.txt", "1\tone\n"}, {"xrc/crafted_menu.xrc", CRAFTED_MENU}, {"pictures/1.png", "png"}};
    auto with = [&](const CraftedFile& last) {
        std::vector<CraftedFile> files = good;
        files.push_back(last);
        return files;
    };
    struct Case {
        const char* pszWhat;
        std::vector<CraftedFile> files;
    };
    // The size cases sit just where a check must act: one byte over the entry limit, and 65536
    // bytes of content against a declared 1024.
    const Case cases[] = {
        {"the last document is not well-formed", with({"xrc/crafted_z.xrc", "<resource><object"})},
        {"the last document is no resource document",
         with({"xrc/crafted_z.xrc", "<?xml version=\"1.0\"?>\n<notresource/>\n"})},
        {"a file passes the entry limit", with({"pictures/2.png", "", CResArchive::RES_ENTRY_LIMIT + 1})},
        {"a file inflates past its declared size", with({"pictures/2.png", "", 65536, 1024})},
    };

    CScratchDir dir;
    CResLibrary lib;
    // The control run: without it, the later checks that 9101 does not resolve would also pass for
    // a menu that could never be found.
    ASSERT_TRUE(lib.Load(WriteArchive(dir, good)));
    EXPECT_TRUE(Resolves("9101")) << "the fault-free archive registers its menu";
    lib.Unload();
    EXPECT_FALSE(Resolves("9101"));

    for (const Case& c : cases) {
        EXPECT_FALSE(lib.Load(WriteArchive(dir, c.files))) << c.pszWhat;
        EXPECT_FALSE(lib.IsLoaded()) << c.pszWhat;
        EXPECT_FALSE(Resolves("9101")) << c.pszWhat;
        // The good files hold string 1 and picture 1, so an empty answer shows that they were
        // dropped along with the menu.
        EXPECT_TRUE(lib.GetString(1).empty()) << c.pszWhat;
        EXPECT_FALSE(lib.HasPicture(1)) << c.pszWhat;
    }
}
