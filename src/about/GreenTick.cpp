/*
 * Builds a 16 by 16 pixmap from a character grid, one character per pixel, turning each listed
 * character into an opaque colour and anything else into a fully transparent pixel. A compile-time
 * check rejects the grid unless every row is exactly kGlyphSize characters, so GreenTick's nested
 * loop can index each row and column directly.
 */
#include "GreenTick.h"

#include <QImage>
#include <array>
#include <string_view>

namespace quillmere {

namespace {

constexpr int kGlyphSize = 16;

// One character a pixel: '.' background, '#' black, 'G' bright green, 'd' dark green, 'w' white.
constexpr std::array<std::string_view, kGlyphSize> kTick { {
    "................",
    "............##..",
    "...........#wG#.",
    "..........#wGd#.",
    ".........#wGd#..",
    "..##....#wGd#...",
    ".#wG#..#wGd#....",
    "#wGGd##wGd#.....",
    "#dGGGdwGd#......",
    ".#dGGGGd#.......",
    "..#dGGd#........",
    "...#dd#.........",
    "....##..........",
    "................",
    "................",
    "................",
} };

// Runs only at compile time, so a row that is too short or too long stops the build at the
// static_assert and the indexing in GreenTick stays inside each row.
consteval bool EveryRowFull()
{
    for (const std::string_view row : kTick)
        if (row.size() != kGlyphSize)
            return false;
    return true;
}
static_assert(EveryRowFull());

QRgb PixelColour(char pixel)
{
    switch (pixel) {
    case '#':
        return qRgb(0, 0, 0);
    case 'G':
        return qRgb(0, 255, 0);
    case 'd':
        return qRgb(0, 128, 0);
    case 'w':
        return qRgb(255, 255, 255);
    default:
        // '.' and every unlisted character land here with alpha 0, which stays see-through only
        // because the image below keeps an alpha channel.
        return qRgba(0, 0, 0, 0);
    }
}

} // namespace

QPixmap GreenTick()
{
    // The image's pixels start unset, but the loop below writes every one of the 256 before the
    // pixmap is made.
    QImage image(kGlyphSize, kGlyphSize, QImage::Format_ARGB32);
    for (int y = 0; y < kGlyphSize; ++y)
        for (int x = 0; x < kGlyphSize; ++x)
            image.setPixel(
                x, y, PixelColour(kTick[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    return QPixmap::fromImage(image);
}

} // namespace quillmere
