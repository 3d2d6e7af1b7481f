#pragma once

#include "AddressScanner.h"
#include "BlockScanner.h"

#include <QString>
#include <functional>

namespace quillmere {

class TPattern;

// Scans the files a harvesting command was given, one after another, with the command's engine.
// Each file is read block by block and never held whole, and the matches are exactly those that
// ScanText finds in ReadTextFile's text of the file (the block scanner's tests prove it), so a
// file of gigabytes costs one block of memory. Large files are read a few blocks ahead on a helper
// thread. Files are read, never mapped: a mapped file that another program truncates meanwhile
// would end the program with every harvested row.
class ChosenFileScanner {
public:
    // `beforeMatch` runs before each match is handed on: the commands pump messages there.
    ChosenFileScanner(TPattern& engine, std::function<void()> beforeMatch);

    // Hands every match of the file at `path` to `onMatch`, in order. Raises FileOpenError, with
    // the full path, when the file cannot be opened or read.
    void Scan(const QString& path, const MatchHandler& onMatch);

private:
    TPattern& m_engine;
    BlockScanner m_blocks;
    BlockScanner::Listeners m_listeners;
};

} // namespace quillmere
