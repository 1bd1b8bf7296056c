/*
 * Keeps every item as a Node owned by m_nodes and hands out the Node's own address as its
 * HTREEITEM, with the null handle standing for the root. Items are never freed. DeleteItem only
 * marks a subtree dead, so old handles still point at readable nodes while Children, Find and
 * Describe pass them over. Children returns live items in the order they were added. Find,
 * Describe, DeleteItem and ShowsPicture all walk the tree through it, so they share that order and
 * that filter.
 */
#pragma once
// An in-memory tree list for the library tests, with the rules of the skinned tree list that matter here:
// items are appended under their parent, a folder cannot go deeper than the maximum depth.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "macro/MacroLibrary.h"

namespace storetest {

class FakeMacroTree : public IMacroTree {
public:
    // parent is null for a top-level item, and alive turns false once DeleteItem reaches the node,
    // which stays in m_nodes.
    struct Node {
        std::wstring text;
        int kind;
        uint32_t id;
        std::wstring picture;
        Node* parent;
        bool alive = true;
    };

    HTREEITEM Parent(HTREEITEM item) override { return Handle(NodeOf(item)->parent); }
    bool ItemText(HTREEITEM item, std::wstring* text) override {
        if (!item) return false;
        *text = NodeOf(item)->text;
        return true;
    }
    int ItemKind(HTREEITEM item) override { return item ? NodeOf(item)->kind : 0; }
    uint32_t ItemMacroId(HTREEITEM item) override { return item ? NodeOf(item)->id : 0; }
    HTREEITEM AddItem(HTREEITEM parent, const std::wstring& text, int kind, uint32_t macroId,
                      const std::wstring& picture) override {
        // DepthOf counts the parent and each of its ancestors, so a top-level folder has depth 1.
        // With maxDepth 5, a folder under a parent at depth 5 gives 6 > 5 and is refused with
        // nullptr. Macro items have no depth limit.
        if (kind == kFolderItem && DepthOf(NodeOf(parent)) + 1 > maxDepth) return nullptr;
        // The picture path is kept only when something exists at it on disk when the item is
        // added, so ShowsPicture reflects the files as they were at that moment.
        bool hasPicture = GetFileAttributesW(picture.c_str()) != INVALID_FILE_ATTRIBUTES;
        m_nodes.push_back(
            std::make_unique<Node>(Node{text, kind, macroId, hasPicture ? picture : L"", NodeOf(parent)}));
        return Handle(m_nodes.back().get());
    }
    void SetItemText(HTREEITEM item, const std::wstring& text) override { NodeOf(item)->text = text; }
    // Children are marked before their parent, and nothing leaves m_nodes, so handles the caller
    // still holds stay valid.
    void DeleteItem(HTREEITEM item) override {
        for (HTREEITEM child : Children(item))
            DeleteItem(child);
        NodeOf(item)->alive = false;
    }
    std::vector<HTREEITEM> Children(HTREEITEM parent) override {
        std::vector<HTREEITEM> out;
        for (auto& node : m_nodes)
            if (node->alive && node->parent == NodeOf(parent)) out.push_back(Handle(node.get()));
        return out;
    }
    // An item counts as showing a picture when it has one itself or when any live descendant has
    // one, found depth first.
    bool ShowsPicture(HTREEITEM item) override {
        if (!NodeOf(item)->picture.empty()) return true;
        for (HTREEITEM child : Children(item))
            if (ShowsPicture(child)) return true;
        return false;
    }
    HWND Owner() override { return nullptr; }

    // The item at a path of texts separated by "/" (null when there is none).
    HTREEITEM Find(const std::wstring& path) {
        HTREEITEM at = nullptr;
        size_t start = 0;
        // Each pass takes the text up to the next slash. "Games/Reload" looks up "Games" under the
        // root, then "Reload" under it, and stops once no slash is left.
        while (start <= path.size()) {
            size_t slash = path.find(L'/', start);
            std::wstring part = path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
            HTREEITEM next = nullptr;
            for (HTREEITEM child : Children(at))
                if (NodeOf(child)->text == part) next = child;
            if (!next) return nullptr;
            at = next;
            if (slash == std::wstring::npos) break;
            start = slash + 1;
        }
        return at;
    }

    // Every item as "folder/.../text" (folders end in "/"), sorted.
    std::vector<std::wstring> Describe() {
        std::vector<std::wstring> out;
        Describe(nullptr, L"", &out);
        std::sort(out.begin(), out.end());
        return out;
    }

    // The null handle maps to a null Node, which Children and DepthOf treat as the root.
    Node* NodeOf(HTREEITEM item) { return reinterpret_cast<Node*>(item); }
    static HTREEITEM Handle(Node* node) { return reinterpret_cast<HTREEITEM>(node); }

    int maxDepth = 5;

private:
    int DepthOf(Node* node) {
        int depth = 0;
        for (; node; node = node->parent)
            ++depth;
        return depth;
    }
    void Describe(HTREEITEM parent, const std::wstring& prefix, std::vector<std::wstring>* out) {
        for (HTREEITEM child : Children(parent)) {
            Node* node = NodeOf(child);
            // Folders add a slash and pass their name on as the prefix, so a macro inside Games
            // comes out as "Games/Reload".
            std::wstring name = prefix + node->text + (node->kind == kFolderItem ? L"/" : L"");
            out->push_back(name);
            if (node->kind == kFolderItem) Describe(child, name, out);
        }
    }

    std::vector<std::unique_ptr<Node>> m_nodes;
};

} // namespace storetest
