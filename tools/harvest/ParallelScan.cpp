#include "ParallelScan.h"

#include "AddressScanner.h"
#include "AddressSet.h"
#include "InputFile.h"
#include "PatternEngine.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace quillmere {

namespace {

// One piece of work: a run of whole files (small files go together, so that handing work over
// costs little next to scanning it), or the part of a large file between the first cuts at or
// after two nominal offsets.
struct Part {
    std::size_t file; // index into the file list of the first file
    std::size_t files; // whole files: how many; a part of a file: 1
    bool whole;
    std::uint64_t from;
    std::uint64_t to;
    bool lastOfFile;
};

// What one file, or the part of one, gave.
struct FileOutcome {
    std::size_t addressesEnd = 0; // its addresses end here in the part's set
    std::string problem; // the FileOpenError text, after the addresses found before it
    std::uint64_t bytes = 0;
    bool endedAtZeroByte = false; // the text of the file ends here
};

struct PartResult {
    AddressSet addresses; // distinct within the part, in the order of first occurrence
    std::vector<FileOutcome> files;
    std::exception_ptr error; // anything else, raised on the caller's thread after `files`
};

// Thrown inside a worker's scan when the caller has given up (its output failed), so that a
// worker does not read on through a large file or an endless pipe for nothing.
struct Abandoned { };

std::vector<Part> PlanParts(
    const std::vector<std::string>& files, std::uint64_t largestPart, unsigned threads)
{
    // Parts of a few megabytes cost nothing to plan and keep every thread busy to the file's end.
    const std::uint64_t smallestPart
        = std::min<std::uint64_t>(std::uint64_t { 1 } << 20, largestPart);
    constexpr std::size_t kMostFilesTogether = 64;
    std::vector<Part> parts;
    std::uint64_t groupBytes = 0;
    const auto addWhole = [&](std::size_t f, std::uint64_t size, bool alone) {
        Part* last = parts.empty() ? nullptr : &parts.back();
        const bool joins = !alone && last && last->whole && last->files < kMostFilesTogether
            && groupBytes + size <= smallestPart && files[last->file] != "-";
        if (joins) {
            ++last->files;
            groupBytes += size;
        } else {
            parts.push_back({ f, 1, true, 0, 0, true });
            groupBytes = size;
        }
    };
    for (std::size_t f = 0; f < files.size(); ++f) {
        struct stat info { };
        const bool standardInput = files[f] == "-";
        const bool regular
            = !standardInput && ::stat(files[f].c_str(), &info) == 0 && S_ISREG(info.st_mode);
        const auto size = regular ? static_cast<std::uint64_t>(info.st_size) : 0;
        if (size <= smallestPart) {
            // Standard input goes alone: its parts read it one after the other.
            addWhole(f, size, standardInput);
            continue;
        }
        const std::uint64_t partSize = std::clamp<std::uint64_t>(
            size / (4 * std::uint64_t { threads }), smallestPart, largestPart);
        for (std::uint64_t from = 0; from < size; from += partSize) {
            const std::uint64_t to = std::min(from + partSize, size);
            parts.push_back({ f, 1, false, from, to, to == size });
        }
    }
    return parts;
}

// Just after the first byte at or after `offset` (and before `limit`) that no address contains:
// the parts on either side of it are scanned apart. Nothing when there is none.
std::optional<std::uint64_t> CutAtOrAfter(
    const std::string& path, std::uint64_t offset, std::uint64_t limit)
{
    InputFile file = InputFile::OpenRange(path, offset, limit);
    constexpr std::size_t kLookSize = std::size_t { 64 } << 10;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kLookSize);
    std::uint64_t position = offset;
    for (;;) {
        const std::size_t count = file.Read(buffer.get(), kLookSize);
        if (count == 0)
            return std::nullopt;
        if (const std::size_t cut = FirstAddressSafeCut(std::string_view(buffer.get(), count));
            cut > 0)
            return position + cut;
        position += count;
    }
}

class ParallelScanner {
public:
    ParallelScanner(const std::vector<std::string>& files, const ParallelScanOptions& options)
        : m_files(files)
        , m_options(options)
        , m_parts(PlanParts(files, std::max<std::uint64_t>(options.partSize, 1), options.threads))
        , m_window(std::max<std::size_t>(4 * std::size_t { options.threads }, 2))
        , m_results(m_window)
    {
        const unsigned threads
            = static_cast<unsigned>(std::min<std::size_t>(options.threads, m_parts.size()));
        for (unsigned t = 0; t < threads; ++t)
            m_workers.emplace_back([this] { Work(); });
    }

    ParallelScanner(const ParallelScanner&) = delete;
    ParallelScanner& operator=(const ParallelScanner&) = delete;

    // Stops the workers (also when the caller leaves with an exception) and waits for them.
    ~ParallelScanner()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_abandoned = true;
        m_changed.notify_all();
        for (std::thread& worker : m_workers)
            worker.join();
    }

    void HandOn(const ParallelScanEvents& events);

private:
    void Work();
    PartResult ScanPart(
        const Part& part, TPattern& engine, BlockScanner& wholeFiles, BlockScanner& partsOfFiles);
    // Standard input is one stream: its parts must read it in their order, one at a time.
    void WaitForStandardInputTurn(std::size_t index);
    void StandardInputDone();

    const std::vector<std::string>& m_files;
    const ParallelScanOptions& m_options;
    const std::vector<Part> m_parts;
    const std::size_t m_window; // parts in flight at most
    std::vector<std::optional<PartResult>> m_results; // part k in slot k % window

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_next = 0; // the next part a worker takes
    std::size_t m_handedOn = 0; // parts handed on to the caller
    std::size_t m_standardInputTurns = 0; // standard input parts done so far
    bool m_stop = false;
    std::atomic<bool> m_abandoned = false;
    std::vector<std::thread> m_workers;
};

void ParallelScanner::WaitForStandardInputTurn(std::size_t index)
{
    std::size_t earlier = 0;
    for (std::size_t k = 0; k < index; ++k)
        earlier += m_files[m_parts[k].file] == "-" ? 1 : 0;
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_stop || m_standardInputTurns == earlier; });
}

void ParallelScanner::StandardInputDone()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_standardInputTurns;
    }
    m_changed.notify_all();
}

PartResult ParallelScanner::ScanPart(
    const Part& part, TPattern& engine, BlockScanner& wholeFiles, BlockScanner& partsOfFiles)
{
    PartResult result;
    const MatchHandler onMatch = [&](std::string_view match) {
        if (m_abandoned.load(std::memory_order_relaxed))
            throw Abandoned();
        result.addresses.Insert(match);
    };
    BlockScanner::Listeners listeners;
    listeners.afterBlock = [&](std::uint64_t) {
        if (m_abandoned.load(std::memory_order_relaxed))
            throw Abandoned();
    };
    for (std::size_t f = part.file; f < part.file + part.files; ++f) {
        const std::string& path = m_files[f];
        FileOutcome& outcome = result.files.emplace_back();
        try {
            if (part.whole) {
                InputFile file = path == "-" ? InputFile::StandardInput() : InputFile::Open(path);
                outcome.bytes = wholeFiles.Scan(file, engine, onMatch, listeners);
                outcome.endedAtZeroByte = wholeFiles.EndedAtZeroByte();
            } else {
                // A part holds the bytes from just after its first cut to just after the next
                // part's first cut; one without a cut lies inside a line an earlier part holds.
                const std::optional<std::uint64_t> start
                    = part.from == 0 ? 0 : CutAtOrAfter(path, part.from, part.to);
                if (start) {
                    const std::uint64_t end = part.lastOfFile
                        ? UINT64_MAX
                        : CutAtOrAfter(path, part.to, UINT64_MAX).value_or(UINT64_MAX);
                    InputFile file = InputFile::OpenRange(path, *start, end);
                    outcome.bytes = partsOfFiles.Scan(file, engine, onMatch, listeners);
                    outcome.endedAtZeroByte = partsOfFiles.EndedAtZeroByte();
                }
            }
        } catch (const FileOpenError& error) {
            outcome.problem = error.what();
        } catch (const Abandoned&) {
            break; // the caller is gone; the result is never looked at
        } catch (...) {
            result.error = std::current_exception();
        }
        outcome.addressesEnd = result.addresses.Size();
        if (result.error)
            break;
    }
    return result;
}

void ParallelScanner::Work()
{
    TPattern engine;
    PrepareAddressEngine(engine);
    BlockScanOptions partOptions = m_options.scan;
    partOptions.readAhead = false; // the other workers keep the cores busy
    BlockScanner wholeFiles(m_options.scan);
    BlockScanner partsOfFiles(partOptions);
    for (;;) {
        std::size_t index;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] {
                return m_stop || m_next >= m_parts.size() || m_next < m_handedOn + m_window;
            });
            if (m_stop || m_next >= m_parts.size())
                return;
            index = m_next++;
        }
        const Part& part = m_parts[index];
        const bool standardInput = m_files[part.file] == "-";
        if (standardInput)
            WaitForStandardInputTurn(index);
        PartResult result = ScanPart(part, engine, wholeFiles, partsOfFiles);
        if (standardInput)
            StandardInputDone();
        {
            const std::lock_guard lock(m_mutex);
            m_results[index % m_window].emplace(std::move(result));
        }
        m_changed.notify_all();
    }
}

void ParallelScanner::HandOn(const ParallelScanEvents& events)
{
    // A file whose text has ended (a zero byte, a read error) contributes nothing after that.
    std::optional<std::size_t> endedFile;
    for (std::size_t index = 0; index < m_parts.size(); ++index) {
        PartResult result;
        {
            std::unique_lock lock(m_mutex);
            std::optional<PartResult>& slot = m_results[index % m_window];
            m_changed.wait(lock, [&] { return slot.has_value(); });
            result = std::move(*slot);
            slot.reset();
            m_handedOn = index + 1;
        }
        m_changed.notify_all();

        const Part& part = m_parts[index];
        std::size_t handed = 0;
        for (std::size_t k = 0; k < result.files.size(); ++k) {
            const FileOutcome& outcome = result.files[k];
            const std::size_t file = part.file + k;
            if (endedFile != file) {
                if (events.onBytes)
                    events.onBytes(outcome.bytes);
                for (; handed < outcome.addressesEnd; ++handed)
                    events.onAddress(result.addresses.At(handed));
                if (!outcome.problem.empty() && events.onProblem)
                    events.onProblem(outcome.problem);
                if (!outcome.problem.empty() || outcome.endedAtZeroByte)
                    endedFile = file;
            }
            handed = outcome.addressesEnd;
            if (result.error)
                std::rethrow_exception(result.error);
            if (part.lastOfFile && events.onFileDone)
                events.onFileDone();
        }
    }
}

} // namespace

void ScanInParallel(const std::vector<std::string>& files, const ParallelScanOptions& options,
    const ParallelScanEvents& events)
{
    ParallelScanner(files, options).HandOn(events);
}

} // namespace quillmere
