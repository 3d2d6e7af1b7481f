/*
 * Writes test input files into one QTemporaryDir and returns their paths, either as a QString or
 * in the file system's native 8-bit encoding.
 */
#include "TempFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace quillmere {

TempFiles::TempFiles()
{
    // A folder that could not be made fails the test but does not stop it.
    EXPECT_TRUE(m_dir.isValid());
}

QString TempFiles::Write(const QString& name, std::string_view bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    EXPECT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
        static_cast<qint64>(bytes.size()));
    return path;
}

std::string TempFiles::WriteNative(const std::string& name, std::string_view bytes)
{
    return QFile::encodeName(Write(QString::fromStdString(name), bytes)).toStdString();
}

} // namespace quillmere
