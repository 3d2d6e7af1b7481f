// The floor a harvester cannot beat on one core: memchr for "@" over a file already in memory
// (read whole first, so only the search is timed). Prints the best of RUNS passes in MB/s.
//
//   quillmere-memchr-floor FILE [RUNS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [RUNS]\n", argv[0]);
        return 64;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) {
        std::perror(argv[1]);
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    double best = 0;
    std::size_t ats = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        ats = 0;
        const char* at = bytes.data();
        const char* const end = bytes.data() + bytes.size();
        while ((at
            = static_cast<const char*>(std::memchr(at, '@', static_cast<std::size_t>(end - at))))) {
            ++ats;
            ++at;
        }
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        const double rate = static_cast<double>(bytes.size()) / 1e6 / seconds.count();
        best = rate > best ? rate : best;
    }
    std::printf("%.0f\n", best);
    std::fprintf(stderr, "%zu \"@\" in %zu bytes\n", ats, bytes.size());
    return 0;
}
