// quillmere-harvest: Quillmere's address harvesting for scripts and large batches.
#include "HarvestOptions.h"
#include "Harvester.h"
#include "PartHarvest.h"
#include "PartMerge.h"
#include "QuillmereVersion.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace quillmere;
    try {
        // The program name in argv[0] is skipped.
        const HarvestOptions options
            = ParseHarvestOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help || options.version) {
            if (options.help)
                std::fputs(HarvestUsage(), stdout);
            else
                std::printf("quillmere-harvest %s\n", kQuillmereVersion);
            // If flushing the help or version text fails, such as on a write error, the exit code
            // is kTrouble rather than kFound.
            return std::fflush(stdout) == 0 ? kFound : kTrouble;
        }
        // Merge is checked before part, so it wins if both are given.
        if (options.merge)
            return RunMerge(options);
        if (options.part)
            return RunPartHarvest(options);
        return RunHarvester(options);
    } catch (const UsageError& error) {
        std::fprintf(
            stderr, "quillmere-harvest: %s\nTry 'quillmere-harvest --help'.\n", error.what());
        return kUsage;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillmere-harvest: %s\n", error.what());
        return kTrouble;
    }
}
