#include "Desktop.h"

namespace quillmere {

QString ApplicationErrorText(const QString& message)
{
    // Characters are compared by code: a message ending in "!", ")" or "." itself keeps its end,
    // one ending in a letter, a digit or "/" gets the full stop.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

} // namespace quillmere
