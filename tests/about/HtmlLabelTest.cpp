/*
 * Tests THtmlLabel's sizing, painting, hover and click handling on a two-line caption whose first
 * line starts with a bold link. The label uses an 8-point underlined font and a transparent
 * background. To judge colours, the label is rendered into an RGB image filled with white, and the
 * pixels that pass the loose Bluish or Reddish tests are counted. Positions come from
 * QtMarkupMetrics built from the label's own font, so TitleArea is measured the way the caption
 * is. Opened links are read back from the ScriptedDesktop's Calls().
 */
#include "CaseName.h"
#include "HtmlControls.h"
#include "ScriptedDesktop.h"

#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// The link covers only the bold title. The description follows it on the first line, and the <br>
// puts the rest on the second line, which gives the two-line height that the size test expects.
const QString kEntry = QStringLiteral(
    "<a href = \"https://www.tarnwick.example.com/ledgerlark.html\"><b>LedgerLark</b></a>"
    " - Household accounts<br>that balance themselves.");

// A loose test: true for any mostly blue pixel (Reddish below: mostly red), whatever shade the
// glyph edges take.
bool Bluish(QColor c)
{
    return c.blue() > 150 && c.red() < 100 && c.green() < 100;
}

bool Reddish(QColor c)
{
    return c.red() > 150 && c.blue() < 100 && c.green() < 100;
}

// An HTML label as the About dialog sets one up, drawn on white.
class HtmlLabelTest : public testing::Test {
protected:
    HtmlLabelTest()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(8);
        font.setUnderline(true); // the dialog's labels are underlined; painting ignores it
        m_label.setFont(font);
        m_label.SetTransparent(true);
        m_label.SetFontColor(clBlack);
        m_label.SetCaption(kEntry);
        // The metrics can only be built after the font is set above, which is why the member is an
        // optional.
        m_metrics.emplace(m_label.font(), &m_label);
    }

    QImage Render()
    {
        QImage image(m_label.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        m_label.render(
            &image, QPoint(), QRegion(), QWidget::DrawChildren); // on white, not the window colour
        return image;
    }

    // Counts the pixels of a rectangle of the image that pass a test.
    template <typename Test> static int Count(const QImage& image, QRect area, Test test)
    {
        // The area is clipped to the image first, so callers may pass rectangles that run past its
        // edge, as the tests do when they use image.width() as a width.
        area &= image.rect();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += test(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    }

    int TitleWidth() const
    {
        MarkupFont bold;
        bold.bold = true;
        return m_metrics->TextWidth(bold, u"LedgerLark");
    }
    int LineHeight() const { return m_metrics->LineHeight(MarkupFont()); }
    // The title's box starts at the label's top-left corner and is one title wide and one line
    // high.
    QRect TitleArea() const { return { 0, 0, TitleWidth(), LineHeight() }; }

    void Move(QPoint to)
    {
        // A bare move with no button held is sent straight to the label, with no enter event
        // before it; the hover tests rely on this alone being enough.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), m_label.mapToGlobal(QPointF(to)),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_label, &move);
    }

    ScriptedDesktop m_desktop;
    THtmlLabel m_label { m_desktop };
    std::optional<QtMarkupMetrics> m_metrics;
};

TEST_F(HtmlLabelTest, AutoSizeFitsTheTwoLines)
{
    // Auto-size gives two lines plus one pixel of height, and more width than the title because
    // the description follows it on the same line.
    EXPECT_EQ(m_label.height(), 2 * LineHeight() + 1);
    EXPECT_GT(m_label.width(), TitleWidth());
}

TEST_F(HtmlLabelTest, TitleIsBlueAndTheRestIsInTheFontColourWithoutUnderline)
{
    const QImage image = Render();
    // The title's box must have more than 20 blue pixels, with none to its right and none on the
    // second line, so only the link takes the link colour and the rest is drawn in clBlack.
    EXPECT_GT(Count(image, TitleArea(), Bluish), 20);
    const QRect rest(TitleWidth() + 1, 0, image.width(), image.height());
    EXPECT_EQ(Count(image, rest, Bluish), 0);
    EXPECT_EQ(Count(image, { 0, LineHeight(), image.width(), LineHeight() }, Bluish), 0);
    // An underline would be a long dark stroke across a row of the description.
    for (int y = 0; y < image.height(); ++y) {
        int stroke = 0;
        int longest = 0;
        for (int x = TitleWidth() + 1; x < image.width(); ++x) {
            stroke = image.pixelColor(x, y).lightness() < 128 ? stroke + 1 : 0;
            longest = std::max(longest, stroke);
        }
        EXPECT_LT(longest, 20) << "row " << y;
    }
}

// Over the title, the cursor becomes a pointing hand and the whole title turns red. Off the link,
// the cursor returns to the arrow and no red remains. A Leave event after returning to the title
// brings the blue back.
TEST_F(HtmlLabelTest, HoveringALinkTurnsItRedAndShowsTheHand)
{
    m_label.show();
    Move({ 3, 4 });
    EXPECT_EQ(m_label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_GT(Count(Render(), TitleArea(), Reddish), 20);
    EXPECT_EQ(Count(Render(), TitleArea(), Bluish), 0);

    Move({ m_label.width() - 2, LineHeight() + 3 }); // off the link, still on the label
    EXPECT_EQ(m_label.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Count(Render(), m_label.rect(), Reddish), 0);

    Move({ 3, 4 });
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&m_label, &leave);
    const QImage left = Render();
    EXPECT_EQ(Count(left, m_label.rect(), Reddish), 0);
    EXPECT_GT(Count(left, TitleArea(), Bluish), 20);
}

// One release: the link target, the mouse button, and whether the desktop is expected to open the
// target.
struct ReleaseCase {
    const char* name;
    QString target;
    Qt::MouseButton button;
    bool opened;
};

class HtmlLabelReleases : public HtmlLabelTest, public testing::WithParamInterface<ReleaseCase> { };

// A release over the link, with no press before it, always reaches OnHyperLinkClick. In this
// table, the https and mixed-case MailTo targets also reach the desktop whichever button is used,
// while the target without a scheme and the file URL are only reported.
TEST_P(HtmlLabelReleases, OpenWebAndMailLinksOnReleaseOfAnyButton)
{
    const ReleaseCase& c = GetParam();
    // The link word starts the caption, so the point (3, 4) lies on it.
    m_label.SetCaption(QStringLiteral("<a href=\"%1\">link</a> text").arg(c.target));
    QStringList heard;
    m_label.OnHyperLinkClick = [&](TCustomHtmlLabel&, const QString& link) { heard << link; };
    if (c.opened)
        m_desktop.ExpectOpenLink();
    QTest::mouseRelease(&m_label, c.button, {}, QPoint(3, 4)); // no press needed
    EXPECT_EQ(static_cast<int>(m_desktop.Calls().size()), c.opened ? 1 : 0);
    if (c.opened) {
        EXPECT_EQ(m_desktop.Calls()[0].text, c.target);
    }
    EXPECT_EQ(heard, QStringList { c.target });
}

INSTANTIATE_TEST_SUITE_P(Table, HtmlLabelReleases,
    testing::Values(
        ReleaseCase { "WebLeft", QStringLiteral("https://a.example/"), Qt::LeftButton, true },
        ReleaseCase { "WebRight", QStringLiteral("https://a.example/"), Qt::RightButton, true },
        ReleaseCase { "MailAnyCase", QStringLiteral("MailTo:x@a.example"), Qt::LeftButton, true },
        ReleaseCase { "NoSchemeNotOpened", QStringLiteral("www.a.example"), Qt::LeftButton, false },
        ReleaseCase {
            "FileNotOpened", QStringLiteral("file:/etc/passwd"), Qt::MiddleButton, false }),
    CaseName());

// Near the right end of the first line the point lies past the caption's text, so neither the
// desktop nor the handler hears anything.
TEST_F(HtmlLabelTest, ReleaseBesideTheLinkOpensNothing)
{
    QStringList heard;
    m_label.OnHyperLinkClick = [&](TCustomHtmlLabel&, const QString& link) { heard << link; };
    QTest::mouseRelease(&m_label, Qt::LeftButton, {}, QPoint(m_label.width() - 2, 4));
    EXPECT_TRUE(m_desktop.Calls().empty());
    EXPECT_TRUE(heard.isEmpty());
}

// Light is set to green and Dark to red so the disabled drawing shows which palette roles it uses:
// the title in Dark, a Light copy one pixel down and right, and no blue anywhere.
TEST_F(HtmlLabelTest, DisabledShowsTheLinkEmbossedNeverBlue)
{
    QPalette colours = m_label.palette();
    colours.setColor(QPalette::Light, Qt::green);
    colours.setColor(QPalette::Dark, Qt::red);
    m_label.setPalette(colours);
    m_label.setEnabled(false);
    const QImage image = Render();
    EXPECT_EQ(Count(image, image.rect(), Bluish), 0);
    EXPECT_GT(Count(image, TitleArea(), Reddish), 20);
    EXPECT_GT(Count(image, TitleArea().translated(1, 1),
                  [](QColor c) { return c.green() > 150 && c.red() < 100 && c.blue() < 100; }),
        5);
}

// Even an empty caption takes one line plus the extra pixel in height, with zero width.
TEST_F(HtmlLabelTest, EmptyCaptionIsOneLinePlusOneHighAndNothingWide)
{
    m_label.SetCaption(QString());
    EXPECT_EQ(m_label.width(), 0);
    EXPECT_EQ(m_label.height(), LineHeight() + 1);
}

// With auto-size off and the label four lines high, centring moves the two-line block down by half
// the spare height, using integer division. With 10-pixel lines this is (40 - 21) / 2 = 9. Both
// the painted title and LinkAt must follow this offset.
TEST_F(HtmlLabelTest, CentredLayoutMovesTheLinesDown)
{
    m_label.SetAutoSize(false);
    m_label.resize(m_label.width(), 4 * LineHeight());
    m_label.SetLayout(TTextLayout::tlCenter);
    const int top = (4 * LineHeight() - (2 * LineHeight() + 1)) / 2;
    const QImage image = Render();
    EXPECT_EQ(Count(image, { 0, 0, image.width(), top }, Bluish), 0);
    EXPECT_GT(Count(image, TitleArea().translated(0, top), Bluish), 20);
    EXPECT_EQ(m_label.LinkAt({ 3, top + 4 }),
        std::optional<QString>(QStringLiteral("https://www.tarnwick.example.com/ledgerlark.html")));
}

} // namespace
} // namespace quillmere
