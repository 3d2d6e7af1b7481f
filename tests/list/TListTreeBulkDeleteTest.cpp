#include "ListFixture.h"
#include "ListIndexError.h"
#include "QStringPrinter.h"
#include "TListTree.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <vector>

namespace quillmere {
namespace {

// Deleting many rows at once must end exactly where deleting them one by one from the last index
// down ends (the row-by-row rules move the focus and the current row, and invert the flag of the
// row that receives the focus, at every step). The plain loop is the twin the fast path is
// checked against.
void DeleteOneByOne(TListTree& list, const std::vector<int>& rows)
{
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        list.DeleteRow(*row);
}

// Brings a list into a state the user can reach: clicks with and without Shift and Ctrl, cursor
// keys, Space, clicks below the last row and flags set by the commands.
void RandomSelection(TListTree& list, std::mt19937& random)
{
    const int rows = list.RowCount();
    std::uniform_int_distribution<int> anyRow(0, rows - 1);
    std::uniform_int_distribution<int> action(0, 7);
    const int steps = std::uniform_int_distribution<int>(0, 8)(random);
    for (int step = 0; step < steps; ++step) {
        switch (action(random)) {
        case 0:
            list.ClickRow(anyRow(random), Qt::NoModifier);
            break;
        case 1:
            list.ClickRow(anyRow(random), Qt::ControlModifier);
            break;
        case 2:
            list.ClickRow(anyRow(random), Qt::ShiftModifier);
            break;
        case 3:
            list.ClickRow(-1, Qt::NoModifier);
            break;
        case 4:
            list.MoveFocus(TListTree::Move::Down, 3, Qt::ControlModifier);
            break;
        case 5:
            list.PressSpace(Qt::ControlModifier);
            break;
        default:
            list.SetSelectedFlag(anyRow(random), action(random) % 2 == 0);
            break;
        }
    }
}

std::vector<int> RandomRows(int rowCount, std::mt19937& random)
{
    // Sometimes a few rows, sometimes most of them, sometimes all.
    const double share = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    std::bernoulli_distribution taken(share);
    std::vector<int> rows;
    for (int row = 0; row < rowCount; ++row) {
        if (taken(random))
            rows.push_back(row);
    }
    return rows;
}

TEST(ListBulkDelete, EndsWhereDeletingRowByRowFromTheLastDownEnds)
{
    std::mt19937 random(20261212);
    for (int round = 0; round < 4000; ++round) {
        const int rowCount = std::uniform_int_distribution<int>(1, 14)(random);
        TListTree bulk;
        TListTree single;
        AppendNamedRows(bulk, rowCount);
        AppendNamedRows(single, rowCount);
        const std::mt19937 before = random;
        RandomSelection(bulk, random);
        random = before;
        RandomSelection(single, random);
        ASSERT_EQ(StateOf(bulk), StateOf(single));

        // The delete command's set: the selected rows; here also any other set of rows.
        std::vector<int> rows;
        if (round % 2 == 0) {
            for (int row = 0; row < rowCount; ++row) {
                if (bulk.SelectedFlag(row))
                    rows.push_back(row);
            }
        } else {
            rows = RandomRows(rowCount, random);
        }
        const ListState start = StateOf(bulk);
        bulk.DeleteRows(rows);
        DeleteOneByOne(single, rows);
        ASSERT_EQ(StateOf(bulk), StateOf(single))
            << "round " << round << ", from " << testing::PrintToString(start);
        ASSERT_EQ(bulk.RowCount(), rowCount - static_cast<int>(rows.size()));
    }
}

TEST(ListBulkDelete, KeepsTheTextsOfTheRowsThatStayAcrossStorageRebuilds)
{
    // Enough text for the freed space to be given back, which rebuilds the text storage.
    TListTree list;
    AppendNamedRows(list, 60000);
    std::vector<int> rows;
    for (int row = 0; row < 60000; ++row) {
        if (row % 3 != 1)
            rows.push_back(row);
    }
    list.DeleteRows(rows);
    ASSERT_EQ(list.RowCount(), 20000);
    for (int row = 0; row < 20000; row += 997) {
        EXPECT_EQ(list.RowName(row), QStringLiteral("r%1").arg(3 * row + 1));
        EXPECT_EQ(list.RowAddress(row), QStringLiteral("r%1@example.test").arg(3 * row + 1));
    }
    // Rows appended afterwards land after the ones that stayed.
    list.AppendRow(QStringLiteral("new"), QStringLiteral("new@example.test"));
    EXPECT_EQ(list.RowName(20000), QStringLiteral("new"));
    EXPECT_EQ(list.RowName(19999), QStringLiteral("r59998"));
}

TEST(ListBulkDelete, RefusesRowsOutsideTheListOrOutOfOrderAndChangesNothing)
{
    TListTree list;
    AppendNamedRows(list, 5);
    list.ClickRow(2, Qt::NoModifier);
    const ListState before = StateOf(list);
    EXPECT_THROW(list.DeleteRows(std::vector<int> { 1, 5 }), ListIndexError);
    EXPECT_THROW(list.DeleteRows(std::vector<int> { -1 }), ListIndexError);
    EXPECT_THROW(list.DeleteRows(std::vector<int> { 3, 1 }), std::invalid_argument);
    EXPECT_THROW(list.DeleteRows(std::vector<int> { 1, 1 }), std::invalid_argument);
    EXPECT_EQ(StateOf(list), before);
    list.DeleteRows({});
    EXPECT_EQ(StateOf(list), before);
}

TEST(ListBulkDelete, TellsTheViewsOnceWithAReset)
{
    TListTree list;
    AppendNamedRows(list, 10);
    list.PublishPendingChanges();
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    list.DeleteRows(std::vector<int> { 1, 2, 5, 9 });
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(list.rowCount(), 6);
    EXPECT_EQ(list.data(list.index(5, 0)).toString(), QStringLiteral("r8"));
}

} // namespace
} // namespace quillmere
