// Skinned tree lists: records, depth limit, the messages to the parent and the selection fill.
#include <gtest/gtest.h>

#include "controls/ControlsTestSupport.h"
#include "ui/controls/TreeCtrlEx.h"

using namespace controlstest;

namespace {

struct TreeBench {
    HostWindow host{100, 100, 300, 300, 0xFF000000};
    CTreeCtrlEx tree;
    TreeBench() {
        EXPECT_TRUE(tree.CreateTree(host.m_hWnd, RECT{10, 10, 210, 250}, 401, host.m_imgBackground.get(), nullptr,
                                    nullptr));
        Pump();
    }
    LPARAM Click(UINT msg, HTREEITEM item) {
        RECT row{};
        tree.GetItemRect(item, &row, true);
        return MAKELPARAM(row.left + 2, (row.top + row.bottom) / 2);
    }
    std::vector<LPARAM> Items(UINT msg) {
        Pump();
        std::vector<LPARAM> items;
        for (auto& r : host.Of(msg)) {
            EXPECT_EQ(r.wParam, 401u);
            items.push_back(r.lParam);
        }
        return items;
    }
};

}  // namespace

TEST(TreeList, GroupsDeeperThanTheMaximumAreRefused) {
    TreeBench bench;
    HTREEITEM parent = nullptr;
    for (int level = 1; level <= 5; ++level) {
        parent = bench.tree.AddItem(parent, L"group", level, nullptr, true, false);
        ASSERT_NE(parent, nullptr) << level;
    }
    EXPECT_EQ(bench.tree.AddItem(parent, L"sixth", 6, nullptr, true, false), nullptr);
    EXPECT_NE(bench.tree.AddItem(parent, L"leaf", 7, nullptr, false, false), nullptr);  // items may go deeper
    HTREEITEM leaf = bench.tree.AddItem(nullptr, L"top leaf", 8, nullptr, false, false);
    EXPECT_EQ(bench.tree.AddItem(leaf, L"under a leaf", 9, nullptr, false, false), nullptr);
    EXPECT_EQ(bench.tree.Records().m_nCount, 7);
}

TEST(TreeList, RecordsFollowTheItemsWhenDeleted) {
    TreeBench bench;
    HTREEITEM group = bench.tree.AddItem(nullptr, L"group", 1, nullptr, true, false);
    SkinImagePtr icon = SkinImage::Create(8, 8);
    bench.tree.AddItem(group, L"a", 2, icon.get(), false, false);
    bench.tree.AddItem(group, L"b", 3, nullptr, false, false);
    HTREEITEM other = bench.tree.AddItem(nullptr, L"other", 4, nullptr, false, false);
    EXPECT_EQ(bench.tree.Records().m_nCount, 4);
    bench.tree.DeleteItem(group);
    EXPECT_EQ(bench.tree.Records().m_nCount, 1);
    EXPECT_EQ(bench.tree.FindRecord(other)->nData, 4u);
    bench.tree.DeleteAll();
    EXPECT_EQ(bench.tree.Records().m_nCount, 0);
}

TEST(TreeList, FindAndSelectOpensTheParentAndForEachChildVisitsGroupsFirst) {
    TreeBench bench;
    HTREEITEM group = bench.tree.AddItem(nullptr, L"group", 1, nullptr, true, false);
    HTREEITEM inner = bench.tree.AddItem(group, L"inner", 2, nullptr, false, false);
    bench.tree.AddItem(nullptr, L"after", 3, nullptr, false, false);
    TreeItemRecord* found = bench.tree.FindAndSelect(2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->hItem, inner);
    EXPECT_EQ(bench.tree.GetSelectedItem(), inner);
    EXPECT_TRUE(bench.tree.FindRecord(group)->bExpanded);
    std::vector<std::wstring> order;
    bench.tree.ForEachChild(
        nullptr,
        [&](HTREEITEM, TreeItemRecord*, const std::wstring& text) {
            order.push_back(text);
            return 0;
        },
        true);
    EXPECT_EQ(order, (std::vector<std::wstring>{L"inner", L"group", L"after"}));
    EXPECT_EQ(bench.tree.FindAndSelect(99), nullptr);
}

TEST(TreeList, DoubleClickTogglesAGroupAndReportsIt) {
    TreeBench bench;
    HTREEITEM group = bench.tree.AddItem(nullptr, L"group", 1, nullptr, true, false);
    bench.tree.AddItem(group, L"child", 2, nullptr, false, false);
    bench.tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, bench.Click(WM_LBUTTONDBLCLK, group));
    EXPECT_TRUE(bench.tree.FindRecord(group)->bExpanded);
    EXPECT_TRUE(bench.tree.GetItemState(group, TVIS_EXPANDED));
    bench.tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, bench.Click(WM_LBUTTONDBLCLK, group));
    EXPECT_FALSE(bench.tree.FindRecord(group)->bExpanded);
    EXPECT_FALSE(bench.tree.GetItemState(group, TVIS_EXPANDED));
    std::vector<LPARAM> reported = bench.Items(kMsgTreeDoubleClick);
    EXPECT_EQ(reported, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(group), reinterpret_cast<LPARAM>(group)}));
}

TEST(TreeList, ClicksRightClicksAndTheDeleteKeyAreReportedNotActedOn) {
    TreeBench bench;
    HTREEITEM first = bench.tree.AddItem(nullptr, L"first", 1, nullptr, false, false);
    HTREEITEM second = bench.tree.AddItem(nullptr, L"second", 2, nullptr, false, false);
    bench.tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, bench.Click(0, second));
    EXPECT_EQ(bench.tree.GetSelectedItem(), second);
    bench.tree.SendMessage(WM_RBUTTONUP, 0, bench.Click(0, first));
    bench.tree.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    bench.tree.SendMessage(WM_KEYUP, VK_DELETE, 0);
    EXPECT_EQ(bench.Items(kMsgTreeItemClick), (std::vector<LPARAM>{reinterpret_cast<LPARAM>(second)}));
    EXPECT_EQ(bench.Items(kMsgTreeRightClick), (std::vector<LPARAM>{reinterpret_cast<LPARAM>(first)}));
    EXPECT_EQ(bench.Items(kMsgTreeDeleteKey), (std::vector<LPARAM>{0}));
    EXPECT_EQ(bench.tree.GetCount(), 2u);  // the owner decides what Delete does
    // A click beside every item is ignored unless empty clicks are allowed.
    bench.host.received.clear();
    bench.tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 200));
    EXPECT_TRUE(bench.Items(kMsgTreeItemClick).empty());
    bench.tree.m_bEmptyClicks = true;
    bench.tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 200));
    EXPECT_EQ(bench.Items(kMsgTreeItemClick), (std::vector<LPARAM>{0}));
    // With the mouse off, nothing at all.
    bench.host.received.clear();
    bench.tree.m_bMouseEnabled = false;
    bench.tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, bench.Click(0, first));
    EXPECT_TRUE(bench.Items(kMsgTreeItemClick).empty());
    EXPECT_EQ(bench.tree.GetSelectedItem(), first);  // the right click before selected it
}

TEST(TreeList, IgnoreReselectSendsNothingForTheSelectedItem) {
    TreeBench bench;
    // The last argument of AddItem makes this item the selected one, so the first click below
    // lands on the item that is already selected.
    HTREEITEM device = bench.tree.AddItem(nullptr, L"mouse", 1, nullptr, false, true);
    HTREEITEM other = bench.tree.AddItem(nullptr, L"keyboard", 2, nullptr, false, false);
    bench.tree.m_bIgnoreReselect = true;
    bench.tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, bench.Click(0, device));
    EXPECT_TRUE(bench.Items(kMsgTreeItemClick).empty());
    bench.tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, bench.Click(0, other));
    EXPECT_EQ(bench.Items(kMsgTreeItemClick).size(), 1u);
}

// Sample points sit 3 pixels in from the right edge of the whole row (GetItemRect with false) and
// 2 below its top, away from the text. White at alpha 150 over the black backdrop gives 255 × 150
// / 255 = 150 in each channel, so the test allows ±2 for rounding. An unselected row reads 0.
TEST(TreeListPixels, TheSelectedRowIsFilledWhiteAtAlpha150OverTheBackdrop) {
    TreeBench bench;
    HTREEITEM first = bench.tree.AddItem(nullptr, L"first", 1, nullptr, false, false);
    HTREEITEM second = bench.tree.AddItem(nullptr, L"second", 2, nullptr, false, true);
    Pump();
    RECT selected{}, plain{};
    bench.tree.GetItemRect(second, &selected, false);
    bench.tree.GetItemRect(first, &plain, false);
    uint32_t fill = ScreenPixel(bench.tree.m_hWnd, selected.right - 3, selected.top + 2);
    EXPECT_NEAR(static_cast<int>(fill & 0xFF), 150, 2);
    EXPECT_NEAR(static_cast<int>((fill >> 16) & 0xFF), 150, 2);
    EXPECT_EQ(ScreenPixel(bench.tree.m_hWnd, plain.right - 3, plain.top + 2), 0u);
}

// CTreeCtrlImageEx draws each item's image in a box. A 60 × 60 picture is larger than that box, so
// the picture has to be scaled down to fit.
TEST(TreeListImages, ImagesLargerThanTheBoxAreShrunkIntoIt) {
    TreeBench bench;
    HostWindow host(100, 100, 300, 300, 0xFF000000);
    CTreeCtrlImageEx list;
    ASSERT_TRUE(list.CreateTree(host.m_hWnd, RECT{10, 10, 210, 250}, 402, host.m_imgBackground.get(), nullptr,
                                nullptr));
    SkinImagePtr big = SkinImage::Create(60, 60);
    // 3600 = 60 × 60, so every pixel of the picture gets the same solid value.
    for (int i = 0; i < 3600; ++i) big->Pixels()[i] = 0xFFFF0000;
    HTREEITEM item = list.AddItem(nullptr, L"", 1, big.get(), false, false);
    Pump();
    RECT row{};
    list.GetItemRect(item, &row, false);
    // Depth 0: the box starts 2 pixels in and is 20 wide; the picture fills it, nothing beyond.
    EXPECT_EQ(ScreenPixel(list.m_hWnd, row.left + 12, row.top + 10), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(list.m_hWnd, row.left + 30, row.top + 10), 0u);
}

// The open and closed pictures are two 12 × 12 solid files in a temporary skin folder, passed to
// CreateTree by full path.
TEST(TreeListPixels, OpenGroupsShowTheOpenPictureAndClosedOnesTheClosedPicture) {
    SkinFolderFixture skin;
    skin.Solid(L"open.png", 12, 12, 0xFFFF0000);
    skin.Solid(L"close.png", 12, 12, 0xFF0000FF);
    HostWindow host(100, 100, 300, 300, 0xFF000000);
    CTreeCtrlEx tree;
    ASSERT_TRUE(tree.CreateTree(host.m_hWnd, RECT{10, 10, 210, 250}, 403, host.m_imgBackground.get(),
                                (skin.skins() + L"open.png").c_str(), (skin.skins() + L"close.png").c_str()));
    HTREEITEM group = tree.AddItem(nullptr, L"group", 1, nullptr, true, false);
    tree.AddItem(group, L"child", 2, nullptr, false, false);
    Pump();
    RECT row{};
    tree.GetItemRect(group, &row, false);
    // ScreenPixel reads back colour without the alpha byte, so the closed picture's colour appears
    // here as 0x0000FF. A group starts collapsed, so this sample shows the closed picture.
    EXPECT_EQ(ScreenPixel(tree.m_hWnd, row.left + 6, row.top + 10), 0x0000FFu);
    tree.Expand(group, TVE_EXPAND);
    Pump();
    EXPECT_EQ(ScreenPixel(tree.m_hWnd, row.left + 6, row.top + 10), 0xFF0000u);
}
