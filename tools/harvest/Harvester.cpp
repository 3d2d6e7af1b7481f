#include "Harvester.h"

#include "AddressScanner.h"
#include "AddressSet.h"
#include "HarvestOutput.h"
#include "InputList.h"
#include "OutputStream.h"
#include "ParallelScan.h"
#include "ProgressLine.h"
#include "WholeFileScan.h"
#include "WriteError.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <thread>
#include <unistd.h>

namespace quillmere {

namespace {

class Harvester {
public:
    explicit Harvester(const HarvestOptions& options)
        : m_options(options)
        , m_progress(options.progress)
        , m_files(options)
        , m_threads(options.jobs.value_or(std::max(std::thread::hardware_concurrency(), 1u)))
    {
    }

    // Output that cannot be written ends the run at once: scanning on would be wasted.
    int Run();

private:
    int HarvestAndWrite();
    // Scans every file in `arguments`, handing each match on; unreadable files are reported
    // and the rest still scanned.
    void ScanAll(const std::vector<std::string>& arguments, const MatchHandler& onMatch);
    void ScanOne(const std::string& path, const MatchHandler& onMatch);
    void ReportProblem(const std::string& message);

    int Finish(std::size_t addressesWritten);

    const HarvestOptions& m_options;
    OutputStream m_out { STDOUT_FILENO };
    ProgressLine m_progress;
    WholeFileScan m_files;
    unsigned m_threads;
    bool m_troubled = false;
};

void Harvester::ReportProblem(const std::string& message)
{
    m_progress.Interrupt();
    std::fprintf(stderr, "quillmere-harvest: %s\n", message.c_str());
    m_troubled = true;
}

void Harvester::ScanOne(const std::string& path, const MatchHandler& onMatch)
{
    m_files.Scan(
        path, onMatch, [this](const std::string& message) { ReportProblem(message); },
        [this](std::uint64_t bytes) { m_progress.AddBytes(bytes); });
    m_progress.FileDone();
}

void Harvester::ScanAll(const std::vector<std::string>& arguments, const MatchHandler& onMatch)
{
    const std::vector<std::string> files = ListInputFiles(arguments, m_options.recursive,
        [this](const std::string& message) { ReportProblem(message); });
    // Decoding runs file by file: it already decompresses on a helper thread while this one scans,
    // and its members cannot be cut into parts by byte position.
    if (m_threads <= 1 || m_options.decode) {
        for (const std::string& path : files)
            ScanOne(path, onMatch);
        return;
    }
    ParallelScanOptions parallel;
    parallel.scan = BlockScanOptionsOf(m_options);
    parallel.threads = m_threads;
    ScanInParallel(files, parallel,
        { .onAddress = onMatch,
            .onProblem = [this](const std::string& message) { ReportProblem(message); },
            .onBytes = [this](std::uint64_t bytes) { m_progress.AddBytes(bytes); },
            .onFileDone = [this] { m_progress.FileDone(); } });
}

int Harvester::Finish(std::size_t addressesWritten)
{
    m_progress.Finish();
    m_out.Close();
    if (m_troubled)
        return kTrouble;
    return addressesWritten > 0 ? kFound : kNothingFound;
}

int Harvester::Run()
{
    try {
        return HarvestAndWrite();
    } catch (const WriteError& error) {
        m_progress.Interrupt();
        std::fprintf(stderr, "quillmere-harvest: cannot write the output: %s\n", error.what());
        return kTrouble;
    }
}

int Harvester::HarvestAndWrite()
{
    // The list starts empty, so its rows are exactly the addresses known so far.
    AddressSet rows;
    const bool selecting = !m_options.selectFiles.empty();
    std::optional<ListWriter> writer;
    if (!selecting)
        writer.emplace(m_out, m_options.dumpChunkSize);
    ScanAll(m_options.inputs, [&](std::string_view match) {
        if (!rows.Insert(match))
            return;
        m_progress.AddressFound();
        if (writer)
            writer->WriteRow(match);
    });
    if (!selecting)
        return Finish(rows.Size());

    AddressSet found;
    ScanAll(m_options.selectFiles, [&](std::string_view match) { found.Insert(match); });
    return Finish(WriteHarvestOutput(m_out, rows, &found, m_options.add, m_options.dumpChunkSize));
}

} // namespace

int RunHarvester(const HarvestOptions& options)
{
    return Harvester(options).Run();
}

} // namespace quillmere
