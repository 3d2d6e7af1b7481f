/*
 * Runs one numbered part of a harvest. It lists the inputs and the --select files, asks PlanPart
 * for this part's segments, and scans each segment. Whole segments go through WholeFileScan and
 * byte ranges through ScanFileRange, and both feed one handler that keeps the current run's
 * addresses distinct. The runs and a header describing the plan are then written to standard
 * output as a part list. Problems go to standard error and set a flag that marks the header and
 * the exit code.
 */
#include "PartHarvest.h"

#include "AddressSet.h"
#include "Harvester.h"
#include "InputFile.h"
#include "InputList.h"
#include "OutputStream.h"
#include "PartList.h"
#include "PartPlan.h"
#include "ProgressLine.h"
#include "RangeScan.h"
#include "WholeFileScan.h"
#include "WriteError.h"

#include <cstdio>
#include <unistd.h>

namespace quillmere {

namespace {

class PartHarvester {
public:
    // options.part must hold a value, because it is dereferenced here.
    explicit PartHarvester(const HarvestOptions& options)
        : m_options(options)
        , m_part(*options.part)
        , m_progress(options.progress)
        , m_files(options)
    {
    }

    int Run();

private:
    ZeroByteRule ZeroBytes() const
    {
        // In binary mode a zero byte only breaks a line; otherwise it ends the file's text.
        return m_options.binary ? ZeroByteRule::LineBreak : ZeroByteRule::EndsText;
    }

    std::vector<std::string> ListFiles(const std::vector<std::string>& arguments);
    // Scans one segment; true when a zero byte ended the file's text there.
    bool Scan(const PartInput& input, const PartSegment& segment, const MatchHandler& onMatch);
    void ReportProblem(const std::string& message);

    const HarvestOptions& m_options;
    PartNumber m_part;
    ProgressLine m_progress;
    WholeFileScan m_files;
    bool m_troubled = false;
};

void PartHarvester::ReportProblem(const std::string& message)
{
    m_progress.Interrupt();
    std::fprintf(stderr, "quillmere-harvest: %s\n", message.c_str());
    m_troubled = true;
}

std::vector<std::string> PartHarvester::ListFiles(const std::vector<std::string>& arguments)
{
    // Every part lists the same folders; the first one speaks for all of them.
    return ListInputFiles(arguments, m_options.recursive, [this](const std::string& message) {
        // Other parts get the same list but stay silent, so a listing failure is printed once and
        // marks only part 1 as troubled.
        if (m_part.index == 1)
            ReportProblem(message);
    });
}

bool PartHarvester::Scan(
    const PartInput& input, const PartSegment& segment, const MatchHandler& onMatch)
{
    bool ended = false;
    // Whole segments report their own problems through the callback and always return false for
    // `ended`.
    if (segment.whole) {
        m_files.Scan(
            input.path, onMatch, [this](const std::string& message) { ReportProblem(message); },
            [this](std::uint64_t bytes) { m_progress.AddBytes(bytes); });
    } else {
        std::uint64_t before = 0;
        // The scanner passes cumulative bytes read, so only the growth is added: calls with 100
        // and then 250 add 100, then 150.
        const auto afterBlock = [&](std::uint64_t bytesRead) {
            m_progress.AddBytes(bytesRead - before);
            before = bytesRead;
        };
        try {
            ended = ScanFileRange(input.path, segment.begin, segment.end, ZeroBytes(),
                m_files.Engine(), onMatch, afterBlock);
        } catch (const FileOpenError& error) {
            // A range that cannot be opened leaves `ended` false, so it never marks the tail as
            // ended.
            ReportProblem(error.what());
        }
    }
    // Called for every segment, including one that failed.
    m_progress.FileDone();
    return ended;
}

int PartHarvester::Run()
{
    const std::vector<PartInput> inputs = DescribePartInputs(
        ListFiles(m_options.inputs), ListFiles(m_options.selectFiles), m_options.decode);
    const PartPlan plan = PlanPart(inputs, m_part);

    PartListHeader header;
    header.part = m_part;
    header.fileCount = inputs.size();
    header.totalBytes = plan.totalBytes;
    header.fingerprint = plan.fingerprint;
    header.options = { m_options.binary, !m_options.selectFiles.empty(), m_options.add,
        m_options.dumpChunkSize };
    header.start = plan.start;
    header.end = plan.end;

    // Each run keeps its addresses once, in the order of first occurrence.
    std::vector<PartRun> runs;
    AddressSet current;
    // Moves the current set into the last run and starts an empty set. Before the first run exists
    // there is nothing to close.
    const auto closeRun = [&] {
        if (runs.empty())
            return;
        for (std::size_t i = 0; i < current.Size(); ++i)
            runs.back().addresses.emplace_back(current.At(i));
        current = AddressSet();
    };
    const MatchHandler onMatch = [&](std::string_view match) {
        if (current.Insert(match))
            m_progress.AddressFound();
    };
    for (std::size_t s = 0; s < plan.segments.size(); ++s) {
        const PartSegment& segment = plan.segments[s];
        const PartInput& input = inputs[segment.file];
        // A first segment that starts inside a file continues a file begun by an earlier part, so
        // its file is recorded as headFile.
        const bool head = s == 0 && segment.begin > 0;
        if (head)
            header.headFile = segment.file;
        // Starts a run for the first segment, for a head segment, after a head run (so a head run
        // holds only its own segment), and whenever scanning switches between inputs and --select
        // files.
        if (runs.empty() || head || runs.back().head || runs.back().found != input.selecting) {
            closeRun();
            runs.push_back({ head, input.selecting, {} });
        }
        const bool ended = Scan(input, segment, onMatch);
        // The part ends inside this file: for example, a last segment [0, 4 MB) of a 10 MB file.
        // It becomes the tail, and tailEnded tells whether a zero byte ended its text.
        if (s + 1 == plan.segments.size() && !segment.whole && segment.end < input.size) {
            header.tailFile = segment.file;
            header.tailEnded = ended;
        }
    }
    // Flushes the addresses of the last run, which no later segment closes.
    closeRun();
    header.trouble = m_troubled;
    m_progress.Finish();

    // A write failure is reported and gives kTrouble, even when the scan itself had no trouble.
    try {
        OutputStream out(STDOUT_FILENO);
        WritePartList(out, header, runs);
        out.Close();
    } catch (const WriteError& error) {
        std::fprintf(stderr, "quillmere-harvest: cannot write the output: %s\n", error.what());
        return kTrouble;
    }
    return m_troubled ? kTrouble : kFound;
}

} // namespace

int RunPartHarvest(const HarvestOptions& options)
{
    return PartHarvester(options).Run();
}

} // namespace quillmere
