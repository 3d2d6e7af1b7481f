#include "ReadTextFile.h"

#include "CrLfText.h"
#include "InputFile.h"

#include <QFile>
#include <memory>

namespace quillmere {

std::string ReadTextFile(const QString& path)
{
    constexpr std::size_t kPieceSize = std::size_t { 8 } << 20;
    InputFile file = InputFile::Open(QFile::encodeName(path).toStdString());
    CrLfText text;
    // Line ends grow by at most one byte each; reserve for the common case of few changes.
    text.Reserve(static_cast<std::size_t>(file.SizeHint() + file.SizeHint() / 32 + 2));
    const auto piece = std::make_unique<char[]>(kPieceSize);
    for (;;) {
        const std::size_t count = file.Read(piece.get(), kPieceSize);
        if (count == 0 || !text.Append(std::string_view(piece.get(), count)))
            break;
    }
    return text.Take();
}

} // namespace quillmere
