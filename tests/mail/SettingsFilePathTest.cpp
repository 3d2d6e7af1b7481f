#include "SettingsFilePath.h"

#include "QStringPrinter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// The file is named after the program that runs (here the test) and, in test mode, lies in Qt's
// test folder, never among the user's own settings.
TEST(SettingsFilePath, IsTheProgramsNameWithIniInTheConfigurationFolder)
{
    const QString path = SettingsFilePath();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("mail_commands_test.INI"));
    EXPECT_TRUE(path.contains(QStringLiteral("/.qttest/"))) << path.toStdString();
}

} // namespace
} // namespace quillmere
