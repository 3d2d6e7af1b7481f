#include "AddressScanner.h"

#include "CaseName.h"
#include "PatternEngine.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace quillmere {
namespace {

std::vector<std::string> Scan(std::string_view text)
{
    TPattern engine;
    PrepareAddressEngine(engine);
    std::vector<std::string> matches;
    ScanText(engine, text, [&](std::string_view match) { matches.emplace_back(match); });
    return matches;
}

struct ScanCase {
    const char* name;
    std::string text;
    std::vector<std::string> matches;
    std::vector<std::string> rowNames;
};

void PrintTo(const ScanCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScanTextCases : public testing::TestWithParam<ScanCase> { };

TEST_P(ScanTextCases, FindsEveryAddressInOrder)
{
    const ScanCase& c = GetParam();
    const std::vector<std::string> matches = Scan(c.text);
    EXPECT_EQ(matches, c.matches);
    std::vector<std::string> names;
    for (const std::string& match : matches)
        names.emplace_back(RowNameFromAddress(match));
    EXPECT_EQ(names, c.rowNames);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanTextCases,
    testing::Values(ScanCase { "SentenceWithTwo", "Mail user@example.com. or x@y or a-b@c.d-e.f",
                        { "user@example.com", "a-b@c.d-e.f" }, { "user", "a-b" } },
        ScanCase { "NoDotAfterAt", "x@y", {}, {} },
        ScanCase { "FinalDotLeftOut", "a@b.c.", { "a@b.c" }, { "a" } },
        ScanCase { "CommaSeparated", "p@q.r,s@t.u", { "p@q.r", "s@t.u" }, { "p", "s" } },
        ScanCase { "NoAtSign", "nothing to see here.\r\n", {}, {} },
        ScanCase { "DoubleAt", "a@@b.c", {}, {} },
        ScanCase { "EndsAtLineBreak", "a@b.c\r\nd.e x@y\n.z", { "a@b.c" }, { "a" } },
        ScanCase { "StartsWithDotOrHyphen", "(.-x_1@y-2.z_3)", { ".-x_1@y-2.z_3" }, { ".-x_1" } },
        ScanCase { "ManyDomainParts", "<first.last@mail.example.co.uk>",
            { "first.last@mail.example.co.uk" }, { "first.last" } },
        ScanCase { "SecondAtStartsNothing", "a@b.c@d.e", { "a@b.c" }, { "a" } },
        ScanCase { "EightBitBytesAreNoAddressCharacters",
            "caf\xE9@x.y \xE9"
            "a@b.c\xE9",
            { "a@b.c" }, { "a" } }),
    CaseName());

TEST(ScanTextTest, CallsTheHookBeforeEachMatch)
{
    TPattern engine;
    PrepareAddressEngine(engine);
    std::string log;
    ScanText(
        engine, "a@b.c d@e.f", [&](std::string_view match) { log += std::string(match) + ";"; },
        [&] { log += "pump;"; });
    EXPECT_EQ(log, "pump;a@b.c;pump;d@e.f;");
}

// ScanText hands the engine cache-sized pieces; they must give exactly the matches of one pass of
// the engine over the whole text, also where addresses straddle a piece's end and where a line
// runs on longer than a piece.
TEST(ScanTextTest, PiecesFindTheMatchesOfOnePass)
{
    std::mt19937 random(99);
    const std::vector<std::string> pieces
        = { "a@b.c", " ", "\n", "\r\n", "user.name@example.org", "x", "@", ".", "-", "\xE9" };
    std::string text;
    while (text.size() < 3 * kScanPieceSize)
        text += pieces[random() % pieces.size()];
    text += std::string(2 * kScanPieceSize, 'a') + "@long.example\n";
    while (text.size() < 6 * kScanPieceSize)
        text += pieces[random() % pieces.size()];

    TPattern engine;
    PrepareAddressEngine(engine);
    std::vector<std::string> onePass;
    for (bool found = engine.Exec(text); found; found = engine.ExecNext())
        onePass.push_back(engine.MatchText(0));
    ASSERT_GT(onePass.size(), 1000u);
    EXPECT_EQ(Scan(text), onePass);
}

// A long stretch before the first "@" is passed over up to its last cut: the stretch may end in
// a line break or a space just before the address, or run right into it as its local part.
TEST(ScanTextTest, LongStretchesBeforeTheFirstAtLoseNoMatch)
{
    const std::string run(kScanPieceSize + 1000, 'r');
    const std::vector<std::string> texts = { run + "\na@b.c x@y.z", run + "@host.org",
        run + " @x.y k@x.y", std::string(kScanPieceSize + 7, ' ') + "q@x.y",
        run + "." + run + "@a.b\n", run + "@\nu@v.w" };
    TPattern engine;
    PrepareAddressEngine(engine);
    for (const std::string& text : texts) {
        std::vector<std::string> onePass;
        for (bool found = engine.Exec(text); found; found = engine.ExecNext())
            onePass.push_back(engine.MatchText(0));
        ASSERT_FALSE(onePass.empty());
        EXPECT_EQ(Scan(text), onePass) << text.substr(text.size() - 20);
    }
}

std::vector<std::string> OnePass(TPattern& engine, const std::string& text)
{
    std::vector<std::string> matches;
    for (bool found = engine.Exec(text); found; found = engine.ExecNext())
        matches.push_back(engine.MatchText(0));
    return matches;
}

// A cut is only safe when the two sides scanned alone give the matches of the whole. Texts made
// of address bytes alone (no line break to cut at) are tried at the cut of every prefix.
TEST(AddressSafeCutTest, NoMatchCrossesACutInRunsOfAddressBytes)
{
    std::mt19937 random(7);
    const std::vector<std::string> pieces
        = { "a", "b", "@", "@", ".", "-", "_", "x@y.z", "@@", ".@", "@.", "a.b", "c-d@e" };
    TPattern engine;
    PrepareAddressEngine(engine);
    int cutsTried = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i)
            text += pieces[random() % pieces.size()];
        const std::vector<std::string> whole = OnePass(engine, text);
        for (std::size_t length = 1; length <= text.size(); ++length) {
            const std::size_t cut = AddressSafeCut(std::string_view(text).substr(0, length));
            if (cut == 0)
                continue;
            ++cutsTried;
            std::vector<std::string> split = OnePass(engine, text.substr(0, cut));
            const std::vector<std::string> rest = OnePass(engine, text.substr(cut));
            split.insert(split.end(), rest.begin(), rest.end());
            ASSERT_EQ(split, whole) << '"' << text << "\" cut at " << cut;
        }
    }
    EXPECT_GT(cutsTried, 1000);
}

// The cut searches look at many bytes at once: the answer must not depend on where a line break
// or another separator falls among them, nor on the bytes left over at either end.
TEST(AddressSafeCutTest, FindsTheFirstAndLastSeparatorWhereverTheyFall)
{
    const std::string addressBytes = "aZ9_-.@";
    const std::string separators = std::string(" ,\xE9\x7F\t") + '\0';
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 80, 'a');
        for (char& byte : text)
            byte = addressBytes[random() % addressBytes.size()];
        // A few separators and line breaks at random places, sometimes none.
        for (int i = static_cast<int>(random() % 4); i > 0 && !text.empty(); --i)
            text[random() % text.size()] = separators[random() % separators.size()];
        if (random() % 3 == 0 && !text.empty())
            text[random() % text.size()] = random() % 2 ? '\n' : '\r';
        const std::size_t lineBreak = text.find_last_of("\r\n");
        const std::size_t other = text.find_last_not_of(addressBytes + "\r\n");
        if (lineBreak == std::string::npos && other == std::string::npos) {
            ASSERT_EQ(FirstAddressSafeCut(text), 0u) << testing::PrintToString(text);
            continue; // only address bytes: the tables above cover the backward search
        }
        const std::size_t expected = lineBreak != std::string::npos ? lineBreak + 1 : other + 1;
        ASSERT_EQ(AddressSafeCut(text), expected) << testing::PrintToString(text);
        const std::size_t first = text.find_first_not_of(addressBytes);
        ASSERT_EQ(FirstAddressSafeCut(text), first + 1) << testing::PrintToString(text);
    }
}

struct NameCase {
    const char* match;
    const char* name;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << '"' << c.match << '"';
}

class RowNameCases : public testing::TestWithParam<NameCase> { };

TEST_P(RowNameCases, TakesTheTrimmedTextBeforeTheFirstAt)
{
    EXPECT_EQ(RowNameFromAddress(GetParam().match), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowNameCases,
    testing::Values(NameCase { "user@example.com", "user" }, NameCase { "a@b@c.d", "a" },
        NameCase { "@x.y", "" }, NameCase { "no at sign", "" },
        NameCase { "\t Ann Lee \x01@x.y", "Ann Lee" }));

struct CutCase {
    const char* text;
    std::size_t cut;
};

void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class SafeCutCases : public testing::TestWithParam<CutCase> { };

TEST_P(SafeCutCases, CutsAfterTheLastPlaceNoAddressCrosses)
{
    EXPECT_EQ(AddressSafeCut(GetParam().text), GetParam().cut) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeCutCases,
    testing::Values(CutCase { "abc\ndef", 4 }, CutCase { "a b\rc@d", 4 },
        CutCase { "a\nb c", 2 }, // a line break wins over a later space
        CutCase { "x,y@z.w", 2 }, CutCase { "_a-b.c@d", 0 }, CutCase { "", 0 },
        // Only address bytes: after the last "@" whose run without dots ends at another "@".
        CutCase { "a@a@a", 2 }, CutCase { "a@b.c@d", 0 }, CutCase { "x@y-z@@", 6 },
        CutCase { "a@.b@c", 0 }, CutCase { "@@", 1 }, CutCase { "a@b", 0 }));

// Every byte value, inside a long run of address characters: the cut comes right after it exactly
// when no address can contain it.
TEST(AddressSafeCutTest, KnowsEveryByteValue)
{
    const std::string addressBytes
        = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.@";
    for (int value = 0; value < 256; ++value) {
        std::string text(21, 'a');
        text[11] = static_cast<char>(value);
        const bool inAddresses = addressBytes.find(static_cast<char>(value)) != std::string::npos;
        EXPECT_EQ(AddressSafeCut(text), inAddresses ? 0u : 12u) << "byte " << value;
    }
}

} // namespace
} // namespace quillmere
