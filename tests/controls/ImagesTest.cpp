// Skin pictures: reading (and refusing) files, and the bitmap helpers.
#include <gtest/gtest.h>

#include "app/Folders.h"
#include "config/GlobalVars.h"
#include "controls/ControlsTestSupport.h"
#include "ui/controls/ImageFileHeader.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/SkinImage.h"
#include "ui/controls/SkinPaths.h"
#include "ui/framework/GdiHolders.h"

using namespace controlstest;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// A PNG signature and an IHDR chunk announcing width x height, then nothing useful.
std::string PngHeaderOnly(uint32_t width, uint32_t height) {
    // The eight signature bytes are given with an explicit length; then comes the IHDR data length
    // 0x0d (13), big-endian, and the chunk type.
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Width then height, each as four bytes with the most significant first, so 640 becomes 00 00
    // 02 80.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
    // These five bytes complete the 13 bytes of IHDR data (4 + 4 + 5). Four zero bytes take the
    // place of the chunk CRC and no image data follows, so only a header reader can get a size
    // from it.
    bytes += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return bytes;
}

}  // namespace

// Every unusable file must load as null in under two seconds. At 20000 x 20000 there would be 400
// million pixels, 1.6 GB at four bytes each, so the announced size has to be refused without
// decoding a whole picture. The other cases are an empty file, 3000 bytes of no format, the first
// half of a valid PNG, a 100000-pixel strip and a zero width.
TEST(SkinImage, UnusableFilesReadAsMissing) {
    TempFolder folder;
    WriteSolidPng(folder.file(L"good.png"), 12, 7, 0xFF102030);
    std::string good = testsupport::ReadFileBytes(folder.file(L"good.png"));
    struct Case {
        const wchar_t* name;
        std::string bytes;
    } cases[] = {
        {L"empty.png", ""},
        {L"garbage.png", std::string(3000, '\x5a')},
        {L"truncated.png", good.substr(0, good.size() / 2)},
        {L"huge.png", PngHeaderOnly(20000, 20000)},
        {L"wide.png", PngHeaderOnly(100000, 1)},
        {L"zero.png", PngHeaderOnly(0, 10)},
    };
    for (const Case& c : cases) {
        WriteFileBytes(folder.file(c.name), c.bytes);
        // GetTickCount is unsigned, so the difference stays right even if the counter wraps during
        // the load.
        DWORD start = GetTickCount();
        EXPECT_EQ(SkinImage::Load(folder.file(c.name)), nullptr) << c.name;
        EXPECT_LT(GetTickCount() - start, 2000u) << c.name;
    }
    // Loading also gives null for a file that does not exist, for an empty path and for a name of
    // over 300 characters.
    EXPECT_EQ(SkinImage::Load(folder.file(L"missing.png")), nullptr);
    EXPECT_EQ(SkinImage::Load(L""), nullptr);
    EXPECT_EQ(SkinImage::Load(folder.path() + std::wstring(300, L'a') + L".png"), nullptr);

    // The valid 12 x 7 picture comes back with its size and the colour written into it. It counts
    // as opaque because every pixel has alpha 0xFF.
    SkinImagePtr image = SkinImage::Load(folder.file(L"good.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 12);
    EXPECT_EQ(image->Height(), 7);
    EXPECT_EQ(image->ArgbAt(3, 3), 0xFF102030u);
    EXPECT_TRUE(image->IsOpaque());
}

TEST(SkinImage, MaskFilesAreReadLikeAnyPicture) {
    TempFolder folder;
    // Alpha x * 100 in the top byte gives 0, 100 and 200 across the row. The rename to .skn shows
    // that Load goes by the content, not the extension.
    WritePng(folder.file(L"pd_mk.png"), 3, 1, [](int x, int) { return static_cast<uint32_t>(x * 100) << 24; });
    ASSERT_TRUE(MoveFileW(folder.file(L"pd_mk.png").c_str(), folder.file(L"pd_mk.skn").c_str()));
    SkinImagePtr mask = SkinImage::Load(folder.file(L"pd_mk.skn"));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(MaskBytes(*mask), (std::vector<uint8_t>{0, 100, 200}));
}

TEST(SkinImage, FileIsNotKeptOpenAfterLoading) {
    TempFolder folder;
    WriteSolidPng(folder.file(L"a.png"), 4, 4, 0xFFFFFFFF);
    SkinImagePtr image = SkinImage::Load(folder.file(L"a.png"));
    ASSERT_NE(image, nullptr);
    // DeleteFileW fails while another handle holds the file without delete sharing, so success
    // here means Load has closed it.
    EXPECT_TRUE(DeleteFileW(folder.file(L"a.png").c_str()));  // a skin can be replaced while the program runs
}

// The BMP is the 14-byte file header (BM and 12 zeros), then an info header announcing 40 bytes,
// width 32 and a little-endian height of 0xfffffff0, which is -16: a top-down picture 16 high. The
// GIF keeps width 16, then height 8, little-endian after GIF89a. The JPEG skips a four-byte APP0
// segment to reach the SOF0 marker ffc0, which holds precision 8, then height 0x0100 = 256 before
// width 0x0200 = 512. The short PNG stops after 20 bytes, inside the width.
TEST(ImageFileHeader, SizesFromTheCommonFormats) {
    struct Case {
        const char* what;
        std::string bytes;
        HeaderSize result;
        int64_t width, height;
    } cases[] = {
        {"png", PngHeaderOnly(640, 480), HeaderSize::Known, 640, 480},
        {"bmp top-down", std::string("BM") + std::string(12, '\0') + std::string("\x28\0\0\0\x20\0\0\0\xf0\xff\xff\xff", 12) +
                             std::string(16, '\0'),
         HeaderSize::Known, 32, 16},
        {"gif", std::string("GIF89a\x10\x00\x08\x00", 10), HeaderSize::Known, 16, 8},
        {"jpeg", std::string("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x0b\x08\x01\x00\x02\x00", 17),
         HeaderSize::Known, 512, 256},
        {"short png", PngHeaderOnly(1, 1).substr(0, 20), HeaderSize::Unknown, 0, 0},
        {"text", "hello world, not a picture", HeaderSize::Unknown, 0, 0},
    };
    for (const Case& c : cases) {
        int64_t w = 0, h = 0;
        // The bytes are passed with their count, so embedded zero bytes are read like any other.
        auto data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(ImageSizeFromHeader(data, c.bytes.size(), &w, &h), c.result) << c.what;
        // Width and height are compared only for Known results; for Unknown the outputs carry no
        // promise.
        if (c.result == HeaderSize::Known) {
            EXPECT_EQ(w, c.width) << c.what;
            EXPECT_EQ(h, c.height) << c.what;
        }
    }
}

TEST(ImageHelpers, CropCopiesOnlyRectanglesInsideTheImage) {
    SkinImagePtr image = SkinImage::Create(10, 10);
    ASSERT_NE(image, nullptr);
    // Pixels are row-major, so index 2 * 10 + 3 is x 3, y 2. The crop at (3, 2) must return that
    // pixel as its own (0, 0).
    image->Pixels()[2 * 10 + 3] = 0xFF00FF00;
    SkinImagePtr piece = CropImage(image.get(), 3, 2, 4, 4);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->ArgbAt(0, 0), 0xFF00FF00u);
    // Each of these is refused with null: 8 + 4 passes the 10-pixel edge, then a negative x, a
    // zero width and a null source.
    EXPECT_EQ(CropImage(image.get(), 8, 8, 4, 4), nullptr);
    EXPECT_EQ(CropImage(image.get(), -1, 0, 2, 2), nullptr);
    EXPECT_EQ(CropImage(image.get(), 0, 0, 0, 5), nullptr);
    EXPECT_EQ(CropImage(nullptr, 0, 0, 1, 1), nullptr);
}

TEST(SkinImage, CopiesAndPiecesShareThePixelsUntilOneIsWrittenTo) {
    // The pattern holds x in bits 8 to 15 and y in the low byte, so each pixel tells where it came
    // from; pattern(7, 5) is 0xFF000705.
    auto pattern = [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x << 8 | y); };
    SkinImagePtr drawn = SkinImage::Create(20, 20);
    ASSERT_NE(drawn, nullptr);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) drawn->Pixels()[y * 20 + x] = pattern(x, y);
    // Write access was handed out, so a copy takes pixels of its own; nobody has written to those yet.
    const size_t beforeCopy = SkinImage::LiveBytes();
    SkinImagePtr picture = drawn->Clone();
    ASSERT_NE(picture, nullptr);
    // A 20 x 20 picture at four bytes a pixel adds 1600 bytes.
    EXPECT_EQ(SkinImage::LiveBytes(), beforeCopy + 20 * 20 * 4);

    const size_t shared = SkinImage::LiveBytes();
    // picture has not handed out write access, so this crop and this clone share its pixels and
    // LiveBytes does not move.
    SkinImagePtr piece = picture->Crop(3, 2, 5, 4);
    SkinImagePtr copy = picture->Clone();
    ASSERT_TRUE(piece && copy);
    EXPECT_EQ(SkinImage::LiveBytes(), shared);
    EXPECT_EQ(piece->ArgbAt(0, 0), pattern(3, 2));
    // The piece is 5 x 4 from (3, 2), so its (4, 3) is the picture's (7, 5). Its x 5 is past its
    // width and reads 0.
    EXPECT_EQ(piece->ArgbAt(4, 3), pattern(7, 5));
    EXPECT_EQ(piece->ArgbAt(5, 0), 0u); // outside the piece, though inside the picture
    // Read row after row, a piece's pixels are its own rectangle.
    const SkinImage& reading = *piece;
    // Row 1, column 2 of the five-wide piece is the picture's (5, 3). So the const Pixels() gives
    // the piece's own rows, not a view into the picture's 20-wide rows.
    EXPECT_EQ(reading.Pixels()[1 * 5 + 2], pattern(5, 3));
    // Drawn, a piece shows its own rectangle.
    SkinImagePtr target = SkinImage::Create(5, 4);
    ASSERT_NE(target, nullptr);
    {
        // The target's bitmap is selected into a memory DC within this block only. GdiFlush sends
        // any batched GDI drawing before the target is read.
        ScopedMemoryDc dc;
        ScopedSelection select(dc.get(), target->Handle());
        SkinImagePtr fresh = picture->Crop(3, 2, 5, 4);
        fresh->Draw(dc.get(), 0, 0);
        GdiFlush();
    }
    // The target's (2, 1) is the piece's (2, 1), which is the picture's (5, 3).
    EXPECT_EQ(target->ArgbAt(2, 1), pattern(5, 3));

    // Writing to one leaves the others as they were.
    piece->Pixels()[0] = 0xFF0000FF;
    EXPECT_EQ(piece->ArgbAt(0, 0), 0xFF0000FFu);
    EXPECT_EQ(picture->ArgbAt(3, 2), pattern(3, 2));
    picture->Pixels()[0] = 0xFF00FF00;
    EXPECT_EQ(picture->ArgbAt(0, 0), 0xFF00FF00u);
    EXPECT_EQ(copy->ArgbAt(0, 0), pattern(0, 0));
    // Once written to, a picture's pieces are copies: later writes to it cannot reach them.
    SkinImagePtr later = picture->Crop(0, 0, 2, 2);
    ASSERT_NE(later, nullptr);
    picture->Pixels()[0] = 0xFFFF0000;
    EXPECT_EQ(later->ArgbAt(0, 0), 0xFF00FF00u);
}

TEST(ImageHelpers, ComposeDrawsTheOverlayOverTheBackgroundPiece) {
    SkinImagePtr background = SkinImage::Create(20, 20);
    SkinImagePtr overlay = SkinImage::Create(4, 4);
    ASSERT_TRUE(background && overlay);
    for (int i = 0; i < 400; ++i) background->Pixels()[i] = 0xFFFF0000;  // red
    for (int i = 0; i < 16; ++i) overlay->Pixels()[i] = 0x80000080;      // blue at alpha 128 (premultiplied)
    overlay->Pixels()[0] = 0;                                            // one clear pixel
    // The result is 6 x 6. With an all-red background, every result pixel that the overlay does
    // not cover is 0xFFFF0000, wherever the background piece is taken from.
    SkinImagePtr composed = ComposeOnBackground(background.get(), overlay.get(), RECT{0, 0, 4, 4}, POINT{5, 5}, 6, 6);
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(composed->Width(), 6);
    EXPECT_EQ(composed->ArgbAt(0, 0), 0xFFFF0000u);  // the background shows through the clear pixel
    // Premultiplied blue over opaque red: blue 0x80 + 0 = 128, red 255 * (255 - 128) / 255 = 127,
    // and alpha stays 0xFF. The margin of 2 allows for rounding.
    uint32_t mixed = composed->ArgbAt(1, 1);
    EXPECT_EQ(mixed >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xFF), 127, 2);
    EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 128, 2);
    // The overlay lands at the top left, since its clear pixel 0 is the result's (0, 0); (5, 5)
    // lies outside its 4 x 4.
    EXPECT_EQ(composed->ArgbAt(5, 5), 0xFFFF0000u);
    // An overlay larger than the result is refused when a background is given, drawn cut without one.
    EXPECT_EQ(ComposeOnBackground(background.get(), overlay.get(), RECT{0, 0, 4, 4}, POINT{0, 0}, 3, 3), nullptr);
    EXPECT_NE(ComposeOnBackground(nullptr, overlay.get(), RECT{0, 0, 4, 4}, POINT{0, 0}, 3, 3), nullptr);
}

TEST(ImageHelpers, TintedPieceIsTheBackgroundUnderTheColour) {
    SkinImagePtr background = SkinImage::Create(8, 8);
    for (int i = 0; i < 64; ++i) background->Pixels()[i] = 0xFF00FF00;  // green
    COLORREF red = RGB(255, 0, 0);
    // A 128 tint of red over green gives red 255 * 128 / 255 = 128 and green 255 * (255 - 128) /
    // 255 = 127. The piece is the rectangle from (2, 2) to (6, 5), which is 4 x 3.
    SkinImagePtr piece = MakeTintedPiece(background.get(), &red, 128, RECT{2, 2, 6, 5});
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Width(), 4);
    EXPECT_EQ(piece->Height(), 3);
    uint32_t p = piece->ArgbAt(0, 0);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 127, 2);
    // Without a colour, the piece is the background unchanged.
    SkinImagePtr plain = MakeTintedPiece(background.get(), nullptr, 128, RECT{0, 0, 2, 2});
    EXPECT_EQ(plain->ArgbAt(1, 1), 0xFF00FF00u);
}

TEST(ImageHelpers, RegionLeavesOutTheKeyColourWithinTheTolerance) {
    // Columns: 0 exactly the key, 1 the key + 10 in each component, 2 the key + 11, 3 other.
    const uint32_t key = 0x404040;
    SkinImagePtr image = SkinImage::Create(4, 3);
    const uint32_t columns[4] = {0xFF404040, 0xFF4A4A4A, 0xFF4B4B4B, 0xFF00FF00};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) image->Pixels()[y * 4 + x] = columns[x];
    // The tolerance 0x0A0A0A allows 10 per component: 0x4A - 0x40 = 10 is left out, while 0x4B -
    // 0x40 = 11 stays in the window. The pixels carry alpha 0xFF while the key is given without
    // one.
    ScopedRegion region(WindowShapeFromImage(*image, key, 0x0A0A0A));
    ASSERT_TRUE(region);
    for (int y = 0; y < 3; ++y) {
        EXPECT_FALSE(PtInRegion(region.get(), 0, y));
        EXPECT_FALSE(PtInRegion(region.get(), 1, y));
        EXPECT_TRUE(PtInRegion(region.get(), 2, y));
        EXPECT_TRUE(PtInRegion(region.get(), 3, y));
    }
    // With tolerance 0 only the exact key is left out, so column 1 is back in the region.
    ScopedRegion exact(WindowShapeFromImage(*image, key, 0));
    EXPECT_TRUE(PtInRegion(exact.get(), 1, 1));
    // A picture made only of the key colour leaves no window.
    SkinImagePtr all = SkinImage::Create(5, 5);
    for (int i = 0; i < 25; ++i) all->Pixels()[i] = 0xFF404040;
    // When no pixel is left, the result is a null region rather than an empty one.
    EXPECT_EQ(WindowShapeFromImage(*all, key, 0), nullptr);
}

TEST(ImageHelpers, RegionOfAPictureWithManyRunsIsBuiltInParts) {
    // A checkerboard of 200 x 100 has 10,000 runs: several ExtCreateRegion parts joined together.
    SkinImagePtr image = SkinImage::Create(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) image->Pixels()[y * 200 + x] = ((x + y) % 2) ? 0xFF000000 : 0xFFFFFFFF;
    ScopedRegion region(WindowShapeFromImage(*image, 0xFFFFFF, 0));
    ASSERT_TRUE(region);
    EXPECT_TRUE(PtInRegion(region.get(), 1, 0));
    EXPECT_FALSE(PtInRegion(region.get(), 0, 0));
    // (198, 99) is black (297 is odd) and (199, 99) is white, so the runs of the final part were
    // joined in.
    EXPECT_TRUE(PtInRegion(region.get(), 198, 99));
    EXPECT_FALSE(PtInRegion(region.get(), 199, 99));
}

TEST(ImageHelpers, MaskBytesAreTheAlphaRowAfterRow) {
    SkinImagePtr mask = SkinImage::Create(3, 2);
    const uint32_t alphas[6] = {0, 10, 20, 30, 40, 255};
    // Each alpha goes into the top byte. MaskBytes must return them in the same row-major order, 3
    // per row.
    for (int i = 0; i < 6; ++i) mask->Pixels()[i] = alphas[i] << 24;
    std::vector<uint8_t> bytes = MaskBytes(*mask);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 10, 20, 30, 40, 255}));
}

TEST(SkinPaths, TooLongFoldersAreRefused) {
    SkinFolderFixture skin;
    EXPECT_EQ(GetSkinFolder(), skin.skins());
    // A 300-character name cannot be joined to the skin folder; the result is an empty path.
    EXPECT_EQ(JoinSkinPath(skin.skins(), std::wstring(300, L'x').c_str()), L"");
    EXPECT_EQ(JoinSkinPath(L"", L"a.png"), L"");  // a refused folder never becomes the current directory
    // A program folder near the limit with a selected skin: the folder does not fit and is refused.
    std::wstring longProgram = skin.program() + std::wstring(250 - skin.program().size(), L'p') + L"\\";
    // ProgramDir is saved so it can be put back at the end. EXPECT failures do not stop the test,
    // so the restore still runs.
    std::wstring oldProgram = ProgramDir;
    SetProgramDir(longProgram);
    gVar.nSkinCount = 1;
    gVar.nSkinIndex = 0;
    wcscpy(gVar.Skins[0].folder, L"a-long-skin-folder");
    EXPECT_EQ(GetSkinFolder(), L"");
    // With the folder refused, LoadSkinImage finds no picture.
    EXPECT_EQ(LoadSkinImage(L"main_nr.png"), nullptr);
    SetProgramDir(oldProgram);
}
