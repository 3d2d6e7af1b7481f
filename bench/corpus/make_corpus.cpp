// quillmere-make-corpus KIND SIZE_MB OUTPUT
// Writes one of the seeded benchmark corpora to a file, for the command-line comparisons.
#include "CorpusGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    using namespace quillmere::bench;
    // Any other argument count prints the usage with every corpus name and exits with 64, as an
    // unknown kind does.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s KIND SIZE_MB OUTPUT\nkinds:", argv[0]);
        for (const CorpusInfo& corpus : AllCorpora())
            std::fprintf(stderr, " %.*s", static_cast<int>(corpus.name.size()), corpus.name.data());
        std::fprintf(stderr, "\n");
        return 64;
    }
    const std::string kind = argv[1];
    // SIZE_MB may be fractional and is in MiB: 0.5 gives 524288 bytes, and text atof cannot read
    // gives 0, an empty file.
    const double megabytes = std::atof(argv[2]);
    for (const CorpusInfo& corpus : AllCorpora()) {
        if (corpus.name != kind)
            continue;
        const std::string text
            = GenerateCorpus(corpus.kind, static_cast<std::size_t>(megabytes * 1024 * 1024));
        std::FILE* file = std::fopen(argv[3], "wb");
        // Failing to open, a short write or a failed close each report through perror and exit
        // with 2.
        if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size()
            || std::fclose(file) != 0) {
            std::perror(argv[3]);
            return 2;
        }
        return 0;
    }
    std::fprintf(stderr, "unknown corpus kind: %s\n", argv[1]);
    return 64;
}
