#include "ui/controls/SliderScale.h"

#include <algorithm>
#include <cstdlib>

bool EvenScalePlaces(int length, int thumb, int count, std::vector<int>* places) {
    places->clear();
    if (count < 2 || count > 250) return false;
    int span = length - thumb;
    int step = span / (count - 1);
    int remainder = span % (count - 1);
    places->resize(static_cast<size_t>(count));
    (*places)[0] = thumb / 2;
    for (int i = 1; i < count - 1; ++i) (*places)[static_cast<size_t>(i)] = (*places)[static_cast<size_t>(i) - 1] + step;
    // The remainder: every unit adds one pixel to the inner places from the first on, unit k reaching one
    // place less than unit k - 1 (place 1 gets one per unit, place 2 one per unit but the first, ...).
    for (int i = 1; i < count - 1; ++i) (*places)[static_cast<size_t>(i)] += std::max(0, remainder - i + 1);
    (*places)[static_cast<size_t>(count) - 1] = length - thumb / 2;
    for (int i = 1; i < count; ++i) {
        if ((*places)[static_cast<size_t>(i)] <= (*places)[static_cast<size_t>(i) - 1]) {
            places->clear();
            return false;
        }
    }
    return true;
}

int PlaceOfPosition(const SliderGeometry& g, int position) {
    const int index = position - g.minimum;
    if (g.scale && !g.scale->empty()) {
        int last = static_cast<int>(g.scale->size()) - 1;
        return (*g.scale)[static_cast<size_t>(std::clamp(index, 0, last))];
    }
    int range = g.maximum - g.minimum;
    if (range <= 0) return 0;
    return (g.length / range) * index;
}

int NearestPosition(const SliderGeometry& g, int pixel) {
    int best = g.minimum;
    if (g.scale && !g.scale->empty()) {
        int bestDistance = -1;
        int count = static_cast<int>(g.scale->size());
        for (int i = 0; i < count; ++i) {
            int distance = std::abs((*g.scale)[static_cast<size_t>(i)] - pixel);
            if (bestDistance < 0 || distance <= bestDistance) {  // the later one wins a tie
                bestDistance = distance;
                best = g.minimum + i;
            }
        }
    } else {
        int bestDistance = -1;
        for (int position = g.minimum; position <= g.maximum; ++position) {
            int distance = std::abs(PlaceOfPosition(g, position) - pixel);
            if (bestDistance < 0 || distance < bestDistance) {  // the earlier one wins a tie
                bestDistance = distance;
                best = position;
            }
        }
    }
    return std::clamp(best, g.minimum, std::max(g.minimum, g.maximum));
}
