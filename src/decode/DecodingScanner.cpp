#include "DecodingScanner.h"

#include "ByteSource.h"
#include "DecodeContext.h"
#include "HandOff.h"
#include "InputFile.h"
#include "ScanningSink.h"
#include "StreamDecoder.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace quillmere {

// The bytes of the file (or memory) being harvested, counted for the progress line.
class DecodingScanner::Source : public ByteSource {
public:
    explicit Source(InputFile& file)
        : m_file(&file)
    {
    }
    explicit Source(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    std::size_t Read(char* buffer, std::size_t size) override
    {
        std::size_t count;
        if (m_file) {
            count = m_file->Read(buffer, size);
        } else {
            const std::size_t at = static_cast<std::size_t>(m_bytesRead.load());
            count = std::min(size, m_bytes.size() - at);
            std::memcpy(buffer, m_bytes.data() + at, count);
        }
        m_bytesRead += count;
        return count;
    }

    std::uint64_t BytesRead() const { return m_bytesRead; }

private:
    InputFile* m_file = nullptr;
    std::string_view m_bytes;
    // Counted by the thread that decompresses ahead, read by the progress line.
    std::atomic<std::uint64_t> m_bytesRead = 0;
};

namespace {

// libarchive turns the DOS time of every zip member into a time_t with mktime, and with TZ unset
// glibc checks /etc/localtime again on each call: a system call per member, a third of the cost
// of a zip of small files. Naming that same file in TZ keeps the zone the process already uses
// and lets glibc keep it loaded. Set once, before the decoding threads start.
bool KeepLocalTimeZoneLoaded()
{
    if (!std::getenv("TZ"))
        setenv("TZ", ":/etc/localtime", 0);
    return true;
}

} // namespace

DecodingScanner::DecodingScanner(const DecodeOptions& options)
    : m_options(options)
{
    [[maybe_unused]] static const bool zoneKept = KeepLocalTimeZoneLoaded();
}

DecodingScanner::~DecodingScanner() = default;

std::uint64_t DecodingScanner::Scan(InputFile& file, TPattern& engine, const MatchHandler& onMatch,
    const ProblemHandler& onProblem, const BlockScanner::Listeners& listeners)
{
    Source source(file);
    Run(
        source, [&file] { return std::span<const char>(file.Map()); }, file.FullPath(), engine,
        onMatch, onProblem, listeners,
        // Standard input and pipes report no size: they may be large.
        file.SizeHint() > 0 ? file.SizeHint() : UINT64_MAX);
    // A mapped archive truncated meanwhile was decoded partly from zeros standing in for it.
    if (file.MappingCutShort())
        throw FileOpenError(file.FullPath(), kTruncatedWhileRead);
    return source.BytesRead();
}

void DecodingScanner::ScanBytes(std::string_view bytes, const std::string& label, TPattern& engine,
    const MatchHandler& onMatch, const ProblemHandler& onProblem)
{
    Source source(bytes);
    Run(
        source, [bytes] { return std::span<const char>(bytes); }, label, engine, onMatch, onProblem,
        {}, bytes.size());
}

void DecodingScanner::Run(Source& source, std::function<std::span<const char>()> wholeFile,
    const std::string& label, TPattern& engine, const MatchHandler& onMatch,
    const ProblemHandler& onProblem, const BlockScanner::Listeners& listeners, std::uint64_t size)
{
    const auto message = [&label](const std::string& member, const std::string& text) {
        std::string full = "Decoding \"" + label + "\"";
        if (!member.empty())
            full += ", member \"" + member + "\"";
        return full + ": " + text;
    };
    const std::function<void()> afterBlock = [&] {
        if (listeners.afterBlock)
            listeners.afterBlock(source.BytesRead());
    };
    ScanningSink sink(engine, onMatch, m_options.zeroBytes, listeners.beforeMatch, afterBlock,
        m_options.blockSize);
    DecodeContext context;
    context.decodedLimit = m_options.decodedLimit;

    if (size < m_options.handOffFrom) {
        // A small file: a thread of its own would cost more than it saves.
        context.report = [&](const std::string& member, const std::string& text) {
            if (onProblem)
                onProblem(message(member, text));
        };
        StreamDecoder decoder(context, sink, std::move(wholeFile));
        try {
            decoder.Decode(source, {}, 0);
        } catch (const DecodeLimitReached&) {
            // Reported where it happened; the rest of the file is left unread.
        } catch (...) {
            sink.Finish(); // what was read before a read error is still harvested
            throw;
        }
        sink.Finish();
        return;
    }

    // Decoding on a helper thread, scanning (and every handler) on this one.
    HandOff handOff;
    context.report = [&](const std::string& member, const std::string& text) {
        handOff.Report(message(member, text));
    };
    std::thread decoding([&] {
        std::exception_ptr error;
        try {
            StreamDecoder decoder(context, handOff, std::move(wholeFile));
            decoder.Decode(source, {}, 0);
        } catch (const DecodeLimitReached&) {
        } catch (const HandOff::Cancelled&) {
        } catch (...) {
            error = std::current_exception();
        }
        handOff.Close(error);
    });
    try {
        HandOff::Batch batch;
        while (handOff.Take(batch)) {
            std::size_t done = 0;
            for (auto& [position, problem] : batch.marks) {
                sink.Write(batch.bytes.data() + done, position - done);
                done = position;
                if (!problem)
                    sink.EndText();
                else if (onProblem)
                    onProblem(*problem);
            }
            sink.Write(batch.bytes.data() + done, batch.bytes.size() - done);
        }
    } catch (...) {
        handOff.Cancel();
        decoding.join();
        sink.Finish(); // what was read before a read error is still harvested
        throw;
    }
    decoding.join();
    sink.Finish();
}

} // namespace quillmere
