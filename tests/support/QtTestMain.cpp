#include <QApplication>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window run modally with exec() waits for a user no test has. The guard fails the running test
// and closes the window, so a test that forgot to replace a dialog fails at once instead of
// hanging. A modal box shown with show() and answered in place is fine: it runs no event loop of
// its own.
class ModalWindowGuard final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || window->windowModality() == Qt::NonModal)
            return false;
        QMetaObject::invokeMethod(
            window,
            [window] {
                if (QThread::currentThread()->loopLevel() == 0 || !window->isVisible())
                    return;
                ADD_FAILURE() << "A test ran a modal window nobody answers: "
                              << window->metaObject()->className() << " \""
                              << window->windowTitle().toStdString() << "\"";
                window->close();
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

// GUI tests run on the offscreen platform unless the caller chose another one, never read or
// write the user's own settings, and never wait on a modal window.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    ModalWindowGuard guard;
    app.installEventFilter(&guard);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
