// Tests of the command resources: tool bar buttons, their tool tips and pictures in the resource
// library, and the main frame's menu bar with its accelerators.
#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/stockitem.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <memory>
#include <set>

#include "core/main_frame.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/toolbar_ids.h"
#include "support/test_env.h"

namespace {

// Fixture that loads the resource archive from the test program directory before each test, so
// that string, picture and menu lookups have data. LoadMainMenu builds a menu bar and CommandItems
// flattens it into a list the tests can loop over.
class CommandTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // against an unloaded library.
        ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
    }

    // The menu bar of the main frame as the resource library builds it.
    static std::unique_ptr<wxMenuBar> LoadMainMenu() {
        // With no parent window the bar is attached to no frame, so the caller owns it and the
        // unique_ptr deletes it.
        return std::unique_ptr<wxMenuBar>(wxXmlResource::Get()->LoadMenuBar(nullptr, "128"));
    }

    // Every command item of a menu bar, sub-menus included.
    static std::vector<wxMenuItem*> CommandItems(wxMenuBar& bar) {
        // The pointers still belong to the bar's menus and are valid only while the bar lives.
        std::vector<wxMenuItem*> items;
        // A std::function rather than auto, because the lambda calls itself by name for the
        // sub-menus.
        std::function<void(wxMenu&)> walk = [&](wxMenu& menu) {
            for (wxMenuItem* pItem : menu.GetMenuItems()) {
                // An item that opens a sub-menu is not listed itself, only what lies below it.
                if (pItem->GetSubMenu())
                    walk(*pItem->GetSubMenu());
                else if (!pItem->IsSeparator())
                    items.push_back(pItem);
            }
        };
        for (size_t i = 0; i < bar.GetMenuCount(); ++i)
            walk(*bar.GetMenu(i));
        return items;
    }
};

}  // namespace

// Walks from each button to its command row, then checks the row's tip text and the button's
// picture in both sizes.
TEST_F(CommandTableTest, EveryButtonHasItsTipAndBothPictures) {
    const CResLibrary& lib = CResLibrary::Get();
    for (const res::ToolBarRes& bar : res::TOOLBARS)
        for (const res::ToolButton& button : bar.buttons) {
            SCOPED_TRACE(testing::Message() << "bar " << bar.nId << ", command " << button.nCommand);
            const res::CommandRes* pCmd = res::FindCommandRes(button.nCommand);
            // Fatal, since the row is dereferenced below; the buttons after a missing row are then
            // not checked.
            ASSERT_NE(pCmd, nullptr) << "the command has no row in the command table";
            EXPECT_FALSE(lib.GetString(pCmd->nTipString).empty());
            EXPECT_EQ(pCmd->nPicture, button.nPicture);
            for (const int nSize : {16, 32}) {
                // The small picture is asked for with size 0, the large one with 32; the width and
                // height checks confirm what came back.
                const wxImage img = lib.GetImage(button.nPicture, nSize == 16 ? 0 : nSize);
                ASSERT_TRUE(img.IsOk()) << nSize << " pixels";
                EXPECT_EQ(img.GetWidth(), nSize);
                EXPECT_EQ(img.GetHeight(), nSize);
                ASSERT_TRUE(img.HasAlpha()) << nSize << " pixels";
                // Drawn on a transparent ground: a clear corner, and enough ink to be seen.
                EXPECT_EQ(img.GetAlpha(0, 0), 0) << nSize << " pixels";
                int nOpaque = 0;
                for (int y = 0; y < nSize; ++y)
                    for (int x = 0; x < nSize; ++x)
                        nOpaque += img.GetAlpha(x, y) > 128;
                // At least a sixteenth of the area must be more than half opaque: 16 pixels of the
                // small picture, 64 of the large one.
                EXPECT_GE(nOpaque, nSize * nSize / 16) << nSize << " pixels";
            }
        }
}

// Reads only the tables, so it needs no fixture. The set is new for each bar, so one command may
// stand on several bars.
TEST(CommandTable, NoCommandAppearsTwiceOnOneBarOrInTheTable) {
    for (const res::ToolBarRes& bar : res::TOOLBARS) {
        std::set<int> seen;
        for (const res::ToolButton& button : bar.buttons)
            EXPECT_TRUE(seen.insert(button.nCommand).second)
                << "command " << button.nCommand << " twice on bar " << bar.nId;
    }
    std::set<int> rows;
    for (const res::CommandRes& cmd : res::COMMAND_TABLE)
        EXPECT_TRUE(rows.insert(cmd.nCommand).second) << "command " << cmd.nCommand << " has two rows";
}

// Checks both directions: each menu item needs a row with a tip, and each row must be reachable
// from a menu or a bar.
TEST_F(CommandTableTest, MenuShowsKnownCommandsAndEveryRowIsShownSomewhere) {
    const auto pBar = LoadMainMenu();
    ASSERT_TRUE(pBar);
    std::set<int> shown;
    for (const wxMenuItem* pItem : CommandItems(*pBar)) {
        const res::CommandRes* pCmd = res::FindCommandRes(pItem->GetId());
        EXPECT_NE(pCmd, nullptr) << "menu item " << pItem->GetId() << " \"" << pItem->GetItemLabelText()
                                 << "\" has no row in the command table";
        // The expectation above does not end the test, so a missing row must be skipped here
        // before its tip is read.
        if (pCmd) {
            EXPECT_FALSE(CResLibrary::Get().GetString(pCmd->nTipString).empty()) << pItem->GetId();
        }
        shown.insert(pItem->GetId());
    }
    for (const res::ToolBarRes& bar : res::TOOLBARS)
        for (const res::ToolButton& button : bar.buttons)
            shown.insert(button.nCommand);
    for (const res::CommandRes& cmd : res::COMMAND_TABLE)
        EXPECT_TRUE(shown.count(cmd.nCommand))
            << "command " << cmd.nCommand << " is on no bar and in no menu";
}

// The expected keys are written out here, so a changed menu key needs its row changed too.
TEST_F(CommandTableTest, MenuItemsCarryTheKeysOfTheAcceleratorTable) {
    struct Case {
        int nCommand;
        int nFlags;
        int nKey;
    };
    const Case cases[] = {
        {res::ID_FILE_NEW, wxACCEL_CTRL, 'N'},   {res::ID_FILE_OPEN, wxACCEL_CTRL, 'O'},
        {res::ID_FILE_SAVE, wxACCEL_CTRL, 'S'},  {res::ID_FILE_PRINT, wxACCEL_CTRL, 'P'},
        {res::ID_EDIT_UNDO, wxACCEL_CTRL, 'Z'},  {res::ID_CUT_LINES, wxACCEL_CTRL, 'X'},
        {res::ID_COPY_LINES, wxACCEL_CTRL, 'C'}, {res::ID_PASTE_LINES, wxACCEL_CTRL, 'V'},
        {res::ID_RUN, wxACCEL_CTRL, 'R'},        {res::ID_HELP_TOPIC, wxACCEL_NORMAL, WXK_F1},
    };
    const auto pBar = LoadMainMenu();
    ASSERT_TRUE(pBar);
    for (const Case& c : cases) {
        const wxMenuItem* pItem = pBar->FindItem(c.nCommand);
        ASSERT_NE(pItem, nullptr) << "command " << c.nCommand << " is not in the menu";
        // GetAccel returns a new object that the caller must delete, or null for an item without a
        // key.
        const std::unique_ptr<wxAcceleratorEntry> pAccel(pItem->GetAccel());
        ASSERT_TRUE(pAccel) << "command " << c.nCommand << " has no key";
        EXPECT_EQ(pAccel->GetFlags(), c.nFlags) << c.nCommand;
        EXPECT_EQ(pAccel->GetKeyCode(), c.nKey) << c.nCommand;
    }
}

TEST_F(CommandTableTest, NoMenuKeyTakesAKeyOfTheAcceleratorTableFromItsCommand) {
    // Fixes the premise of the Replace check: Ctrl+R belongs to Run in the frame's table.
    EXPECT_EQ(FrameAcceleratorCommand(wxACCEL_CTRL, 'R'), res::ID_RUN);
    const auto pBar = LoadMainMenu();
    ASSERT_TRUE(pBar);
    // The toolkit gives a stock item its own key (Ctrl+R to Replace) where the label names none.
    const wxMenuItem* pReplace = pBar->FindItem(res::ID_EDIT_REPLACE);
    ASSERT_NE(pReplace, nullptr);
    // With an id outside the stock range, Replace also escapes the stock key fallback in the loop
    // below.
    EXPECT_FALSE(wxIsStockID(pReplace->GetId()));
    EXPECT_EQ(std::unique_ptr<wxAcceleratorEntry>(pReplace->GetAccel()), nullptr);
    std::set<std::pair<int, int>> keys;
    for (const wxMenuItem* pItem : CommandItems(*pBar)) {
        // A stock item without a key of its own gets the stock key.
        std::unique_ptr<wxAcceleratorEntry> pAccel(pItem->GetAccel());
        if (!pAccel && wxIsStockID(pItem->GetId()))
            pAccel = std::make_unique<wxAcceleratorEntry>(wxGetStockAccelerator(pItem->GetId()));
        // A stock id without a stock key yields an entry that is not OK, so such items drop out
        // here.
        if (!pAccel || !pAccel->IsOk())
            continue;
        SCOPED_TRACE(pAccel->ToString().ToStdString());
        const int nTableCommand = FrameAcceleratorCommand(pAccel->GetFlags(), pAccel->GetKeyCode());
        // wxID_NONE means the table does not claim the key, so the item may have it. A claimed key
        // must lead to the same command: an item with Ctrl+R has to be Run.
        if (nTableCommand != wxID_NONE) {
            EXPECT_EQ(pItem->GetId(), nTableCommand) << "menu item \"" << pItem->GetItemLabelText() << "\"";
        }
        // Flags and key code are compared together, so the same letter with other modifiers counts
        // as a different key.
        EXPECT_TRUE(keys.insert({pAccel->GetFlags(), pAccel->GetKeyCode()}).second)
            << "two items share the key";
    }
}
