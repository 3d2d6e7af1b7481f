/*
 * Drives TListTree through clicks, flag writes, deletions and clears on rows built by
 * AppendNamedRows. It compares the names, selected names, current row and focused row read back by
 * StateOf with each case, naming rows by their original number. Further tests check RowAt, the
 * column texts behind name and address, and that the one-step and Latin-1 appends equal the
 * general ones. Others check that out-of-range access throws ListIndexError carrying the index and
 * harms nothing, and that texts in the shared storage survive replacements, deletions and
 * rebuilds.
 */
#include "ListFixture.h"
#include "ListIndexError.h"
#include "QStringPrinter.h"
#include "TListTree.h"

#include <functional>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// Turns original row numbers into the names AppendNamedRows gave them; for example, {0, 2} gives
// r0 and r2.
std::vector<QString> Names(std::initializer_list<int> rows)
{
    std::vector<QString> names;
    for (int row : rows)
        names.push_back(QStringLiteral("r%1").arg(row));
    return names;
}

// -1 stands for no row and maps to the empty name StateOf leaves when there is no current or
// focused row.
QString Name(int row)
{
    return row < 0 ? QString() : QStringLiteral("r%1").arg(row);
}

// A list of `rows` rows, what the user and the commands did to it, and the state that must follow.
// Rows are given by their original number (row 3 is named "r3" wherever it moved).
struct RowCase {
    const char* name;
    int rows;
    std::function<void(TListTree&)> act;
    std::vector<QString> remaining;
    std::vector<QString> selected;
    // Original numbers of the current and focused rows, or -1 for none.
    int current;
    int focused;
};

void PrintTo(const RowCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class RowOperations : public testing::TestWithParam<RowCase> { };

TEST_P(RowOperations, LeaveRowsSelectionFocusAndCurrentRow)
{
    const RowCase& c = GetParam();
    TListTree list;
    AppendNamedRows(list, c.rows);
    c.act(list);
    const ListState state = StateOf(list);
    EXPECT_EQ(state.names, c.remaining);
    EXPECT_EQ(state.selected, c.selected);
    // The list's own selected count must agree with the flags found row by row.
    EXPECT_EQ(state.selectedCount, static_cast<int>(c.selected.size()));
    EXPECT_EQ(state.current, Name(c.current));
    EXPECT_EQ(state.focused, Name(c.focused));
}

const auto shift = Qt::ShiftModifier;
const auto ctrl = Qt::ControlModifier;

const RowCase rowCases[] = {
    { "AppendingTouchesNeitherSelectionNorFocus", 3, [](TListTree&) {}, Names({ 0, 1, 2 }), {}, -1,
        -1 },
    { "DeletingTheMiddleOfThreeMovesTheThirdUp", 3, [](TListTree& l) { l.DeleteRow(1); },
        Names({ 0, 2 }), {}, -1, -1 },
    { "DeletingTheCurrentLastRowMakesItsPredecessorCurrent", 3,
        [](TListTree& l) {
            // The click selects r2 and makes it both current and focused, so deleting it moves
            // both to r1.
            l.ClickRow(2, {});
            l.DeleteRow(2);
        },
        // the focus moved along and inverted the predecessor's flag
        Names({ 0, 1 }), Names({ 1 }), 1, 1 },
    { "DeletingTheOnlyRowLeavesNoCurrentRow", 1,
        [](TListTree& l) {
            l.ClickRow(0, {});
            l.DeleteRow(0);
        },
        {}, {}, -1, -1 },
    { "DeletingTheFocusedRowSelectsAndFocusesAnUnselectedNextRow", 4,
        [](TListTree& l) {
            // Deleting the focused r1 hands the focus, the current row and the flag to r2, which
            // moved into index 1.
            l.ClickRow(1, {});
            l.DeleteRow(1);
        },
        Names({ 0, 2, 3 }), Names({ 2 }), 2, 2 },
    { "DeletingAFocusedLastRowDeselectsASelectedPredecessor", 3,
        [](TListTree& l) {
            // Click then Shift-click selects r1 and r2, with r1 current and the focus on r2.
            l.ClickRow(1, {});
            l.ClickRow(2, shift);
            l.DeleteRow(2);
        },
        // the predecessor was current, so losing its flag leaves no current row
        Names({ 0, 1 }), {}, -1, 1 },
    { "DeletingTheCurrentUnfocusedRowKeepsTheNewCurrentRowsFlag", 6,
        [](TListTree& l) {
            // The Ctrl-click adds r5 and takes the focus there while r2 stays current. Deleting r2
            // makes r3, which moved into its index, current without setting its flag.
            l.ClickRow(2, {});
            l.ClickRow(5, ctrl);
            l.DeleteRow(2);
        },
        Names({ 0, 1, 3, 4, 5 }), Names({ 5 }), 3, 5 },
    { "DeletingAnUnrelatedRowKeepsSelectionFocusAndCurrentOnTheirRows", 6,
        [](TListTree& l) {
            // Row 1 is neither selected, current nor focused, so only the indices of the others
            // shift.
            l.ClickRow(4, {});
            l.ClickRow(5, ctrl);
            l.DeleteRow(1);
        },
        Names({ 0, 2, 3, 4, 5 }), Names({ 4, 5 }), 4, 5 },
    { "ClearListEmptiesEverything", 5,
        [](TListTree& l) {
            // The Shift range r1 to r3 must go too, leaving no current or focused row.
            l.ClickRow(1, {});
            l.ClickRow(3, shift);
            l.ClearList();
        },
        {}, {}, -1, -1 },
    { "ClearingAnEmptyListDoesNothing", 0, [](TListTree& l) { l.ClearList(); }, {}, {}, -1, -1 },
    { "SettingFlagsLeavesTheCurrentRow", 5,
        [](TListTree& l) {
            // Flag writes change neither the current row nor the focus set by the click.
            l.ClickRow(0, {});
            l.SetSelectedFlag(2, true);
            l.SetSelectedFlag(3, true);
        },
        Names({ 0, 1, 2, 3, 4 }), Names({ 0, 2, 3 }), 0, 0 },
    { "ClearingTheCurrentRowsFlagLeavesNoCurrentRow", 5,
        [](TListTree& l) {
            // The focus stays on r0 although its flag and the current row are gone.
            l.ClickRow(0, {});
            l.SetSelectedFlag(2, true);
            l.SetSelectedFlag(0, false);
        },
        Names({ 0, 1, 2, 3, 4 }), Names({ 2 }), -1, 0 },
    { "SettingAFlagTwiceCountsItOnce", 3,
        [](TListTree& l) {
            // The second write finds the flag already set and must not count it again. Clearing
            // r2, which was never set, changes nothing, and without a click there is no current or
            // focused row.
            l.SetSelectedFlag(1, true);
            l.SetSelectedFlag(1, true);
            l.SetSelectedFlag(2, false);
        },
        Names({ 0, 1, 2 }), Names({ 1 }), -1, -1 },
    { "ClickThenShiftClickThenCtrlClickKeepTheFirstRowCurrent", 10,
        [](TListTree& l) {
            // The Shift-click selects r3 to r7, and the Ctrl-click clears r5 and moves the focus
            // there while r3 stays current.
            l.ClickRow(3, {});
            l.ClickRow(7, shift);
            l.ClickRow(5, ctrl);
        },
        Names({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }), Names({ 3, 4, 6, 7 }), 3, 5 },
    { "CtrlClickCannotDeselectTheOnlySelectedRow", 4,
        [](TListTree& l) {
            l.ClickRow(2, {});
            l.ClickRow(2, ctrl);
        },
        Names({ 0, 1, 2, 3 }), Names({ 2 }), 2, 2 },
    { "DeletingSelectedRowsFromTheEndPassesTheFocusOn", 6,
        [](TListTree& l) {
            // Selects r1, r3 and r4, with r1 current and the focus on r4. When the loop deletes
            // the current r1, r2, now at index 1, becomes current without a flag.
            l.ClickRow(1, {});
            l.ClickRow(3, ctrl);
            l.ClickRow(4, ctrl);
            for (int row = l.RowCount() - 1; row >= 0; --row)
                if (l.SelectedFlag(row))
                    l.DeleteRow(row);
        },
        // deleting the focused r4 passed the focus to r5 and selected it, behind the loop
        Names({ 0, 2, 5 }), Names({ 5 }), 2, 5 },
};

INSTANTIATE_TEST_SUITE_P(List, RowOperations, testing::ValuesIn(rowCases),
    [](const testing::TestParamInfo<RowCase>& testCase) { return testCase.param.name; });

// After one of three rows is deleted, only indices 0 and 1 answer themselves; negative indices, 2
// and far-out indices answer -1.
TEST(ListRows, RowAtAnswersNoneOutsideTheList)
{
    TListTree list;
    AppendNamedRows(list, 3);
    list.DeleteRow(1);
    for (const auto& [index, expected] :
        { std::pair { -1, -1 }, { 0, 0 }, { 1, 1 }, { 2, -1 }, { 1000, -1 } })
        EXPECT_EQ(list.RowAt(index), expected) << "index " << index;
}

// AddColumnText returns the new text's index within the row, and text 0 is what RowAddress reads.
TEST(ListRows, ColumnTextsKeepTheirOrderAndDuplicates)
{
    TListTree list;
    const int row = list.AppendRow();
    EXPECT_EQ(list.AddColumnText(row, QStringLiteral("a@example.test")), 0);
    EXPECT_EQ(list.AddColumnText(row, QStringLiteral("x")), 1);
    EXPECT_EQ(list.AddColumnText(row, QStringLiteral("x")), 2);
    // Replaces text 0 instead of appending, so the count stays 3.
    list.SetRowAddress(row, QStringLiteral("b@example.test"));
    EXPECT_EQ(list.ColumnTextCount(row), 3);
    EXPECT_EQ(list.RowAddress(row), QStringLiteral("b@example.test"));
    EXPECT_EQ(list.ColumnText(row, 2), QStringLiteral("x"));
    // The name is kept apart from the column texts and was never set here.
    EXPECT_EQ(list.RowName(row), QString());
}

// Appending a row with its texts in one step leaves what the three steps leave, in both text forms
// the list keeps and with an empty address.
TEST(ListRows, AppendingWithTextsEqualsAppendingAndSettingThem)
{
    // Includes a character outside Latin-1 and an all-empty row, so an empty address must still
    // count as a column text.
    const std::pair<QString, QString> rows[] = {
        { QStringLiteral("user"), QStringLiteral("user@example.test") },
        { QStringLiteral(u"Jörg €"), QStringLiteral(u"jörg@example.test") },
        { QString(), QString() },
    };
    TListTree inOneStep;
    TListTree inThreeSteps;
    for (const auto& [name, address] : rows) {
        // Both ways must return the same new row index.
        EXPECT_EQ(inOneStep.AppendRow(name, address), inThreeSteps.AppendRow());
        inThreeSteps.SetRowName(inThreeSteps.RowCount() - 1, name);
        inThreeSteps.AddColumnText(inThreeSteps.RowCount() - 1, address);
    }
    ASSERT_EQ(inOneStep.RowCount(), inThreeSteps.RowCount());
    for (int row = 0; row < inOneStep.RowCount(); ++row) {
        EXPECT_EQ(inOneStep.RowName(row), inThreeSteps.RowName(row));
        EXPECT_EQ(inOneStep.RowAddress(row), inThreeSteps.RowAddress(row));
        EXPECT_EQ(inOneStep.ColumnTextCount(row), 1);
        EXPECT_FALSE(inOneStep.SelectedFlag(row));
    }
    // rowCount, the count the views see, catches up with RowCount once the pending appends are
    // published.
    inOneStep.PublishPendingChanges();
    EXPECT_EQ(inOneStep.rowCount(), 3);
}

// The Latin-1 form a load appends with leaves what the general form leaves, empty texts included.
TEST(ListRows, AppendingLatin1TextsEqualsAppendingAnyTexts)
{
    // The second row has a byte above 127, and the last two rows have an empty name, one with an
    // empty address too.
    const std::pair<QByteArray, QByteArray> rows[] = {
        { "user", "user@example.test" },
        { "j\xF6rg", "j\xF6rg@example.test" },
        { "", "@example.test" },
        { "", "" },
    };
    TListTree latin1;
    TListTree general;
    for (const auto& [name, address] : rows) {
        EXPECT_EQ(latin1.AppendRow(QLatin1StringView(name), QLatin1StringView(address)),
            general.AppendRow(QString::fromLatin1(name), QString::fromLatin1(address)));
    }
    ASSERT_EQ(latin1.RowCount(), general.RowCount());
    for (int row = 0; row < latin1.RowCount(); ++row) {
        EXPECT_EQ(latin1.RowName(row), general.RowName(row));
        EXPECT_EQ(latin1.RowAddress(row), general.RowAddress(row));
        EXPECT_EQ(latin1.ColumnTextCount(row), 1);
        EXPECT_FALSE(latin1.SelectedFlag(row));
    }
    // Texts written over later replace the Latin-1 ones in place as they would any others.
    latin1.SetRowAddress(0, QStringLiteral(u"\u20AC@example.test"));
    latin1.SetRowName(1, QStringLiteral("jo"));
    EXPECT_EQ(latin1.RowAddress(0), QStringLiteral(u"\u20AC@example.test"));
    EXPECT_EQ(latin1.RowName(1), QStringLiteral("jo"));
    // Row 1's address was never replaced and still reads the same as the general form stores it.
    EXPECT_EQ(latin1.RowAddress(1), QStringLiteral(u"j\u00F6rg@example.test"));
}

// Reading past the texts a row has, or a row the list does not have, is the list's error.
struct ErrorCase {
    const char* name;
    std::function<void(TListTree&)> act;
    const char* message;
};

void PrintTo(const ErrorCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class ListErrors : public testing::TestWithParam<ErrorCase> { };

TEST_P(ListErrors, RaiseListIndexErrorWithTheIndex)
{
    TListTree list;
    AppendNamedRows(list, 2);
    list.AppendRow(); // row 2 has no column texts
    try {
        GetParam().act(list);
        FAIL() << "no error raised";
    } catch (const ListIndexError& error) {
        // The message carries the offending index: for column-text access that is the text index,
        // not the row.
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.RowName(1), QStringLiteral("r1")); // nothing was damaged on the way
}

// RowAddress(2) reports 0 because row 2 lacks text 0, while RowName(3) reports the row number 3.
const ErrorCase errorCases[] = {
    { "AddressOfARowWithoutColumnTexts", [](TListTree& l) { l.RowAddress(2); },
        "List index out of bounds (0)" },
    { "ReplacingTheAddressOfARowWithoutColumnTexts",
        [](TListTree& l) { l.SetRowAddress(2, QStringLiteral("x@example.test")); },
        "List index out of bounds (0)" },
    { "ColumnTextBeyondTheAddress", [](TListTree& l) { l.ColumnText(0, 1); },
        "List index out of bounds (1)" },
    { "NameOfARowPastTheEnd", [](TListTree& l) { l.RowName(3); }, "List index out of bounds (3)" },
    { "DeletingRowMinusOne", [](TListTree& l) { l.DeleteRow(-1); },
        "List index out of bounds (-1)" },
    { "FlagOfARowPastTheEnd", [](TListTree& l) { l.SetSelectedFlag(7, true); },
        "List index out of bounds (7)" },
};

INSTANTIATE_TEST_SUITE_P(List, ListErrors, testing::ValuesIn(errorCases),
    [](const testing::TestParamInfo<ErrorCase>& testCase) { return testCase.param.name; });

// The texts live packed in shared storage; replacing and deleting must never let one row's text
// show through another's, also after the storage has been rebuilt to give freed space back.
TEST(ListTexts, SurviveReplacementsDeletionsAndStorageRebuilds)
{
    TListTree list;
    AppendNamedRows(list, 50);
    // Over 70000 characters, including one outside the Basic Multilingual Plane, so both size and
    // surrogate pairs are exercised.
    const QString wide = QStringLiteral("Zo\u00eb \U0001F600 ") + QString(70000, QChar(u'w'));
    for (int round = 0; round < 40; ++round) {
        list.SetRowName(7, wide + QString::number(round)); // longer than before: moves
        list.SetRowName(8, QStringLiteral("s%1").arg(round % 10)); // fits: stays in place
        // The address grows by one character each round, so it never fits its old place.
        list.SetRowAddress(9, QString(40000 + round, QChar(u'a')));
    }
    // Row 0 goes after all the rewrites, so every remaining row sits one index below its original
    // number.
    list.DeleteRow(0);
    for (int row = 0; row < list.RowCount(); ++row) {
        const int original = row + 1;
        if (original == 7) {
            EXPECT_EQ(list.RowName(row), wide + QStringLiteral("39"));
        } else if (original == 8) {
            EXPECT_EQ(list.RowName(row), QStringLiteral("s9"));
        } else if (original == 9) {
            EXPECT_EQ(list.RowAddress(row), QString(40039, QChar(u'a')));
        } else {
            EXPECT_EQ(list.RowName(row), QStringLiteral("r%1").arg(original));
            EXPECT_EQ(list.RowAddress(row), QStringLiteral("r%1@example.test").arg(original));
        }
    }
}

// An empty text is stored and replaced like any other.
TEST(ListTexts, EmptyTextsReplaceAndAreReplaced)
{
    TListTree list;
    AppendNamedRows(list, 2);
    list.SetRowName(0, QString());
    list.SetRowAddress(1, QString());
    list.SetRowName(1, QStringLiteral("longer than before"));
    EXPECT_EQ(list.RowName(0), QString());
    EXPECT_EQ(list.RowAddress(1), QString());
    // The empty address still counts as row 1's column text.
    EXPECT_EQ(list.ColumnTextCount(1), 1);
    EXPECT_EQ(list.RowName(1), QStringLiteral("longer than before"));
    EXPECT_EQ(list.RowAddress(0), QStringLiteral("r0@example.test"));
}

} // namespace
} // namespace quillmere
