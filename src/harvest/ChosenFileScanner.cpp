/*
 * Scans files chosen by a command with fixed block options, passing each match to the handler. The
 * constructor's callback becomes the first listener.
 */
#include "ChosenFileScanner.h"

#include "InputFile.h"

#include <QFile>

namespace quillmere {

namespace {

BlockScanOptions CommandScanOptions()
{
    BlockScanOptions options;
    // A zero byte ends a file's text, so no bytes after it are scanned.
    options.zeroBytes = ZeroByteRule::EndsText;
    options.smallestMappedFile = BlockScanOptions::kNeverMap;
    options.readAhead = true;
    return options;
}

} // namespace

ChosenFileScanner::ChosenFileScanner(TPattern& engine, std::function<void()> beforeMatch)
    : m_engine(engine)
    , m_blocks(CommandScanOptions())
    , m_listeners { std::move(beforeMatch), {} }
{
}

void ChosenFileScanner::Scan(const QString& path, const MatchHandler& onMatch)
{
    // The path is converted to the file system's 8-bit encoding before opening.
    InputFile file = InputFile::Open(QFile::encodeName(path).toStdString());
    m_blocks.Scan(file, m_engine, onMatch, m_listeners);
}

} // namespace quillmere
