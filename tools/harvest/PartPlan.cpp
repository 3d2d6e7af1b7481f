#include "PartPlan.h"

#include "AddressScanner.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere {

namespace {

// The bytes no address contains, taken from the scanner's own cutting rule: a text of one byte
// can be cut after it exactly when no address holds that byte.
std::array<bool, 256> MakeCutBytes()
{
    std::array<bool, 256> cut {};
    for (int c = 0; c < 256; ++c) {
        const char byte = static_cast<char>(c);
        cut[static_cast<std::size_t>(c)] = AddressSafeCut(std::string_view(&byte, 1)) == 1;
    }
    return cut;
}

const std::array<bool, 256> kCutBytes = MakeCutBytes();

std::uint64_t Fingerprint(const std::vector<PartInput>& inputs)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL; // FNV-1a
    const auto mix = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ULL;
        }
    };
    for (const PartInput& input : inputs) {
        mix(input.path);
        mix(input.selecting ? "\1s" : "\1f");
        mix(std::to_string(input.size));
        mix(input.splittable ? "\1" : "\2");
        mix(input.wholeOnly ? "\1w" : "\1c");
    }
    return hash;
}

// The first place at or after `local` (0 < local < size) in the file where it may be cut: just
// after a byte no address contains, or the end of the file.
std::uint64_t FirstCutInFile(const PartInput& input, std::uint64_t local)
{
    const int descriptor = ::open(input.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return input.size; // the part that holds the file reports it; the bound just has to agree
    char window[1 << 16];
    std::uint64_t at = local - 1; // the byte before the bound counts too
    std::uint64_t cut = input.size;
    while (at < input.size) {
        const std::size_t want
            = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof window, input.size - at));
        const ssize_t got = ::pread(descriptor, window, want, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        const auto* found = std::find_if(
            window, window + got, [](char c) { return kCutBytes[static_cast<unsigned char>(c)]; });
        if (found != window + got) {
            cut = at + static_cast<std::uint64_t>(found - window) + 1;
            break;
        }
        at += static_cast<std::uint64_t>(got);
    }
    ::close(descriptor);
    return cut;
}

// The global position where the parts around the nominal bound `nominal` meet.
std::uint64_t CutAt(const std::vector<PartInput>& inputs, const std::vector<std::uint64_t>& starts,
    std::uint64_t nominal)
{
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i].size == 0 || nominal >= starts[i] + inputs[i].size)
            continue;
        if (nominal <= starts[i])
            return starts[i];
        if (inputs[i].wholeOnly)
            return starts[i] + inputs[i].size;
        return starts[i] + FirstCutInFile(inputs[i], nominal - starts[i]);
    }
    return nominal;
}

} // namespace

std::vector<PartInput> DescribePartInputs(const std::vector<std::string>& files,
    const std::vector<std::string>& selectFiles, bool decoded)
{
    std::vector<PartInput> inputs;
    for (const std::vector<std::string>* group : { &files, &selectFiles }) {
        for (const std::string& path : *group) {
            PartInput input;
            input.path = path;
            input.selecting = group == &selectFiles;
            struct stat status;
            if (path != "-" && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
                input.size = static_cast<std::uint64_t>(status.st_size);
                input.splittable = true;
                input.wholeOnly = decoded;
            }
            inputs.push_back(std::move(input));
        }
    }
    return inputs;
}

PartPlan PlanPart(const std::vector<PartInput>& inputs, PartNumber part)
{
    std::vector<std::uint64_t> starts;
    std::uint64_t total = 0;
    for (const PartInput& input : inputs) {
        starts.push_back(total);
        total += input.size;
    }
    // total * k / N without overflow (N is small).
    const auto nominal = [&](std::uint64_t k) {
        return total / part.count * k + total % part.count * k / part.count;
    };
    PartPlan plan;
    plan.totalBytes = total;
    plan.fingerprint = Fingerprint(inputs);
    plan.start = part.index == 1 ? 0 : CutAt(inputs, starts, nominal(part.index - 1));
    plan.end = part.index == part.count ? total : CutAt(inputs, starts, nominal(part.index));
    const bool last = part.index == part.count;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::uint64_t start = starts[i];
        const std::uint64_t size = inputs[i].size;
        if (size == 0) {
            // Owned by the part whose bytes go on from where the file stands (the last part for
            // files after the final byte), so that it is read once and in its place.
            if (start >= plan.start && (start < plan.end || last))
                plan.segments.push_back({ i, 0, 0, true });
            continue;
        }
        const std::uint64_t begin = std::max(start, plan.start);
        const std::uint64_t end = std::min(start + size, plan.end);
        if (begin < end)
            plan.segments.push_back(
                { i, begin - start, end - start, begin == start && end == start + size });
    }
    return plan;
}

} // namespace quillmere
