#pragma once

#include <QString>

namespace quillmere {

// The application title: the caption of the error boxes and the name the program runs under.
inline QString ApplicationTitle()
{
    return QStringLiteral("Quillmere");
}

} // namespace quillmere
