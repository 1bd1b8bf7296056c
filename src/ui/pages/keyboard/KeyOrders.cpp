/*
 * Builds the orders in which the keyboard preview walks the keys. For the standard layout, the
 * fixed virtual-key tables are turned into indices on the current picture by ByCode. Otherwise the
 * keys are grouped by where they sit on the picture: rows by nearly equal tops, columns by
 * equal-width bands of their centres. MarqueeSequence chooses rows or columns, reverses every
 * second group for the snake, drops repeated keys and stops adding keys at kMaxMarqueeKeys.
 */
#include "ui/pages/keyboard/KeyOrders.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSameRowPixels = 6; // keys whose tops differ by no more stand in one row
// The number of bands ColumnsByPlace uses for the marquee; it equals the 20 code columns of
// StandardKeyColumns.
constexpr int kColumns = 20;

// Groups of key codes as indices into `keys`; codes not on the picture are left out, and so are groups
// that end up empty.
std::vector<std::vector<int>> ByCode(const std::vector<std::vector<int>>& groups,
                                     const std::vector<KbPreviewKey>& keys) {
    // Each group's order is kept. For example, with {27, 112, 999} and no key of code 999, the
    // group becomes the indices of 27 and 112.
    std::vector<std::vector<int>> found;
    for (const std::vector<int>& group : groups) {
        std::vector<int> indices;
        // Each code takes only the first key that carries it, so a code with several keys
        // contributes one index.
        for (int code : group)
            for (size_t i = 0; i < keys.size(); ++i)
                if (keys[i].code == code) {
                    indices.push_back(static_cast<int>(i));
                    break;
                }
        if (!indices.empty()) found.push_back(std::move(indices));
    }
    return found;
}

} // namespace

const std::vector<std::vector<int>>& StandardKeyRows() {
    static const std::vector<std::vector<int>> rows = {
        {27, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 44, 145, 19},
        {192, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189, 187, 8, 45, 36, 33, 144, 111, 106, 109},
        {9, 81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 219, 221, 220, 46, 35, 34, 103, 104, 105, 107},
        {20, 65, 83, 68, 70, 71, 72, 74, 75, 76, 186, 222, 13, 100, 101, 102},
        {160, 90, 88, 67, 86, 66, 78, 77, 188, 190, 191, 161, 38, 97, 98, 99, 253},
        {162, 91, 164, 32, 165, 93, 250, 163, 37, 40, 39, 96, 110},
    };
    return rows;
}

const std::vector<std::vector<int>>& StandardKeyColumns() {
    static const std::vector<std::vector<int>> columns = {
        {27, 192, 9, 20, 160, 162, 91, 226},
        {49, 81, 65, 90, 164},
        {112, 50, 87, 83, 88},
        {113, 51, 69, 68, 67},
        {114, 52, 82, 70, 86, 32},
        {115, 53, 84, 71, 66},
        {54, 89, 72, 78},
        {116, 55, 85, 74, 77},
        {117, 56, 73, 75, 188},
        {118, 57, 79, 76, 190, 165},
        {119, 48, 80, 186, 191, 250},
        {120, 121, 187, 189, 219, 221, 222, 193},
        {122, 123, 8, 220, 13, 161, 93, 163},
        {44, 45, 46, 37},
        {145, 36, 35, 38, 40},
        {19, 33, 34, 39},
        {144, 103, 100, 97, 96},
        {111, 104, 101, 98},
        {106, 105, 102, 99, 110},
        {109, 107, 253, 194},
    };
    return columns;
}

std::vector<std::vector<int>> RowsByPlace(const std::vector<KbPreviewKey>& keys) {
    std::vector<int> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = static_cast<int>(i);
    // The sort is stable, so keys with equal tops keep their index order until the row is sorted
    // left to right.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a].rect.top < keys[b].rect.top; });
    std::vector<std::vector<int>> rows;
    for (int key : order) {
        // Each key is measured against the row's first (topmost) key, not the previous one, so a
        // row cannot creep downwards. With tops 10, 14 and 17, 14 joins the row (4 ≤ 6) and 17
        // starts a new one (7 > 6).
        if (rows.empty() || keys[key].rect.top - keys[rows.back().front()].rect.top > kSameRowPixels)
            rows.emplace_back();
        rows.back().push_back(key);
    }
    for (std::vector<int>& row : rows)
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return keys[a].rect.left < keys[b].rect.left; });
    return rows;
}

std::vector<std::vector<int>> ColumnsByPlace(const std::vector<KbPreviewKey>& keys, int columns) {
    // This keeps the band count at least 1, so the clamp below has a valid upper bound.
    columns = std::max(columns, 1);
    // Starting at 1 keeps the division below valid when there are no keys or every right edge is
    // at zero or less.
    int right = 1;
    for (const KbPreviewKey& key : keys)
        right = std::max<int>(right, key.rect.right);
    std::vector<std::vector<int>> bands(static_cast<size_t>(columns));
    for (size_t i = 0; i < keys.size(); ++i) {
        const int centre = (keys[i].rect.left + keys[i].rect.right) / 2;
        // With right 1000 and 20 columns, a centre of 525 falls in band 525·20/1000 = 10. A centre
        // equal to right would give band 20, which the clamp brings down to 19.
        bands[std::clamp(centre * columns / right, 0, columns - 1)].push_back(static_cast<int>(i));
    }
    std::vector<std::vector<int>> found;
    for (std::vector<int>& band : bands) {
        // Empty bands are dropped, so the result can have fewer groups than `columns`.
        if (band.empty()) continue;
        std::stable_sort(band.begin(), band.end(), [&](int a, int b) { return keys[a].rect.top < keys[b].rect.top; });
        found.push_back(std::move(band));
    }
    return found;
}

std::vector<int> MarqueeSequence(int marqueeType, int layout, const std::vector<KbPreviewKey>& keys) {
    const bool columns = marqueeType == kMarqueeColumns;
    std::vector<std::vector<int>> groups;
    // The code tables are used only for the standard layout. If none of their keys is on the
    // picture, the result is empty and the geometric walk below takes over.
    if (layout == kStandardLayout) groups = ByCode(columns ? StandardKeyColumns() : StandardKeyRows(), keys);
    // A picture without the standard keys is walked by its places all the same.
    if (groups.empty()) groups = columns ? ColumnsByPlace(keys, kColumns) : RowsByPlace(keys);
    std::vector<int> sequence;
    std::vector<bool> taken(keys.size(), false);
    for (size_t g = 0; g < groups.size(); ++g) {
        std::vector<int>& group = groups[g];
        // Reversing in place is possible because `groups` is this function's own copy, not the
        // static tables.
        if (marqueeType == kMarqueeSnake && g % 2 == 1) std::reverse(group.begin(), group.end());
        for (int key : group) {
            // A key reached from two groups is walked only the first time. Once the cap is
            // reached, the remaining keys are skipped.
            if (taken[key] || static_cast<int>(sequence.size()) >= kMaxMarqueeKeys) continue;
            taken[key] = true;
            sequence.push_back(key);
        }
    }
    return sequence;
}
