/*
 * Checks the CPU side of a texture: pixel access, the rectangle of changes waiting for upload, and
 * conversion from a decoded image. Writes grow a single dirty rectangle until ClearDirty empties
 * it, and a new texture starts out dirty as a whole. Row zero is the bottom row, so an image
 * stored from the top down is flipped on the way in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/ImageData.h"
#include "engine/render/Texture2D.h"

using Engine::Color32;
using Engine::ImageData;
using Engine::PixelRect;
using Engine::Texture2D;

TEST(Texture2D, SetAndGetPixelsAndTheDirtyUnion) {
    Texture2D texture(8, 6, Color32(1, 2, 3, 4));
    EXPECT_EQ(texture.dirtyRect(), (PixelRect{0, 0, 8, 6}));  // nothing uploaded yet
    texture.ClearDirty();
    EXPECT_FALSE(texture.isDirty());
    EXPECT_EQ(texture.GetPixel(7, 5), Color32(1, 2, 3, 4));

    texture.SetPixel(2, 1, Color32(9, 9, 9, 9));
    EXPECT_EQ(texture.dirtyRect(), (PixelRect{2, 1, 1, 1}));
    texture.SetPixel(5, 4, Color32(8, 8, 8, 8));
    // The union of the pixels (2, 1) and (5, 4) spans x 2 to 5 and y 1 to 4, so it is 4 x 4 and
    // includes pixels nobody wrote.
    EXPECT_EQ(texture.dirtyRect(), (PixelRect{2, 1, 4, 4}));
    EXPECT_EQ(texture.GetPixel(2, 1), Color32(9, 9, 9, 9));
    EXPECT_EQ(texture.GetPixel(5, 4), Color32(8, 8, 8, 8));

    texture.ClearDirty();
    const std::vector<Color32> block = {Color32(1, 0, 0), Color32(2, 0, 0), Color32(3, 0, 0),
                                        Color32(4, 0, 0), Color32(5, 0, 0), Color32(6, 0, 0)};
    // The block is read row by row, starting with the lowest y: the first three colours fill y = 3
    // and the fourth starts y = 4 at x = 5.
    texture.SetPixels(5, 3, 3, 2, block);
    EXPECT_EQ(texture.dirtyRect(), (PixelRect{5, 3, 3, 2}));
    EXPECT_EQ(texture.GetPixel(5, 3), Color32(1, 0, 0));
    EXPECT_EQ(texture.GetPixel(7, 3), Color32(3, 0, 0));
    EXPECT_EQ(texture.GetPixel(5, 4), Color32(4, 0, 0));
    EXPECT_EQ(texture.GetPixel(4, 3), Color32(1, 2, 3, 4));

    // The rectangle reaches from -5 up to 2, of which 0 to 2 lies inside. Joined with x 5 to 8 and
    // y 3 to 5, that makes (0, 0, 8, 5).
    texture.MarkDirty(PixelRect{-5, -5, 7, 7});
    EXPECT_EQ(texture.dirtyRect(), (PixelRect{0, 0, 8, 5}));
}

TEST(Texture2D, OutOfRangeAccessNamesThePixel) {
    Texture2D texture(4, 4);
    // One pixel just outside each of the four edges.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}}) {
        EXPECT_THROW(texture.GetPixel(x, y), std::out_of_range);
        EXPECT_THROW(texture.SetPixel(x, y, Color32()), std::out_of_range);
    }
    try {
        texture.SetPixel(4, 2, Color32());
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("(4, 2)"), std::string::npos) << e.what();
    }
    // The colour count fits the 2 x 1 block, so the position alone is wrong: it would reach x = 4.
    // The next call fits the texture but supplies 3 colours for 4 pixels.
    EXPECT_THROW(texture.SetPixels(3, 3, 2, 1, std::vector<Color32>(2)), std::out_of_range);
    EXPECT_THROW(texture.SetPixels(0, 0, 2, 2, std::vector<Color32>(3)), std::invalid_argument);
    EXPECT_THROW(Texture2D(-1, 2), std::invalid_argument);
}

TEST(Texture2D, ImagesAreFlippedSoRowZeroIsTheBottom) {
    ImageData image;
    image.width = 2;
    image.height = 3;
    // Top row red, middle green, bottom blue.
    for (Color32 c : {Color32(255, 0, 0), Color32(0, 255, 0), Color32(0, 0, 255)}) {
        for (int x = 0; x < 2; ++x) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    }
    const Texture2D texture = Texture2D::FromImage(image);
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 3);
    EXPECT_EQ(texture.GetPixel(1, 0), Color32(0, 0, 255));
    EXPECT_EQ(texture.GetPixel(0, 1), Color32(0, 255, 0));
    EXPECT_EQ(texture.GetPixel(0, 2), Color32(255, 0, 0));

    // 2 x 3 pixels at 4 bytes need 24 bytes. With 23 the conversion must refuse instead of reading
    // past the end.
    image.rgba.pop_back();
    EXPECT_THROW(Texture2D::FromImage(image), std::invalid_argument);
}
