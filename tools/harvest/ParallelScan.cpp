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
// costs little next to scanning it), or the part of a large file between two cuts near its
// nominal offsets.
struct Part {
    std::size_t file; // index into the file list of the first file
    std::size_t files; // whole files: how many; a part of a file: 1
    bool whole;
    std::uint64_t from;
    std::uint64_t to;
    bool lastOfFile;
    std::uint64_t fileSize; // a part of a file: the file's size when it was planned
    std::uint64_t step; // a part of a file: the nominal size of its parts
    std::size_t standardInputTurn; // standard input: how many of its parts come before this one
};

// What one file, or the part of one, gave.
struct FileOutcome {
    std::size_t addressesEnd = 0; // its addresses end here in the part's set
    std::string problem; // the FileOpenError text, after the addresses found before it
    std::uint64_t bytes = 0;
    bool endedAtZeroByte = false; // the text of the file ends here
    bool onCaller = false; // nowhere to cut: the caller scans the whole file itself
};

struct PartResult {
    Part part;
    AddressSet addresses; // distinct within the part, in the order of first occurrence
    std::vector<FileOutcome> files;
    std::exception_ptr error; // anything else, raised on the caller's thread after `files`
};

// Thrown inside a worker's scan when the caller has given up (its output failed), so that a
// worker does not read on through a large file or an endless pipe for nothing.
struct Abandoned { };

// How far past a nominal offset a cut is looked for. Text has one every few bytes; a file with
// none (one huge match, "a@" repeated, a run of letters) is then given up on after a short look
// at each offset instead of a pass over the whole file, and is scanned by one thread. A look is
// never longer than a part, so the cuts of a file come in the order of their offsets.
constexpr std::uint64_t kCutLook = std::uint64_t { 256 } << 10;

// Just after the first byte in [offset, limit) that no address contains. Nothing when there is
// none.
std::optional<std::uint64_t> CutWithin(
    const std::string& path, std::uint64_t offset, std::uint64_t limit)
{
    InputFile file = InputFile::OpenRange(path, offset, limit);
    constexpr std::size_t kReadSize = std::size_t { 64 } << 10;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kReadSize);
    std::uint64_t position = offset;
    for (;;) {
        const std::size_t count = file.Read(buffer.get(), kReadSize);
        if (count == 0)
            return std::nullopt;
        if (const std::size_t cut = FirstAddressSafeCut(std::string_view(buffer.get(), count));
            cut > 0)
            return position + cut;
        position += count;
    }
}

// The cut that ends the parts of a file before the nominal offset `nominal` (a multiple of the
// part size): the first one in a short look from there. Each part of the file computes the same
// cuts, so the part that starts at one is the one the part before ends at. Without a cut there,
// the two parts go together: the earlier one reads on to the next cut, the later one is empty.
std::optional<std::uint64_t> CutNear(
    const Part& part, std::uint64_t nominal, const std::string& path)
{
    return CutWithin(path, nominal, nominal + std::min(kCutLook, part.step));
}

// Whether the file at `path` is now shorter than `plannedSize`: its parts were cut by the size it
// had when the harvest began, and a part that opens the file after another program truncated it
// delivers fewer bytes, or none, with no error of its own.
bool ShrankSincePlanned(const std::string& path, std::uint64_t plannedSize)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0
        && static_cast<std::uint64_t>(info.st_size) < plannedSize;
}

class ParallelScanner {
public:
    ParallelScanner(const std::vector<std::string>& files, const ParallelScanOptions& options)
        : m_files(files)
        , m_options(options)
        , m_largestPart(std::max<std::uint64_t>(options.partSize, 1))
        , m_smallestPart(std::min<std::uint64_t>(std::uint64_t { 1 } << 20, m_largestPart))
        , m_window(std::max<std::size_t>(4 * std::size_t { options.threads }, 2))
        , m_results(m_window)
        , m_callerScanner(options.scan)
        , m_planned(files.empty())
    {
        const unsigned threads
            = static_cast<unsigned>(std::min<std::size_t>(options.threads, files.size()));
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
    // Scans a whole file on the caller's thread, handing its addresses straight on.
    void ScanOnCaller(
        const std::string& path, const ParallelScanEvents& events, FileOutcome& outcome);
    void Work();
    // Part `index`, planned on from where the plan stands if need be; nothing when the plan ends
    // before it.
    std::optional<Part> PartAt(std::size_t index);
    // Plans the next group of small files, or the parts of the next large file.
    void PlanMore();
    PartResult ScanPart(
        const Part& part, TPattern& engine, BlockScanner& wholeFiles, BlockScanner& partsOfFiles);
    // Standard input is one stream: its parts must read it in their order, one at a time.
    void WaitForStandardInputTurn(std::size_t earlier);
    void StandardInputDone();

    const std::vector<std::string>& m_files;
    const ParallelScanOptions& m_options;
    const std::uint64_t m_largestPart;
    // Parts of a few megabytes cost nothing to plan and keep every thread busy to the file's end.
    const std::uint64_t m_smallestPart;
    const std::size_t m_window; // parts in flight at most
    std::vector<std::optional<PartResult>> m_results; // part k in slot k % window
    std::unique_ptr<TPattern> m_callerEngine; // prepared when the caller first scans
    BlockScanner m_callerScanner;

    // The plan is made as the workers need it, by one of them at a time, so that the look at each
    // file's size overlaps with the scanning of the files before it.
    std::mutex m_planMutex;
    std::size_t m_nextFile = 0; // the first file not planned yet
    std::size_t m_standardInputParts = 0; // standard input parts planned so far

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Part> m_parts; // planned so far
    bool m_planned; // m_parts holds every part
    std::size_t m_next = 0; // the next part a worker takes
    std::size_t m_handedOn = 0; // parts handed on to the caller
    std::size_t m_standardInputTurns = 0; // standard input parts done so far
    bool m_stop = false;
    std::atomic<bool> m_abandoned = false;
    std::vector<std::thread> m_workers;
};

void ParallelScanner::PlanMore()
{
    constexpr std::size_t kMostFilesTogether = 64;
    // The size of a regular file; 0 for anything else (standard input, a folder, a file that
    // cannot be looked at: its scan reports why).
    const auto sizeOf = [this](std::size_t f) -> std::uint64_t {
        struct stat info { };
        if (m_files[f] == "-" || ::stat(m_files[f].c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return 0;
        return static_cast<std::uint64_t>(info.st_size);
    };
    std::vector<Part> planned;
    if (m_nextFile < m_files.size()) {
        const std::size_t f = m_nextFile++;
        const std::uint64_t size = sizeOf(f);
        if (m_files[f] == "-") {
            // Standard input goes alone: its parts read it one after the other.
            planned.push_back({ f, 1, true, 0, 0, true, 0, 0, m_standardInputParts++ });
        } else if (size <= m_smallestPart) {
            Part group { f, 1, true, 0, 0, true, 0, 0, 0 };
            std::uint64_t groupBytes = size;
            // The size of a file that does not fit is looked at again by the next plan.
            while (m_nextFile < m_files.size() && group.files < kMostFilesTogether
                && m_files[m_nextFile] != "-") {
                const std::uint64_t next = sizeOf(m_nextFile);
                if (groupBytes + next > m_smallestPart)
                    break;
                groupBytes += next;
                ++group.files;
                ++m_nextFile;
            }
            planned.push_back(group);
        } else {
            const std::uint64_t partSize = std::clamp<std::uint64_t>(
                size / (4 * std::uint64_t { m_options.threads }), m_smallestPart, m_largestPart);
            for (std::uint64_t from = 0; from < size; from += partSize) {
                const std::uint64_t to = std::min(from + partSize, size);
                planned.push_back({ f, 1, false, from, to, to == size, size, partSize, 0 });
            }
        }
    }
    {
        const std::lock_guard lock(m_mutex);
        m_parts.insert(m_parts.end(), planned.begin(), planned.end());
        m_planned = m_nextFile >= m_files.size();
    }
    m_changed.notify_all();
}

std::optional<Part> ParallelScanner::PartAt(std::size_t index)
{
    const std::lock_guard plan(m_planMutex);
    for (;;) {
        {
            const std::lock_guard lock(m_mutex);
            if (index < m_parts.size())
                return m_parts[index];
            if (m_planned || m_stop)
                return std::nullopt;
        }
        PlanMore();
    }
}

void ParallelScanner::WaitForStandardInputTurn(std::size_t earlier)
{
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
    result.part = part;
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
                // A part holds the bytes from its first cut to the first cut of a later part; one
                // without a cut lies inside a line an earlier part holds.
                const std::optional<std::uint64_t> start
                    = part.from == 0 ? 0 : CutNear(part, part.from, path);
                std::uint64_t end = UINT64_MAX;
                for (std::uint64_t nominal = part.to; start && nominal < part.fileSize;
                     nominal += part.step) {
                    if (const std::optional<std::uint64_t> cut = CutNear(part, nominal, path)) {
                        end = *cut;
                        break;
                    }
                }
                if (start == 0 && end == UINT64_MAX) {
                    // Nowhere to cut: the file is one thread's. The caller scans it as one
                    // thread does and hands each address on at once; a part's set would copy
                    // them once more, which a file of one huge match feels.
                    outcome.onCaller = true;
                } else if (start) {
                    InputFile file = InputFile::OpenRange(path, *start, end);
                    outcome.bytes = partsOfFiles.Scan(file, engine, onMatch, listeners);
                    outcome.endedAtZeroByte = partsOfFiles.EndedAtZeroByte();
                }
                if (ShrankSincePlanned(path, part.fileSize))
                    throw FileOpenError(FullPathForMessages(path), kTruncatedWhileRead);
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
            m_changed.wait(lock, [&] { return m_stop || m_next < m_handedOn + m_window; });
            if (m_stop || (m_planned && m_next >= m_parts.size()))
                return;
            index = m_next++;
        }
        const std::optional<Part> part = PartAt(index);
        if (!part)
            return;
        const bool standardInput = m_files[part->file] == "-";
        if (standardInput)
            WaitForStandardInputTurn(part->standardInputTurn);
        PartResult result = ScanPart(*part, engine, wholeFiles, partsOfFiles);
        if (standardInput)
            StandardInputDone();
        {
            const std::lock_guard lock(m_mutex);
            m_results[index % m_window].emplace(std::move(result));
        }
        m_changed.notify_all();
    }
}

void ParallelScanner::ScanOnCaller(
    const std::string& path, const ParallelScanEvents& events, FileOutcome& outcome)
{
    if (!m_callerEngine) {
        m_callerEngine = std::make_unique<TPattern>();
        PrepareAddressEngine(*m_callerEngine);
    }
    try {
        InputFile file = InputFile::Open(path);
        outcome.bytes = m_callerScanner.Scan(file, *m_callerEngine, events.onAddress);
        outcome.endedAtZeroByte = m_callerScanner.EndedAtZeroByte();
    } catch (const FileOpenError& error) {
        outcome.problem = error.what();
    }
}

void ParallelScanner::HandOn(const ParallelScanEvents& events)
{
    // A file whose text has ended (a zero byte, a read error) contributes nothing after that.
    std::optional<std::size_t> endedFile;
    for (std::size_t index = 0;; ++index) {
        PartResult result;
        {
            std::unique_lock lock(m_mutex);
            std::optional<PartResult>& slot = m_results[index % m_window];
            m_changed.wait(
                lock, [&] { return slot.has_value() || (m_planned && index >= m_parts.size()); });
            if (!slot)
                return;
            result = std::move(*slot);
            slot.reset();
            m_handedOn = index + 1;
        }
        m_changed.notify_all();

        const Part& part = result.part;
        std::size_t handed = 0;
        for (std::size_t k = 0; k < result.files.size(); ++k) {
            FileOutcome& outcome = result.files[k];
            const std::size_t file = part.file + k;
            if (endedFile != file) {
                if (outcome.onCaller)
                    ScanOnCaller(m_files[file], events, outcome);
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
