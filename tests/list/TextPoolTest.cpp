/*
 * Checks TextPool, which stores texts and hands back TextRef handles that View turns back into the
 * text. A TextRef reports its Length and whether the text went into the wide form, which the tests
 * expect only for texts with a character beyond Latin-1. Further tests cover the Latin-1 and UTF-8
 * ways in, and replacing a stored text through Store, including how much of the pool it leaves as
 * garbage. The last test spreads many texts over chunks, plus one very long text.
 */
#include "TextPool.h"

#include "CaseName.h"
#include "QStringPrinter.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace quillmere {
namespace {

using quillmere::PrintTo;

// A text and the form the pool keeps it in.
struct StoredCase {
    const char* name;
    QString text;
    // True when the pool is expected to keep the text in its wide form.
    bool wide;
};

class TextPoolForms : public testing::TestWithParam<StoredCase> { };

TEST_P(TextPoolForms, KeepsEveryTextAsGivenInTheSmallestForm)
{
    TextPool pool;
    const TextRef ref = pool.Add(GetParam().text);
    EXPECT_EQ(pool.View(ref).toString(), GetParam().text);
    EXPECT_EQ(ref.Wide(), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(Table, TextPoolForms,
    testing::Values(StoredCase { "Empty", QString(), false },
        StoredCase { "Ascii", QStringLiteral("user@example.com"), false },
        StoredCase { "Latin1Letters", QStringLiteral(u"J\u00F6rg \u00FF"), false },
        // U+0080..U+009F are Latin-1 code points too, though 1252 gives their bytes to others.
        StoredCase { "C1Control", QString(QChar(0x0080)), false },
        StoredCase { "EuroSign", QStringLiteral(u"5 \u20AC"), true },
        StoredCase { "Cjk", QStringLiteral(u"\u4E2D\u6587"), true },
        StoredCase { "SurrogatePair", QStringLiteral(u"x\U0001F600"), true }),
    CaseName());

TEST(TextPool, TakesLatin1AndUtf8TextsAsTheyAre)
{
    TextPool pool;
    // The byte 0xE9 is é in Latin-1, so the stored text reads "café" and stays narrow.
    const TextRef latin1 = pool.Add(QLatin1StringView("caf\xE9"));
    // The euro sign lies beyond Latin-1, so this text is wide, though é alone would have kept it
    // narrow.
    const TextRef utf8 = pool.Add(QUtf8StringView(u8"\u20AC and \u00E9"));
    EXPECT_EQ(pool.View(latin1).toString(), QStringLiteral(u"caf\u00E9"));
    EXPECT_EQ(pool.View(utf8).toString(), QStringLiteral(u"\u20AC and \u00E9"));
    EXPECT_FALSE(latin1.Wide());
    EXPECT_TRUE(utf8.Wide());
}

// Latin-1 texts have a way in of their own, which must store what the general one stores.
TEST(TextPool, Latin1TextsAreStoredAsAnyTextWouldBe)
{
    TextPool latin1;
    TextPool general;
    // The empty text and the one with byte 0xE9 cover the zero-length edge and the upper half of
    // Latin-1.
    for (const char* text : { "user@example.com", "", "caf\xE9", "x" }) {
        const TextRef viaLatin1 = latin1.Add(QLatin1StringView(text));
        const TextRef viaAny = general.Add(QAnyStringView(QString::fromLatin1(text)));
        EXPECT_EQ(latin1.View(viaLatin1).toString(), general.View(viaAny).toString()) << text;
        EXPECT_EQ(viaLatin1.Length(), viaAny.Length()) << text;
        EXPECT_FALSE(viaLatin1.Wide()) << text;
    }
    // Both pools took the same four texts, so equal used lengths show that neither way in stored
    // anything extra.
    EXPECT_EQ(latin1.UsedLength(), general.UsedLength());
}

// What a replacement leaves behind: the old place is reused when the new text fits there in the
// same form; otherwise the old place becomes garbage.
struct ReplaceCase {
    const char* name;
    QString before;
    QString after;
    bool samePlace;
    std::size_t garbage;
};

class TextPoolReplace : public testing::TestWithParam<ReplaceCase> { };

TEST_P(TextPoolReplace, ReusesThePlaceOnlyWhenTheTextFits)
{
    const ReplaceCase c = GetParam();
    TextPool pool;
    const TextRef before = pool.Add(c.before);
    // Added right after before, so a longer text written over before's place would run into
    // neighbour; the check on neighbour below catches that.
    const TextRef neighbour = pool.Add(QStringLiteral("neighbour"));
    TextRef after = before;
    pool.Store(after, c.after);
    EXPECT_EQ(pool.View(after).toString(), c.after);
    EXPECT_EQ(pool.View(neighbour).toString(), QStringLiteral("neighbour"));
    // An empty result never counts as the same place, which is why ByEmpty expects false.
    const bool samePlace = after.Length() > 0 && after.Wide() == before.Wide()
        && after.chunk == before.chunk && after.offset == before.offset;
    EXPECT_EQ(samePlace, c.samePlace);
    EXPECT_EQ(pool.GarbageLength(), c.garbage);
}

// Garbage counts the characters left unused: Shorter leaves 6 - 2 = 4, Longer abandons the old 2,
// WideByNarrow abandons 2 wide characters and ByEmpty all 3.
INSTANTIATE_TEST_SUITE_P(Table, TextPoolReplace,
    testing::Values(
        ReplaceCase { "Shorter", QStringLiteral("abcdef"), QStringLiteral("xy"), true, 4 },
        ReplaceCase { "SameLength", QStringLiteral("abc"), QStringLiteral("xyz"), true, 0 },
        ReplaceCase { "Longer", QStringLiteral("ab"), QStringLiteral("wxyz"), false, 2 },
        ReplaceCase {
            "NarrowByWide", QStringLiteral("abcdef"), QStringLiteral(u"\u20AC"), false, 6 },
        ReplaceCase {
            "WideByNarrow", QStringLiteral(u"\u20AC\u20AC"), QStringLiteral("a"), false, 2 },
        ReplaceCase { "ByEmpty", QStringLiteral("abc"), QString(), false, 3 }),
    CaseName());

TEST(TextPool, TextsAcrossManyChunksAndLongerThanAChunkStayIntact)
{
    TextPool pool;
    std::vector<std::pair<TextRef, QString>> stored;
    // Every seventh text (i = 0, 7, 14, ...) holds a euro sign, so wide and narrow texts are mixed
    // across the chunks.
    for (int i = 0; i < 40000; ++i) {
        const QString text = i % 7 == 0 ? QStringLiteral(u"\u20AC%1").arg(i)
                                        : QStringLiteral("user%1@example.com").arg(i);
        stored.emplace_back(pool.Add(text), text);
    }
    // 300000 characters, meant to be longer than one chunk.
    const QString huge(300000, QChar(u'x'));
    stored.emplace_back(pool.Add(huge), huge);
    // A short text added after the huge one shows that adding goes on normally afterwards.
    stored.emplace_back(pool.Add(QStringLiteral("after")), QStringLiteral("after"));
    for (const auto& [ref, text] : stored)
        ASSERT_EQ(pool.View(ref).toString(), text);
}

} // namespace
} // namespace quillmere
