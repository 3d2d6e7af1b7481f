/*
 * Checks that the decoding scanner finds the same email addresses in encoded input as in plain
 * text, and that it reports faults in that input. DecodeBytes runs one DecodingScanner over the
 * bytes with a freshly prepared address engine and gathers the matches and problem messages.
 * Utf16, Deflated, Gzipped and Pdf build the encoded inputs. The table-driven cases cover text
 * encodings, mail transfer encodings and parts, and PDF streams, each in several block sizes and
 * both on and off a helper thread. Other tests keep what came before a corrupt or cut-off stream,
 * compare block scanning with one ScanText of the whole text, and check how SniffFormat picks a
 * step from the first bytes.
 */
#include "AddressScanner.h"
#include "DecodingScanner.h"
#include "FormatSniffer.h"
#include "PatternEngine.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace quillmere {
namespace {

using namespace std::string_literals;

// Matches in the order the scanner reports them, and problem messages exactly as given.
struct Decoded {
    std::vector<std::string> matches;
    std::vector<std::string> problems;
};

// A new engine is prepared on every call, so no scanner or engine state carries from one decoding
// to the next.
Decoded DecodeBytes(const std::string& bytes, std::size_t blockSize,
    ZeroByteRule zeroBytes = ZeroByteRule::EndsText, bool onAHelperThread = false)
{
    TPattern engine;
    PrepareAddressEngine(engine);
    DecodeOptions options;
    options.blockSize = blockSize;
    options.zeroBytes = zeroBytes;
    // The onAHelperThread flag chooses the value: 0 asks for decoding on a helper thread, and the
    // largest 64-bit value keeps it on this thread.
    options.handOffFrom = onAHelperThread ? 0 : UINT64_MAX;
    Decoded decoded;
    // Each match is copied into an owned string inside the callback, so the test keeps no view
    // into the scanner's buffers.
    DecodingScanner(options).ScanBytes(
        bytes, "in", engine, [&](std::string_view match) { decoded.matches.emplace_back(match); },
        [&](const std::string& message) { decoded.problems.push_back(message); });
    return decoded;
}

// Splits each UTF-16 code unit into two bytes, low byte first when little is set. For example,
// u'A' (0x0041) gives 41 00 little-endian and 00 41 big-endian. A surrogate pair stays two units,
// as the u16string holds them.
std::string Utf16(const std::u16string& text, bool little)
{
    std::string bytes;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += little ? std::string { low, high } : std::string { high, low };
    }
    return bytes;
}

std::string Deflated(const std::string& text)
{
    // compress writes a zlib-format stream, the kind a PDF Flate stream holds. compressBound gives
    // room for any input, and size comes back as the bytes actually written, so the string is cut
    // to that length.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
        reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

std::string Gzipped(const std::string& text)
{
    z_stream zlib {};
    // Window bits of 15 + 16 ask zlib for a gzip wrapper instead of its own header. With a buffer
    // of deflateBound plus slack, one deflate call with Z_FINISH completes the stream, and
    // total_out is its length.
    deflateInit2(&zlib, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zlib, static_cast<uLong>(text.size())) + 32, '\0');
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zlib.avail_in = static_cast<uInt>(text.size());
    zlib.next_out = reinterpret_cast<Bytef*>(out.data());
    zlib.avail_out = static_cast<uInt>(out.size());
    deflate(&zlib, Z_FINISH);
    out.resize(zlib.total_out);
    deflateEnd(&zlib);
    return out;
}

// Builds just enough PDF for the scanner: the version line, then each stream with its /Length and
// the stream and endstream keywords around data framed by CRLF. No object numbers or
// cross-reference table are written.
std::string Pdf(const std::vector<std::string>& streams)
{
    std::string pdf = "%PDF-1.5\n";
    for (const std::string& stream : streams)
        pdf += "<< /Length " + std::to_string(stream.size()) + " >>\nstream\r\n" + stream
            + "\r\nendstream\nendobj\n";
    return pdf;
}

struct StepCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> matches;
};

// gtest finds this overload and prints a failing parameter by its name instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.name;
}

class DecodeSteps : public testing::TestWithParam<StepCase> { };

// Each step must find the same addresses whatever the size of the blocks the decoded bytes are
// scanned in, down to a single byte, and whether it decodes on a helper thread or not.
TEST_P(DecodeSteps, FindTheAddressesInAnyBlockSize)
{
    // Block sizes run from kScanPieceSize down to 5 and 1 bytes, so an address or an encoded token
    // gets split at every possible place. Each size runs both on and off a helper thread, six runs
    // per case.
    for (const bool helper : { false, true }) {
        for (const std::size_t blockSize :
            { kScanPieceSize, std::size_t { 5 }, std::size_t { 1 } }) {
            const Decoded decoded
                = DecodeBytes(GetParam().bytes, blockSize, ZeroByteRule::EndsText, helper);
            EXPECT_EQ(decoded.matches, GetParam().matches)
                << "block size " << blockSize << (helper ? ", helper thread" : "");
            EXPECT_EQ(decoded.problems, std::vector<std::string>());
        }
    }
}

// Headers that most mail cases start with. Its From address is found first, so it leads each of
// their expected lists.
const std::string kMailHead = "From: ann@example.com\r\nSubject: x\r\n";

// A mark picks UTF-16 in either byte order, or UTF-8 converted to the code page; UTF-16 without a
// mark is still recognised; bytes with no mark are scanned as they are, and a 0xff byte just ends
// a word.
INSTANTIATE_TEST_SUITE_P(Text, DecodeSteps,
    testing::Values(StepCase { "Utf16LittleEndianMark", "\xff\xfe"s + Utf16(u"to x@y.org!", true),
                        { "x@y.org" } },
        StepCase {
            "Utf16BigEndianMark", "\xfe\xff"s + Utf16(u"to x@y.org!", false), { "x@y.org" } },
        StepCase { "Utf16NoMark", Utf16(u"to wide@y.org and more", true), { "wide@y.org" } },
        // A character outside the code page becomes '?', which no address holds; a pair of
        // surrogates is one character.
        StepCase { "Utf16OutsideTheCodePage", Utf16(u"a\u4e00b@c.org d\U0001F600e@f.org", true),
            { "b@c.org", "e@f.org" } },
        StepCase { "Utf16OddLastByteDropped", Utf16(u"odd@x.org", true) + "z", { "odd@x.org" } },
        StepCase { "Utf8MarkToCodePage",
            "\xef\xbb\xbf"
            "caf\xc3\xa9 x@y.org\xe2\x82\xac",
            { "x@y.org" } },
        StepCase { "PlainBytesAsTheyAre", "plain@x.org\r\nno\xffyes@y.org",
            { "plain@x.org", "yes@y.org" } }));

// In the first case, "exa=" plus a line break joins with "mple.com", and "=3D" turns into '=',
// which ends the address. In the second case, "=40" gives '@', while the broken escapes "=zz" and
// the cut-off "=4" give neither a match nor a problem.
INSTANTIATE_TEST_SUITE_P(Mail, DecodeSteps,
    testing::Values(StepCase { "QuotedPrintableSoftBreakJoins",
                        kMailHead
                            + "Content-Transfer-Encoding: "
                              "quoted-printable\r\n\r\njohn.doe@exa=\r\nmple.com=3D=\nx\r\n",
                        { "ann@example.com", "john.doe@example.com" } },
        StepCase { "QuotedPrintableLowerCaseHexAndBrokenEscape",
            kMailHead + "Content-Transfer-Encoding: Quoted-Printable\n\na=40b.org =zz c=4\n",
            { "ann@example.com", "a@b.org" } },
        StepCase { "Base64AcrossLines",
            kMailHead
                + "Content-Transfer-Encoding: "
                  "base64\r\n\r\nPGI+aGlkZGVu\r\nQGJhc2U2NC5v\r\ncmc8L2I+\r\n",
            { "ann@example.com", "hidden@base64.org" } },
        StepCase { "PartsOfAMultipartEachTheirOwn",
            kMailHead
                + "Content-Type: multipart/mixed;\r\n\tboundary=\"b 1\"\r\n\r\n--b 1\r\n"
                  "Content-Transfer-Encoding: base64\r\n\r\ncXBAcXAub3Jn\r\n--b 1\r\n\r\n"
                  "plain@part.org =41\r\n--b 1--\r\n",
            { "ann@example.com", "qp@qp.org", "plain@part.org" } },
        // "YUBiLm9yZw==" is a@b.org; "eEB5Lm9yZwBwQHEub3Jn" is x@y.org, a zero byte, p@q.org.
        StepCase { "BinaryBase64PartsStayEncoded",
            kMailHead
                + "Content-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                  "YUBiLm9yZw==\r\n",
            { "ann@example.com" } },
        StepCase { "ZeroBytesInADecodedPartBreakTheLine",
            kMailHead + "Content-Transfer-Encoding: base64\r\n\r\neEB5Lm9yZwBwQHEub3Jn\r\n",
            { "ann@example.com", "x@y.org", "p@q.org" } },
        StepCase { "MboxMessagesStartAfresh",
            "From ann@example.com Sat Jan 1\nContent-Transfer-Encoding: base64\n\n"
            "YUBiLm9yZw==\nFrom bob@x.org Sat Jan 1\nSubject: y\n\nYUBiLm9yZw==\n",
            { "ann@example.com", "a@b.org", "bob@x.org" } }));

// Streams that are not Flate data are scanned raw: the binary stream gives no match and no
// problem. "endstream" ahead of any stream and a word such as "streamy" start no stream, so that
// text is scanned as it is.
INSTANTIATE_TEST_SUITE_P(Pdf, DecodeSteps,
    testing::Values(
        StepCase { "FlateStreamsInflated",
            Pdf({ Deflated("(one@pdf.org) Tj"), Deflated("/URI (mailto:two@pdf.org)") }),
            { "one@pdf.org", "two@pdf.org" } },
        StepCase { "ZeroBytesInAStreamBreakTheLine", Pdf({ Deflated("font\0a@b.org\0c@d.org"s) }),
            { "a@b.org", "c@d.org" } },
        StepCase { "OtherStreamsAsTheyAre", Pdf({ "(plain@pdf.org) Tj", "\xff\xd8 jpeg" }),
            { "plain@pdf.org" } },
        StepCase { "KeywordOnlyAtAStreamStart",
            "%PDF-1.5\nendstream\nx@y.org streamy\nstream z@w.org\n", { "x@y.org", "z@w.org" } }));

TEST(DecodeStepsProblems, CorruptFlateStreamIsReportedWhatCameBeforeKept)
{
    // A zlib header, a stored block with the text, then a block of the reserved type 3.
    const std::string text = "(lost@pdf.org) ";
    const auto length = static_cast<char>(text.size());
    // The text is stored uncompressed ahead of the bad block, so its address must still reach the
    // scanner before the fault stops the stream.
    const std::string broken = "\x78\x9c\x00"s + length + '\0' + static_cast<char>(~length) + '\xff'
        + text + "\x07 more";
    const std::string pdf = Pdf({ broken, Deflated("(kept@pdf.org)") });
    const Decoded decoded = DecodeBytes(pdf, kScanPieceSize, ZeroByteRule::EndsText, true);
    EXPECT_EQ(decoded.matches, std::vector<std::string>({ "lost@pdf.org", "kept@pdf.org" }));
    // The message names the stream by the offset of its first data byte. Here the 9-byte version
    // line plus the 17 bytes of "<< /Length 28 >>\n" put "stream\r\n" at 26, so the data, and the
    // number in the message, start at 34.
    const std::string start = std::to_string(pdf.find("stream\r\n") + 8);
    EXPECT_EQ(decoded.problems,
        std::vector<std::string>({ "Decoding \"in\", member \"stream at byte " + start
            + "\": corrupt Flate data, cut off" }));
}

// A truncated gzip of text whose address comes first and then much more than a block: the
// address is found and the fault reported, on this thread or a helper, in any block size.
TEST(DecodeStepsProblems, TruncatedStreamKeepsWhatCameBefore)
{
    // About 3 MiB of random letters follow the first address, far more than a block. The fixed
    // seed makes the text the same on every run.
    std::string text = "first@gzip.org\n";
    std::mt19937 random(3);
    while (text.size() < (std::size_t { 3 } << 20))
        text += static_cast<char>('a' + random() % 26);
    const std::string gzip = Gzipped(text + "\nlast@gzip.org\n");
    // Half the gzip still holds the first address, but it loses the last address and the gzip
    // trailer, so decoding must stop with a truncation report.
    const std::string truncated = gzip.substr(0, gzip.size() / 2);
    for (const bool helper : { false, true }) {
        for (const std::size_t blockSize : { kScanPieceSize, std::size_t { 4096 } }) {
            const Decoded decoded
                = DecodeBytes(truncated, blockSize, ZeroByteRule::EndsText, helper);
            EXPECT_EQ(decoded.matches, std::vector<std::string>({ "first@gzip.org" }));
            EXPECT_EQ(decoded.problems,
                std::vector<std::string>({ "Decoding \"in\": truncated gzip input" }));
        }
        // The whole gzip gives both addresses with the same thread setting, so the truncation
        // alone is what hides the last one.
        const Decoded whole = DecodeBytes(gzip, kScanPieceSize, ZeroByteRule::EndsText, helper);
        EXPECT_EQ(whole.matches, std::vector<std::string>({ "first@gzip.org", "last@gzip.org" }));
    }
}

// A fault met while an attached image is passed over (unscanned) is still a fault.
TEST(DecodeStepsProblems, FaultInsideAnUnscannedAttachmentIsReported)
{
    std::mt19937 random(5);
    std::string image;
    // A megabyte of random base64 characters stands in for the image data. As an image/png part it
    // is passed over unscanned, and half the gzip ends well inside it.
    while (image.size() < 1000000)
        image += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[random() % 64];
    const std::string mail = kMailHead
        + "Content-Type: multipart/mixed; boundary=B\r\n\r\n--B\r\nContent-Type: image/png\r\n"
          "Content-Transfer-Encoding: base64\r\n\r\n"
        + image + "\r\n--B--\r\n";
    const std::string gzip = Gzipped(mail);
    for (const bool helper : { false, true }) {
        const Decoded decoded = DecodeBytes(
            gzip.substr(0, gzip.size() / 2), kScanPieceSize, ZeroByteRule::EndsText, helper);
        EXPECT_EQ(decoded.matches, std::vector<std::string>({ "ann@example.com" }));
        EXPECT_EQ(decoded.problems,
            std::vector<std::string>({ "Decoding \"in\": truncated gzip input" }));
    }
}

TEST(DecodeStepsZeroBytes, EndTheTextOrBreakTheLine)
{
    const std::string bytes = "a@b.org\0hidden@x.org"s;
    // Block size 64 holds the whole input. EndsText stops at the zero byte, while LineBreak treats
    // it as a line break, so the address after it is found too.
    EXPECT_EQ(DecodeBytes(bytes, 64).matches, std::vector<std::string>({ "a@b.org" }));
    EXPECT_EQ(DecodeBytes(bytes, 64, ZeroByteRule::LineBreak).matches,
        std::vector<std::string>({ "a@b.org", "hidden@x.org" }));
}

// The slower, plainer twin: one scan of the whole text. Random texts of address characters, line
// breaks and other bytes, scanned in random block sizes, must give exactly its matches.
TEST(DecodeStepsBlocks, MatchOneScanOfTheWholeText)
{
    std::mt19937 random(7);
    // '@' appears three times so that addresses form often. Texts of 0 to 2999 bytes are cut into
    // blocks of 1 to 300 bytes, and the fixed seed repeats the same 200 rounds.
    const std::string alphabet = "ab.-_@@@ \n\r,xyz09";
    TPattern engine;
    PrepareAddressEngine(engine);
    for (int round = 0; round < 200; ++round) {
        std::string text(random() % 3000, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        std::vector<std::string> whole;
        // ScanText over the whole text in one go gives the reference matches.
        ScanText(engine, text, [&](std::string_view match) { whole.emplace_back(match); });
        const std::size_t blockSize = 1 + random() % 300;
        EXPECT_EQ(DecodeBytes(text, blockSize).matches, whole) << "round " << round;
    }
}

// The first bytes of an input and the step SniffFormat must choose for them.
struct SniffCase {
    const char* name;
    std::string head;
    StreamFormat format;
};

void PrintTo(const SniffCase& c, std::ostream* out)
{
    *out << c.name;
}

class Sniffing : public testing::TestWithParam<SniffCase> { };

TEST_P(Sniffing, ChoosesTheStep)
{
    EXPECT_EQ(SniffFormat(GetParam().head), GetParam().format);
}

// The bytes after "BZh9" decide, since a text starting with the same four letters stays Raw. Tar
// is known by "ustar" at offset 257, right after the 257 filler bytes. Lines shaped like headers
// are not enough for Mail, and a From field after the blank line that ends the header block does
// not count.
INSTANTIATE_TEST_SUITE_P(Heads, Sniffing,
    testing::Values(SniffCase { "Zip", "PK\x03\x04rest", StreamFormat::Archive },
        SniffCase { "Gzip", "\x1f\x8b\x08\x00", StreamFormat::Archive },
        SniffCase { "Bzip2", "BZh91AY&SY....", StreamFormat::Archive },
        SniffCase { "TextStartingLikeBzip2", "BZh9 is a word\n", StreamFormat::Raw },
        SniffCase { "Tar", std::string(257, 'x') + "ustar"s + '\0' + "00", StreamFormat::Archive },
        SniffCase {
            "MailHeaders", "Received: by x\r\nFrom: a@b.org\r\n\r\nbody", StreamFormat::Mail },
        SniffCase { "Mbox", "From a@b.org Sat\nSubject: s\n\n", StreamFormat::Mail },
        SniffCase { "HeaderLikeTextIsNoMail", "Note: call me\nLater: maybe\n", StreamFormat::Raw },
        SniffCase {
            "FieldAfterTheHeaderBlockIsNoMail", "Note: x\n\nFrom: a@b.org\n", StreamFormat::Raw },
        SniffCase { "Pdf", "%PDF-1.7\n", StreamFormat::Pdf },
        SniffCase { "BinaryWithZerosEverywhereIsRaw", std::string(64, '\0'), StreamFormat::Raw },
        SniffCase { "ShortText", "a", StreamFormat::Raw }),
    [](const testing::TestParamInfo<SniffCase>& param) { return param.param.name; });

} // namespace
} // namespace quillmere
