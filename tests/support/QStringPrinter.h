#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// GoogleTest prints QString and QStringList values in failure messages as readable UTF-8 through
// these (they sit in QString's namespace so that the library finds them).
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *out << (i == 0 ? "" : ", ");
        PrintTo(texts.at(i), out);
    }
    *out << '}';
}
