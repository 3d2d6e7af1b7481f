#include "ChosenFileScanner.h"

#include "InputFile.h"

#include <QFile>

namespace quillmere {

ChosenFileScanner::ChosenFileScanner(TPattern& engine, std::function<void()> beforeMatch)
    : m_engine(engine)
    , m_blocks(
          BlockScanOptions { ZeroByteRule::EndsText, kScanPieceSize, BlockScanOptions::kNeverMap })
    , m_listeners { std::move(beforeMatch), {} }
{
}

void ChosenFileScanner::Scan(const QString& path, const MatchHandler& onMatch)
{
    InputFile file = InputFile::Open(QFile::encodeName(path).toStdString());
    m_blocks.Scan(file, m_engine, onMatch, m_listeners);
}

} // namespace quillmere
