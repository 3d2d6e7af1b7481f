#include "PartMerge.h"

#include "AddressSet.h"
#include "HarvestOutput.h"
#include "Harvester.h"
#include "OutputStream.h"
#include "PartList.h"
#include "WriteError.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace quillmere {

namespace {

// A list and its header, read once to check the set before the runs are read (one list open at a
// time, however many parts there are).
struct ListEntry {
    std::string path;
    PartListHeader header;
};

// Puts the lists in part order and checks that they are the N parts of one run, nothing missing,
// nothing twice, joining without gap or overlap.
void CheckParts(std::vector<ListEntry>& lists)
{
    std::stable_sort(lists.begin(), lists.end(), [](const ListEntry& a, const ListEntry& b) {
        return a.header.part.index < b.header.part.index;
    });
    const PartListHeader& first = lists.front().header;
    const auto fail = [](const std::string& text) { throw PartListError(text); };
    if (lists.size() != first.part.count)
        fail(std::to_string(lists.size()) + " part lists given, the run was cut into "
            + std::to_string(first.part.count));
    std::uint64_t joined = 0;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const PartListHeader& header = lists[i].header;
        if (header.part.count != first.part.count || header.fileCount != first.fileCount
            || header.totalBytes != first.totalBytes || header.fingerprint != first.fingerprint
            || !(header.options == first.options))
            fail("the part lists come from different runs (other inputs or options)");
        if (header.part.index != i + 1)
            fail("part " + std::to_string(i + 1) + " of " + std::to_string(first.part.count)
                + " is missing or given twice");
        if (header.start != joined)
            fail("part " + std::to_string(i + 1) + " does not go on where the one before ends");
        joined = header.end;
    }
    if (joined != first.totalBytes)
        fail("the parts do not cover the inputs");
}

} // namespace

int RunMerge(const HarvestOptions& options)
{
    AddressSet rows;
    AddressSet found;
    bool troubled = false;
    PartListOptions merged;
    try {
        std::vector<ListEntry> lists;
        for (const std::string& path : options.inputs)
            lists.push_back({ path, PartListReader(path).Header() });
        CheckParts(lists);
        merged = lists.front().header.options;
        // The file whose text a zero byte has ended, while later parts may still go on inside it.
        // (No file: kNoFile, a value no file index reaches.)
        constexpr std::uint64_t kNoFile = UINT64_MAX;
        std::uint64_t endedFile = kNoFile;
        for (const ListEntry& entry : lists) {
            PartListReader list(entry.path);
            const PartListHeader& header = list.Header();
            if (header.part.index != entry.header.part.index || header.start != entry.header.start
                || header.end != entry.header.end)
                throw PartListError(entry.path + ": changed while the merge was reading it");
            troubled = troubled || header.trouble;
            const bool dropHead = header.headFile && *header.headFile == endedFile;
            PartRun run;
            while (list.NextRun(run)) {
                if (run.head && dropHead)
                    continue;
                AddressSet& into = run.found ? found : rows;
                for (const std::string& address : run.addresses)
                    into.Insert(address);
            }
            if (header.start == header.end)
                continue; // an empty part changes nothing
            if (header.tailFile && header.tailEnded)
                endedFile = *header.tailFile;
            else if (!(dropHead && header.tailFile == header.headFile))
                endedFile = kNoFile;
        }
    } catch (const PartListError& error) {
        std::fprintf(stderr, "quillmere-harvest: %s\n", error.what());
        return kTrouble;
    }

    try {
        OutputStream out(STDOUT_FILENO);
        const std::size_t written = WriteHarvestOutput(
            out, rows, merged.select ? &found : nullptr, merged.add, merged.dumpChunkSize);
        out.Close();
        if (troubled)
            return kTrouble;
        return written > 0 ? kFound : kNothingFound;
    } catch (const WriteError& error) {
        std::fprintf(stderr, "quillmere-harvest: cannot write the output: %s\n", error.what());
        return kTrouble;
    }
}

} // namespace quillmere
