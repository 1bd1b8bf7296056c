// Skinned sliders: scale arithmetic, values, the messages to the page and the fill on the screen.
#include <gtest/gtest.h>

#include "controls/ControlsTestSupport.h"
#include "ui/controls/SliderLoaders.h"
#include "ui/controls/SliderScale.h"

using namespace controlstest;

namespace {

// These are ARGB values. The screen checks mask them to the low 24 bits, because pixels read from
// the screen are compared as RGB only.
const uint32_t kTrackGrey = 0xFF404040, kFillGreen = 0xFF00C000, kThumbRed = 0xFFFF0000;

// A horizontal slider of 200 x 20 at (10, 10) of the host: grey track, green fill, 10 x 20 red thumb.
struct SliderBench {
    // Members are built in this order, so the skin folder exists before pictures are written and
    // the host before the slider. The slider is destroyed first.
    SkinFolderFixture skin;
    HostWindow host{100, 100, 300, 100};
    SkinImagePtr track;
    CPngSliderBar slider;

    // bar.png becomes the thumb and bar_ov.png the fill, both written into the fixture's skin
    // folder; the track is made in memory. The layout rect from (10, 10) to (210, 30) gives the
    // 200 x 20 slider, and id 149 comes back as the lParam of every report.
    explicit SliderBench(int minimum = 0, int maximum = 10, bool live = false) {
        skin.Solid(L"bar.png", 10, 20, kThumbRed);
        skin.Solid(L"bar_ov.png", 200, 20, kFillGreen);
        track = SkinImage::Create(200, 20);
        for (int i = 0; i < 200 * 20; ++i) track->Pixels()[i] = kTrackGrey;
        SliderLayout layout;
        layout.rect = RECT{10, 10, 210, 30};
        layout.id = 149;
        layout.minimum = minimum;
        layout.maximum = maximum;
        layout.backdrop = host.m_imgBackground.get();
        layout.live = live;
        // LoadBarSlider returns 1 here; when a picture is missing it returns 0.
        EXPECT_EQ(LoadBarSlider(host.m_hWnd, slider, track.get(), layout), 1);
        Pump();
    }
    CPngSlider& thumb() { return slider.m_thumb; }
    // Values of the kMsgSliderSet (or kMsgSliderChanging) messages the page received.
    std::vector<int> Reported(UINT msg) {
        // Pumps first, so reports already sent have reached the host's list.
        Pump();
        std::vector<int> values;
        for (auto& r : host.Of(msg)) {
            EXPECT_EQ(r.lParam, 149);
            values.push_back(static_cast<int>(r.wParam));
        }
        return values;
    }
};

}  // namespace

TEST(SliderScale, EvenScalePlaces) {
    struct Case {
        int length, thumb, count;
        std::vector<int> places;
    } cases[] = {
        {175, 18, 3, {9, 88, 166}},
        {100, 10, 5, {5, 29, 50, 71, 95}},  // remainder 2: place 1 gets two more, place 2 one more
        {100, 10, 2, {5, 95}},
    };
    for (const Case& c : cases) {
        std::vector<int> places;
        // In each case the first place is half a thumb from the start (9 = 18 / 2, 5 = 10 / 2).
        // The last is half a thumb from the end (166 = 175 - 9, 95 = 100 - 5).
        EXPECT_TRUE(EvenScalePlaces(c.length, c.thumb, c.count, &places));
        EXPECT_EQ(places, c.places) << c.length << "/" << c.count;
    }
    std::vector<int> places;
    // Three calls are refused: one step, 251 steps, and 40 steps on 30 pixels. places stays empty
    // after each refusal.
    EXPECT_FALSE(EvenScalePlaces(100, 10, 1, &places));
    EXPECT_FALSE(EvenScalePlaces(100, 10, 251, &places));
    EXPECT_FALSE(EvenScalePlaces(30, 10, 40, &places));  // more steps than pixels
    EXPECT_TRUE(places.empty());
}

TEST(SliderScale, NearestPositionBreaksTiesTheDocumentedWay) {
    std::vector<int> scale{10, 20, 40};
    // The scale gives positions 0 to 2 the pixels 10, 20 and 40. Pixels outside the range go to
    // the first or last position.
    SliderGeometry withScale{0, 2, 50, &scale};
    SliderGeometry even{0, 4, 100, nullptr};  // places 0, 25, 50, 75, 100
    struct Case {
        const SliderGeometry* g;
        int pixel, position;
    } cases[] = {
        {&withScale, 15, 1},  // halfway between 10 and 20: the later one
        {&withScale, 30, 2},  // halfway between 20 and 40: the later one
        {&withScale, -50, 0},
        {&withScale, 500, 2},
        {&even, 12, 0},
        {&even, 13, 1},
        {&even, 37, 1},  // 37.5 is not a pixel; 37 is nearer to 25
        {&even, 250, 4},
    };
    // even's places are 25 apart, so 12 is nearer 0, while 13 is nearer 25 (25 - 13 = 12 is less
    // than 13).
    for (const Case& c : cases) EXPECT_EQ(NearestPosition(*c.g, c.pixel), c.position) << c.pixel;
    SliderGeometry tie{0, 2, 20, nullptr};  // places 0, 10, 20
    // 5 lies exactly between places 0 and 10. Without a scale the earlier position wins, the
    // opposite of the ties on a scale.
    EXPECT_EQ(NearestPosition(tie, 5), 0);  // halfway without a scale: the earlier one
    // Position 3 of 0 to 4 over 100 pixels is 3 * 25 = 75.
    EXPECT_EQ(PlaceOfPosition(even, 3), 75);
}

TEST(Slider, ValueTableMapsPositionsAndRefusesUnknownValues) {
    SliderBench bench(1, 4);
    const int values[] = {10, 20, 30, 40};
    // SetPos takes a value. With minimum 1, the value 30 is the third table entry, so the position
    // is 3.
    bench.thumb().SetValueTable(4, values);
    bench.thumb().SetPos(30, false);
    EXPECT_EQ(bench.thumb().GetPosition(), 3);
    EXPECT_EQ(bench.thumb().GetValue(), 30);
    bench.thumb().SetPos(25, true);  // not in the table: nothing changes, nothing reported
    EXPECT_EQ(bench.thumb().GetValue(), 30);
    EXPECT_TRUE(bench.Reported(kMsgSliderSet).empty());
    bench.thumb().SetPos(40, true);
    // The report carries the value 40, not its position 4.
    EXPECT_EQ(bench.Reported(kMsgSliderSet), (std::vector<int>{40}));
}

TEST(Slider, ScaleOfTheWrongCountIsWarnedAboutAndStillUsed) {
    SliderBench bench(0, 3);
    testsupport::MessageRecorder recorder;
    const int places[] = {5, 100, 195};
    // Range 0 to 3 has four positions, but only three places are given. The warning shows once and
    // the scale is kept, so position 1 fills to place 100.
    bench.thumb().SetScalePos(3, places);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, L"CPngSlider::SetScalePos  dwScale and Range unmatch!");
    EXPECT_EQ(recorder.messages[0].caption, L"Warning");
    bench.thumb().SetPos(1, false);
    EXPECT_EQ(bench.slider.FillLength(), 100);
    recorder.messages.clear();
    // This even scale is refused, with its own error message.
    EXPECT_FALSE(bench.thumb().MakeEvenScale(20, 10, 40));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, L"CPngSlider::average_scale_on_bar error");
}

TEST(Slider, ClickOnTheTrackSetsTheNearestPositionAndTellsThePageOnce) {
    SliderBench bench(0, 2);
    const int places[] = {20, 60, 100};
    bench.thumb().SetScalePos(3, places);
    // Coordinates are the slider's own, and x 80 lies halfway between places 60 and 100.
    bench.slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(80, 5));  // halfway: the later position
    EXPECT_EQ(bench.thumb().GetPosition(), 2);
    EXPECT_EQ(bench.Reported(kMsgSliderSet), (std::vector<int>{2}));
    // The host's list is cleared, so each part checks only its own reports.
    bench.host.received.clear();
    // With m_bNotifyByThumb set, a click still reports once: here position 0 for x 21, next to
    // place 20.
    bench.slider.m_bNotifyByThumb = true;
    bench.slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(21, 5));
    EXPECT_EQ(bench.Reported(kMsgSliderSet), (std::vector<int>{0}));
    bench.host.received.clear();
    // The disabled slider ignores the click, so position 0 stays and nothing is reported.
    bench.slider.SetDisabled(true);
    bench.slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 5));
    EXPECT_EQ(bench.thumb().GetPosition(), 0);
    EXPECT_TRUE(bench.Reported(kMsgSliderSet).empty());
}

TEST(Slider, DraggingBeyondTheEndKeepsTheThumbOnTheTrackAndReportsTheMaximum) {
    SliderBench bench(0, 10, true);
    CPngSlider& thumb = bench.thumb();
    // The thumb is pressed at its own (5, 5), then moved in steps of 40 pixels up to x 400, far
    // past the 200-pixel track.
    thumb.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    for (int x = 20; x <= 400; x += 40) thumb.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 5));
    RECT rc = thumb.GetRectInParent();
    // The thumb stops with its right edge at 200, the end of the track in the slider's
    // coordinates.
    EXPECT_EQ(rc.right, 200);
    thumb.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(thumb.GetPosition(), 10);
    EXPECT_EQ(bench.Reported(kMsgSliderSet), (std::vector<int>{10}));
    std::vector<int> changing = bench.Reported(kMsgSliderChanging);
    ASSERT_FALSE(changing.empty());
    EXPECT_EQ(changing.back(), 10);
    // With live on, kMsgSliderChanging is sent only when the position changes, so no two reports
    // in a row are equal.
    for (size_t i = 1; i < changing.size(); ++i) EXPECT_NE(changing[i], changing[i - 1]);
}

TEST(Slider, DroppingTheThumbOnItsOwnPositionSnapsBackWithoutReport) {
    SliderBench bench(0, 10);
    bench.thumb().SetPos(5, false);
    RECT before = bench.thumb().GetRectInParent();
    bench.thumb().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // A drag of 3 pixels ends at position 5 again, so the thumb goes back to its place and no
    // kMsgSliderSet is sent.
    bench.thumb().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 5));
    bench.thumb().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, 5));
    EXPECT_EQ(bench.thumb().GetRectInParent().left, before.left);
    EXPECT_TRUE(bench.Reported(kMsgSliderSet).empty());
}

TEST(SliderPixels, TheFillReachesTheThumbCentre) {
    SliderBench bench(0, 10);
    bench.thumb().SetPos(5, false);  // place 100 of 200
    Pump();
    // Position 5 of 0 to 10 on 200 pixels is place 100. The fill stops there, the grey track shows
    // beyond it, and the 10-pixel thumb covers x 100.
    EXPECT_EQ(bench.slider.FillLength(), 100);
    EXPECT_EQ(ScreenPixel(bench.slider.m_hWnd, 50, 10), kFillGreen & 0xFFFFFF);
    EXPECT_EQ(ScreenPixel(bench.slider.m_hWnd, 150, 10), kTrackGrey & 0xFFFFFF);
    EXPECT_EQ(ScreenPixel(bench.slider.m_hWnd, 100, 10), kThumbRed & 0xFFFFFF);
}

TEST(SliderLoaders, MissingPicturesGiveTheirMessagesAndNoSlider) {
    SkinFolderFixture skin;
    HostWindow host(0, 0, 300, 100);
    testsupport::MessageRecorder recorder;
    SliderLayout layout;
    layout.rect = RECT{0, 0, 100, 20};
    CPngSliderBar noTrack, noThumb;
    SkinImagePtr empty;
    // A null track stops LoadBarSlider with "Slider img is null". The DPI loader has a track, but
    // its thumb file mouse\dpi-bar.png in the skins folder does not exist. Both return 0, create
    // no window and show their errors in the order of the calls.
    EXPECT_EQ(LoadBarSlider(host.m_hWnd, noTrack, empty.get(), layout), 0);
    SkinImagePtr track = SkinImage::Create(100, 20);
    EXPECT_EQ(LoadDpiBarSlider(host.m_hWnd, noThumb, track.get(), layout), 0);
    EXPECT_FALSE(noTrack.IsWindow());
    EXPECT_FALSE(noThumb.IsWindow());
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].text, L"Slider img is null");
    EXPECT_EQ(recorder.messages[0].caption, L"Error");
    EXPECT_EQ(recorder.messages[1].text, L"File not exist: " + skin.skins() + L"mouse\\dpi-bar.png");
    EXPECT_EQ(recorder.messages[1].caption, L"Error");
}
