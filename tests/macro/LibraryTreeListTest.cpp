// The library operations on a real skinned tree list, through CMacroTreeList.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "macro/LibraryTestSupport.h"
#include "ui/commands/MacroLibraryCommands.h"
#include "ui/commands/MacroTreeList.h"
#include "profile/StoreFixture.h"
#include "ui/controls/TreeCtrlEx.h"
#include "ui/framework/GdiplusSession.h"

using namespace storetest;
using testsupport::FileExists;
using testsupport::WriteFileBytes;

namespace {

// The smallest PNG there is: one transparent pixel.
const unsigned char kOnePixelPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
    0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
    0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Puts a real CTreeCtrlEx on a hidden popup window for each test. m_gdiplus is declared before
// m_list, so GDI+ is started before the tree exists and stopped after it is gone. TearDown empties
// the tree before destroying its parent.
class LibraryTreeListTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Registers the tree view window classes before CreateTree makes the control.
        INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES};
        InitCommonControlsEx(&init);
        m_parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_list.CreateTree(m_parent, RECT{0, 0, 200, 280}, 261, nullptr, nullptr, nullptr));
    }
    void TearDown() override {
        m_list.DeleteAll();
        DestroyWindow(m_parent);
        StoreTest::TearDown();
    }
    std::wstring Mac(const std::wstring& relative) { return UserFile(L"Mac\\" + relative); }

    // Gives the texts of a parent's children sorted, so the control's order does not matter.
    std::vector<std::wstring> TopTexts(CMacroTreeList& tree, HTREEITEM parent) {
        std::vector<std::wstring> texts;
        for (HTREEITEM item : tree.Children(parent)) {
            std::wstring text;
            tree.ItemText(item, &text);
            texts.push_back(text);
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    GdiplusSession m_gdiplus;
    HWND m_parent = nullptr;
    CTreeCtrlEx m_list;
};

// A full scan fills CMacroTreeList. The Games folder shows its picture and holds Reload with id
// 0x102, whose path maps back to its file. Renaming the folder through a scripted input box
// renames the folder on disk together with the picture named after it.
TEST_F(LibraryTreeListTest, TheEditorsListShowsTheLibraryAndFollowsAFolderRename) {
    PutMacroFile(Mac(L"Top.mcf"), MakeMacro(L"Top", 0x101));
    PutMacroFile(Mac(L"Games\\Reload.mcf"), MakeMacro(L"Reload", 0x102));
    WriteFileBytes(Mac(L"Games\\Games.png"),
                   std::string(reinterpret_cast<const char*>(kOnePixelPng), sizeof kOnePixelPng));
    // CMacroTreeList wraps the control and reports its parent as owner.
    CMacroTreeList tree(m_list);
    EXPECT_EQ(tree.Owner(), m_parent);

    LibraryScan scan;
    scan.tree = &tree;
    scan.descend = true;
    ScanWholeLibrary(kMacroLibrary, scan);
    EXPECT_EQ(TopTexts(tree, nullptr), (std::vector<std::wstring>{L"Games", L"Top"}));
    HTREEITEM games = nullptr;
    // Games is the only folder at the top level.
    for (HTREEITEM item : tree.Children(nullptr))
        if (tree.ItemKind(item) == kFolderItem) games = item;
    ASSERT_TRUE(games);
    EXPECT_TRUE(tree.ShowsPicture(games));
    HTREEITEM reload = tree.Children(games).at(0);
    EXPECT_EQ(tree.ItemKind(reload), kMacroItem);
    EXPECT_EQ(tree.ItemMacroId(reload), 0x102u);
    EXPECT_EQ(tree.Parent(reload), games);
    std::wstring path;
    ASSERT_TRUE(TreeItem_To_FilePath(tree, reload, &path));
    EXPECT_EQ(path, Mac(L"Games\\Reload.mcf"));

    ScriptedBoxes boxes;
    // The next input box is answered as if "Shooters" had been typed.
    boxes.Then(Typed(L"Shooters"));
    EXPECT_TRUE(RenameLibraryItem(kMacroLibrary, tree, games));
    EXPECT_EQ(TopTexts(tree, nullptr), (std::vector<std::wstring>{L"Shooters", L"Top"}));
    // The picture named after the folder takes the folder's new name.
    EXPECT_TRUE(FileExists(Mac(L"Shooters\\Shooters.png")));
    EXPECT_TRUE(FileExists(Mac(L"Shooters\\Reload.mcf")));
}

} // namespace
