/*
 * Checks that QtDesktop::OpenLink passes each non-empty link, even a bare "mailto:", to the
 * handler registered for its scheme and passes an empty text nowhere. The fixture points both
 * schemes at m_catcher for its whole lifetime.
 */
#include "QStringPrinter.h"
#include "QtDesktop.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// Stands in for the desktop's handlers of "mailto:" and "http:" links, so nothing is started.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QStringList links;

public Q_SLOTS:
    // Registered by its name, so it has to stay a slot; it keeps each link's text in arrival
    // order.
    void Open(const QUrl& url) { links << url.toString(); }
};

class QtDesktopLinkTest : public testing::Test {
protected:
    QtDesktopLinkTest()
    {
        for (const QString& scheme : { QStringLiteral("mailto"), QStringLiteral("http") })
            QDesktopServices::setUrlHandler(scheme, &m_catcher, "Open");
    }
    // Unregisters both schemes so that no later test reaches m_catcher after it is destroyed.
    ~QtDesktopLinkTest() override
    {
        for (const QString& scheme : { QStringLiteral("mailto"), QStringLiteral("http") })
            QDesktopServices::unsetUrlHandler(scheme);
    }

    LinkCatcher m_catcher;
    QtDesktop m_desktop;
};

TEST_F(QtDesktopLinkTest, LinksGoToTheDesktopsHandlerAndAnEmptyTextDoesNot)
{
    m_desktop.OpenLink(QString());
    m_desktop.OpenLink(QStringLiteral("mailto:"));
    m_desktop.OpenLink(QStringLiteral("mailto:ann@x.org"));
    m_desktop.OpenLink(QStringLiteral("http://www.tarnwick.example/support/"));
    EXPECT_EQ(m_catcher.links,
        (QStringList { QStringLiteral("mailto:"), QStringLiteral("mailto:ann@x.org"),
            QStringLiteral("http://www.tarnwick.example/support/") }));
}

} // namespace
} // namespace quillmere

#include "QtDesktopLinkTest.moc"
