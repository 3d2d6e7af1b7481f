/*
 * Turns the harvester's argument list into HarvestOptions and derives the scanning and decoding
 * settings from it. ParseHarvestOptions walks the arguments once, sending each to a long option, a
 * group of short letters or the input list. Small helpers read option values and throw UsageError
 * when a value is bad. After the loop, the combination of options is checked, unless help or
 * version was asked for. BlockScanOptionsOf and DecodeOptionsOf read only the finished options,
 * and both map binary to the same zero-byte rule.
 */
#include "HarvestOptions.h"

#include "ChunkSize.h"

namespace quillmere {

namespace {

std::int32_t ChunkSizeOption(const std::string& text)
{
    // ParseChunkSize decides what counts as a chunk size; an empty result becomes a UsageError
    // that quotes the text as given.
    const std::optional<std::int32_t> size = ParseChunkSize(text);
    if (!size)
        throw UsageError("--dump needs a whole number, not \"" + text + "\"");
    return *size;
}

// Runs only when --merge was given. The --part test comes first, so that case gets its own
// message. --progress, -j and --decode-limit are not refused here.
void CheckMergeOptions(const HarvestOptions& options)
{
    if (options.part)
        throw UsageError("--merge joins part lists; it takes no --part");
    // The lists carry the options their parts were run with, so that the merged output cannot
    // disagree with them.
    if (options.recursive || options.binary || options.add || options.dumpChunkSize
        || !options.selectFiles.empty() || options.decode)
        throw UsageError("--merge takes the options from the part lists; give them to --part");
    // Checked here as well as in the general inputs check, so a merge without lists gets a message
    // about part lists.
    if (options.inputs.empty())
        throw UsageError("--merge needs the part lists");
}

// Zero is refused along with unreadable text; for example "500M" gives 524288000 bytes.
std::uint64_t DecodeLimitOption(const std::string& text)
{
    const std::optional<std::uint64_t> size = ParseByteSize(text);
    if (!size || *size == 0)
        throw UsageError("--decode-limit needs a size such as 500M or 16G, not \"" + text + "\"");
    return *size;
}

// Only plain digits pass, so "+4" and " 4" are refused while "0004" gives 4. An empty text leaves
// jobs at 0 and fails the range test below.
unsigned JobsOption(const std::string& text)
{
    // Digits only, at least one thread; more than 1024 is taken for a typo.
    constexpr unsigned kMostJobs = 1024;
    unsigned jobs = 0;
    for (const char c : text) {
        // Testing jobs before multiplying keeps the value from wrapping: for "99999999999" the
        // loop stops at 9999, before any overflow.
        if (c < '0' || c > '9' || jobs > kMostJobs)
            throw UsageError("-j needs a number of threads from 1 to 1024, not \"" + text + "\"");
        jobs = jobs * 10 + static_cast<unsigned>(c - '0');
    }
    if (jobs < 1 || jobs > kMostJobs)
        throw UsageError("-j needs a number of threads from 1 to 1024, not \"" + text + "\"");
    return jobs;
}

} // namespace

// Reads leading decimal digits and then an optional unit. Any other trailing text, including
// lower-case units or a space, gives an empty result.
std::optional<std::uint64_t> ParseByteSize(const std::string& text)
{
    std::size_t digits = 0;
    std::uint64_t value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[digits] - '0');
        // Equivalent to value * 10 + digit <= UINT64_MAX, tested without overflowing: the integer
        // division rounds down, so the bound is exact.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    // "16GiB" and "16G" both leave the unit "G"; "16iB" leaves nothing and reads as 16 bytes.
    std::string unit = text.substr(digits);
    if (unit.ends_with("iB"))
        unit.resize(unit.size() - 2);
    static const std::string kUnits = "KMGT";
    if (unit.empty())
        return value;
    if (unit.size() != 1 || kUnits.find(unit[0]) == std::string::npos)
        return std::nullopt;
    // The position in "KMGT" sets the power of 1024: K gives 10, M 20, G 30, T 40. For example
    // "16G" is 16 << 30 = 17179869184, the default limit.
    const int shift = 10 * (static_cast<int>(kUnits.find(unit[0])) + 1);
    // Refuses a shift that would push set bits past the top, e.g. "16777216T" (1 << 24, shifted by
    // 40 to reach 1 << 64).
    if (value > (UINT64_MAX >> shift))
        return std::nullopt;
    return value << shift;
}

const char* HarvestUsage()
{
    // A string literal with static storage, so the pointer stays valid and the caller frees
    // nothing.
    return "Usage: quillmere-harvest [OPTION]... FILE...\n"
           "Harvests e-mail addresses from the files as Quillmere's Load command does and writes\n"
           "the list to standard output as CSV (EmailName,EmailAddress).\n"
           "\n"
           "  -r, --recursive  FILE may be a folder: harvest every regular file below it,\n"
           "                   in byte-wise order of the paths\n"
           "  -                read standard input\n"
           "  -a, --binary     scan every byte: a zero byte is a line break instead of the end\n"
           "                   of the text (documents, mailboxes, PDFs)\n"
           "  --select FILE    after loading, select the rows whose address occurs in FILE\n"
           "                   (repeatable) and write only their addresses, one a line\n"
           "  --add            with --select: also add the addresses found there that the list\n"
           "                   lacks, and write the whole list as CSV\n"
           "  --dump N         write the addresses as Quillmere's text dump instead of the CSV:\n"
           "                   comma-separated lines of N + 1 addresses, each full line followed\n"
           "                   by an empty line (0: one address a line; a negative N: all of\n"
           "                   them on one line); N is decimal, or hexadecimal after $ or 0x;\n"
           "                   with --select it needs --add\n"
           "  --part K/N       harvest only the K-th of N parts of the inputs (contiguous ranges\n"
           "                   of their bytes, cut where no address can cross) and write a part\n"
           "                   list instead of the output, for --merge; exit status 0 or 2\n"
           "  --merge LIST...  join the part lists of --part 1/N to N/N (the same inputs and\n"
           "                   options) into the output one run over all inputs writes\n"
           "  -z, --decode     harvest what files hold: members of archives and compressed\n"
           "                   files (zip, docx/xlsx/odt/epub, tar, gzip, bzip2, xz, zstd, 7z,\n"
           "                   nested up to 4 deep), UTF-16 and UTF-8 text, base64 and\n"
           "                   quoted-printable mail parts, compressed PDF streams (also for\n"
           "                   --select files)\n"
           "  --decode-limit SIZE\n"
           "                   with --decode: decode at most SIZE bytes of each file\n"
           "                   (K, M, G, T suffixes; default 16G); the rest is cut off\n"
           "  -j, --jobs N     scan on N threads (default: one per processor core); files,\n"
           "                   and parts of large files, are scanned side by side and the\n"
           "                   output is the same as with -j 1\n"
           "  --progress       show files, bytes and addresses found on standard error\n"
           "  --version        print the version and exit\n"
           "  -h, --help       show this text\n"
           "\n"
           "Exit status: 0 when addresses were written, 1 when none were found, 2 when a file\n"
           "could not be read or decoded whole (corrupt, encrypted, a decompression bomb, past\n"
           "the decode limit) or the output could not be written, 64 for a wrong command line.\n";
}

BlockScanOptions BlockScanOptionsOf(const HarvestOptions& options)
{
    BlockScanOptions scan;
    // Binary input turns zero bytes into line breaks; otherwise a zero byte ends the text.
    scan.zeroBytes = options.binary ? ZeroByteRule::LineBreak : ZeroByteRule::EndsText;
    // Large files that are read, not mapped (--binary): the second core reads on while the first
    // searches.
    scan.readAhead = true;
    return scan;
}

DecodeOptions DecodeOptionsOf(const HarvestOptions& options)
{
    DecodeOptions decode;
    decode.zeroBytes = options.binary ? ZeroByteRule::LineBreak : ZeroByteRule::EndsText;
    // Copied as is; DecodeLimitOption has already refused zero.
    decode.decodedLimit = options.decodeLimit;
    return decode;
}

// Options may come in any order, and a later value replaces an earlier one, except --select, which
// adds a file each time.
HarvestOptions ParseHarvestOptions(const std::vector<std::string>& arguments)
{
    HarvestOptions options;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the value from "--name=value" or else from the next argument. In the second case
        // it advances i, so the loop does not read the value again as an input. Throws when the
        // option is last.
        const auto value = [&](const std::string& name) -> std::string {
            const std::string prefix = name + "=";
            if (argument.starts_with(prefix))
                return argument.substr(prefix.size());
            if (i + 1 >= arguments.size())
                throw UsageError(name + " needs a value");
            return arguments[++i];
        };
        // Matches the bare name or name=; flags taken without a value, such as --recursive=1, fall
        // through to "unknown option".
        const auto is = [&](const std::string& name) {
            return argument == name || argument.starts_with(name + "=");
        };
        // A lone "-" is standard input, not an option. After "--", every argument is taken as a
        // file, even one starting with "-".
        if (onlyFiles || argument == "-" || !argument.starts_with("-")) {
            options.inputs.push_back(argument);
        } else if (argument == "--") {
            onlyFiles = true;
        } else if (argument == "--recursive") {
            options.recursive = true;
        } else if (argument == "--binary") {
            options.binary = true;
        } else if (argument == "--add") {
            options.add = true;
        } else if (argument == "--decode") {
            options.decode = true;
        } else if (is("--decode-limit")) {
            options.decodeLimit = DecodeLimitOption(value("--decode-limit"));
        } else if (argument == "--progress") {
            options.progress = true;
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (is("--select")) {
            options.selectFiles.push_back(value("--select"));
        } else if (is("--part")) {
            options.part = ParsePartNumber(value("--part"));
        } else if (argument == "--merge") {
            options.merge = true;
        } else if (is("--jobs")) {
            options.jobs = JobsOption(value("--jobs"));
        } else if (is("--dump")) {
            options.dumpChunkSize = ChunkSizeOption(value("--dump"));
        } else if (!argument.starts_with("--")) {
            // Short options may be grouped: -ra; -j takes the rest of the group or the next
            // argument as its value (-j2, -rj 2).
            for (std::size_t k = 1; k < argument.size(); ++k) {
                // Each letter is a flag except j, which consumes the rest of the group or the next
                // argument.
                const char letter = argument[k];
                if (letter == 'j') {
                    if (k + 1 < argument.size())
                        options.jobs = JobsOption(argument.substr(k + 1));
                    else if (i + 1 < arguments.size())
                        options.jobs = JobsOption(arguments[++i]);
                    else
                        throw UsageError("-j needs a value");
                    // The rest of the group was the value of -j, so no more letters are read:
                    // "-rj2" sets recursive and two jobs.
                    break;
                }
                if (letter == 'r')
                    options.recursive = true;
                else if (letter == 'a')
                    options.binary = true;
                else if (letter == 'z')
                    options.decode = true;
                else if (letter == 'h')
                    options.help = true;
                else
                    throw UsageError(std::string("unknown option -") + letter);
            }
        } else {
            // Reached only by arguments starting with "--" that match no name above.
            throw UsageError("unknown option " + argument);
        }
    }
    // Help and version need no inputs and skip every check, so "--help" alone is accepted.
    if (options.help || options.version)
        return options;
    if (options.merge)
        CheckMergeOptions(options);
    if (options.inputs.empty())
        throw UsageError("no FILE to harvest (use - for standard input)");
    if (options.add && options.selectFiles.empty())
        throw UsageError("--add needs --select");
    // --dump with --select and no --add would write only the selected addresses, one a line, so
    // the chunk size would have no effect.
    if (options.dumpChunkSize && !options.selectFiles.empty() && !options.add)
        throw UsageError("--dump writes the whole list; with --select it needs --add");
    return options;
}

} // namespace quillmere
