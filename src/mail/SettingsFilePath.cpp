/*
 * Names the file after the executable with only its last extension dropped ("mail.app.exe" gives
 * "mail.app.INI"), placed in the writable configuration folder.
 */
#include "SettingsFilePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillmere {

QString SettingsFilePath()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    return QDir(folder).filePath(program + QStringLiteral(".INI"));
}

} // namespace quillmere
