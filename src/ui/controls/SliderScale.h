#pragma once
// The arithmetic of the skinned sliders: where a position lies along the track and which position a pixel
// is nearest to, with or without an explicit scale (one pixel place per position). Pure functions.

#include <vector>

// The scale the pages use: count places spread over `length` pixels, the first at thumb / 2, the last at
// length - thumb / 2, the inner ones (length - thumb) / (count - 1) apart, with the remainder of that division
// spread over the first inner places. False (and no places) when count is below 2 or above 250 or the places
// would not rise strictly from one to the next.
bool EvenScalePlaces(int length, int thumb, int count, std::vector<int>* places);

struct SliderGeometry {
    int minimum = 0;
    int maximum = 0;
    int length = 0;             // the track's length in pixels
    const std::vector<int>* scale = nullptr;  // places per position from the minimum; null or empty: even
};

// The pixel place of a position.
int PlaceOfPosition(const SliderGeometry& g, int position);
// The position nearest to a pixel, clamped to the range. With a scale an equal distance picks the later
// position, without one the earlier.
int NearestPosition(const SliderGeometry& g, int pixel);
