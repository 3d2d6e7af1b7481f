#pragma once

#include <QString>
#include <QTemporaryDir>
#include <string>
#include <string_view>

namespace quillmere {

// A temporary folder for the files a harvesting test reads; removed with its contents at the end.
class TempFiles {
public:
    TempFiles();

    // Writes `bytes` to a new file `name` in the folder and returns its full path.
    QString Write(const QString& name, std::string_view bytes);
    std::string WriteNative(const std::string& name, std::string_view bytes);

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString Folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace quillmere
