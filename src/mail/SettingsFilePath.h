#pragma once

#include <QString>

namespace quillmere {

// Where the program keeps its settings file: the executable's name with ".INI" in place of its
// extension ("quillmere.INI"), in the user's configuration folder (QStandardPaths, so tests in
// test mode never touch the user's own).
QString SettingsFilePath();

} // namespace quillmere
