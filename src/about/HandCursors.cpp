/*
 * Draws five cursors as white shapes with a black outline, building each shape by uniting rounded
 * rectangles, ellipses and a polygon into one painter path. RegisterHandCursors stores them in a
 * process-wide map keyed by cursor number and fills it only while the map is empty, so later calls
 * do nothing. ScreenCursor registers first and falls back to the standard arrow for any number not
 * in the map. Every shape is drawn into a 32 by 32 transparent pixmap with antialiasing off, so
 * each pixel ends up black, white or clear.
 */
#include "HandCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

namespace quillmere {

namespace {

constexpr int kCursorSize = 32;

// Nothing removes the cursors: the registry lives to the very end, past the application object
// that pixmaps must not outlive.
std::map<int, QCursor>& Registry()
{
    static auto* registry = new std::map<int, QCursor>;
    return *registry;
}

QPainterPath Rounded(qreal left, qreal top, qreal width, qreal height, qreal radius = 2)
{
    QPainterPath path;
    path.addRoundedRect(left, top, width, height, radius, radius);
    return path;
}

// A hand with the index finger raised; the fingertip is at (6, 0).
QPainterPath PointingHand()
{
    QPainterPath hand = Rounded(4.5, 0.5, 5, 15);
    // Each knuckle is 3.5 wide at steps of 3, so neighbours overlap by half a pixel (9.5 + 3.5 =
    // 13 past 12.5) and unite into one outline.
    for (const qreal knuckle : { 9.5, 12.5, 15.5 })
        hand = hand.united(Rounded(knuckle, 9.5, 3.5, 7));
    // The palm, 15 wide from 4.5, reaches x 19.5, just past the last knuckle's right edge at 19.
    hand = hand.united(Rounded(4.5, 13.5, 15, 12, 4));
    QPainterPath thumb;
    thumb.addEllipse(0.5, 12.5, 6, 9);
    return hand.united(thumb);
}

// An open hand, fingers up; the first finger's top left is at (4, 2).
QPainterPath OpenHand()
{
    QPainterPath hand;
    // Fingers 4 wide at steps of 4 meet edge to edge (4.5 + 4 = 8.5), so the union gives one
    // outline across the fingers.
    for (const qreal finger : { 4.5, 8.5, 12.5, 16.5 })
        hand = hand.united(Rounded(finger, 2.5, 4, 14));
    hand = hand.united(Rounded(4.5, 12.5, 16, 14, 4));
    QPainterPath thumb;
    thumb.addEllipse(0.5, 14.5, 6, 8);
    return hand.united(thumb);
}

// A closed hand, fingers curled over the palm.
QPainterPath ClosedHand()
{
    QPainterPath hand;
    for (const qreal finger : { 4.5, 8.5, 12.5, 16.5 })
        hand = hand.united(Rounded(finger, 6.5, 4, 7));
    // The curled fingers span y 6.5 to 13.5 and the palm starts at 9.5, so only their top 3 pixels
    // show above the palm.
    return hand.united(Rounded(4.5, 9.5, 16, 14, 4));
}

QPainterPath Arrow()
{
    QPainterPath arrow;
    arrow.moveTo(0.5, 0.5);
    arrow.lineTo(0.5, 11.5);
    arrow.lineTo(3.5, 8.5);
    arrow.lineTo(7.5, 8.5);
    // Closing returns from (7.5, 8.5) to the tip at (0.5, 0.5), which gives the arrow four
    // corners.
    arrow.closeSubpath();
    return arrow;
}

QCursor MakeCursor(const QPainterPath& shape, const QTransform& placement, int hotX, int hotY)
{
    QPixmap image(kCursorSize, kCursorSize);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setTransform(placement);
    // Width 0 is Qt's cosmetic pen, one device pixel wide whatever the transform, so the outline
    // stays one pixel thick even on the hand scaled to 0.6.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    painter.drawPath(shape);
    // Painting has to end before the pixmap is handed to the cursor.
    painter.end();
    return QCursor(image, hotX, hotY);
}

} // namespace

void RegisterHandCursors()
{
    std::map<int, QCursor>& registry = Registry();
    // The map is empty only before the first registration.
    if (!registry.empty())
        return;
    registry[QM_HANDPOINT] = MakeCursor(PointingHand(), QTransform(), 6, 0);
    registry[QM_SMALLHANDPOINT]
        = MakeCursor(PointingHand(), QTransform::fromTranslate(10, 9).scale(0.6, 0.6), 13, 9);
    registry[QM_GRABHAND] = MakeCursor(OpenHand(), QTransform(), 4, 2);
    registry[QM_GRABHANDARROW] = MakeCursor(
        Arrow().united(OpenHand() * QTransform::fromTranslate(9, 5)), QTransform(), 0, 0);
    registry[QM_DRAGHAND] = MakeCursor(ClosedHand(), QTransform(), 0, 0);
}

QCursor ScreenCursor(int number)
{
    RegisterHandCursors();
    const auto found = Registry().find(number);
    return found == Registry().end() ? QCursor(Qt::ArrowCursor) : found->second;
}

} // namespace quillmere
