#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// GUI tests run on the offscreen platform unless the caller chose another one, and never read or
// write the user's own settings.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
