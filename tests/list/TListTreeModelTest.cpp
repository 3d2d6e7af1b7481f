#include "ListFixture.h"
#include "QStringPrinter.h"
#include "TListTree.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// The batches reach views on the event loop, so these tests need an application object.
QCoreApplication& Application()
{
    static int argc = 1;
    static char name[] = "quillmere_list_tests";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    return application;
}

void RunEventLoopOnce()
{
    Application();
    QCoreApplication::processEvents();
}

// Runs the event loop until the views have heard of every change (a batch of rows can wait for the
// publishing interval).
void RunEventLoopUntilPublished(const TListTree& list)
{
    Application();
    QElapsedTimer waited;
    waited.start();
    while (list.HasPendingChanges() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    ASSERT_FALSE(list.HasPendingChanges());
}

// Collects what QAbstractItemModelTester reports, so that an inconsistency fails the test that
// caused it instead of passing as a warning on the console.
class ModelTesterLog {
public:
    ModelTesterLog() { s_messages.clear(), m_previous = qInstallMessageHandler(&Record); }
    ~ModelTesterLog() { qInstallMessageHandler(m_previous); }
    const QStringList& Messages() const { return s_messages; }

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_messages.append(message);
    }
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

TEST(ListModel, StaysConsistentThroughEveryKindOfChange)
{
    Application();
    ModelTesterLog log;
    TListTree list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Warning);

    AppendNamedRows(list, 20);
    RunEventLoopUntilPublished(list);
    AppendNamedRows(list, 5); // pending when the next change needs the views to know them
    list.DeleteRow(22);
    list.ClickRow(3, {});
    list.ClickRow(9, Qt::ShiftModifier);
    list.SetRowName(4, QStringLiteral("renamed"));
    list.DeleteRow(5);
    RunEventLoopUntilPublished(list);
    list.MoveFocus(TListTree::Move::End, 5, {});
    list.SetRowAddress(0, QStringLiteral("other@example.test"));
    list.DeleteRow(list.RowCount() - 1); // the focused last row
    RunEventLoopUntilPublished(list);
    AppendNamedRows(list, 4); // pending when many rows go at once
    list.DeleteRows(std::vector<int> { 0, 2, 3, 20 });
    RunEventLoopUntilPublished(list);
    AppendNamedRows(list, 3);
    list.ClearList();
    AppendNamedRows(list, 2);
    RunEventLoopUntilPublished(list);
    list.ClearList();
    RunEventLoopUntilPublished(list);

    EXPECT_EQ(log.Messages(), QStringList());
    EXPECT_EQ(list.rowCount(), 0);
}

TEST(ListModel, ShowsNamesAndAddressesUnderTheirHeaders)
{
    Application();
    TListTree list;
    AppendNamedRows(list, 2);
    list.AppendRow(); // no address yet: the cell is empty, never an error
    list.PublishPendingChanges();
    EXPECT_EQ(list.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(list.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Email"));
    EXPECT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.data(list.index(1, 0)).toString(), QStringLiteral("r1"));
    EXPECT_EQ(list.data(list.index(1, 1)).toString(), QStringLiteral("r1@example.test"));
    EXPECT_EQ(list.data(list.index(2, 1)).toString(), QString());
    EXPECT_FALSE(list.flags(list.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(list.flags(list.index(0, 0)) & Qt::ItemIsDragEnabled);
}

// A load appends row after row; the views must hear of them as one insertion, not one each.
TEST(ListModel, AnnouncesAppendedRowsAsOneBatchOnTheNextEventLoopTurn)
{
    Application();
    TListTree list;
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    AppendNamedRows(list, 1000);
    EXPECT_EQ(list.RowCount(), 1000);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(inserted.count(), 0);

    RunEventLoopOnce();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 999);
    EXPECT_EQ(list.rowCount(), 1000);
    EXPECT_EQ(list.data(list.index(999, 0)).toString(), QStringLiteral("r999"));
}

TEST(ListModel, AnnouncesPendingRowsBeforeRemovingOne)
{
    Application();
    TListTree list;
    QStringList order;
    QObject::connect(
        &list, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
            order.append(QStringLiteral("insert %1-%2").arg(first).arg(last));
        });
    QObject::connect(
        &list, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
            order.append(QStringLiteral("remove %1-%2").arg(first).arg(last));
        });
    AppendNamedRows(list, 4);
    list.DeleteRow(1);
    RunEventLoopOnce();
    EXPECT_EQ(order, (QStringList { QStringLiteral("insert 0-3"), QStringLiteral("remove 1-1") }));
}

// A load pumps the event loop between matches; each pump must not cost the views a batch of its
// own.
TEST(ListModel, RowsAppendedBetweenPumpsArriveAtMostOncePerInterval)
{
    Application();
    TListTree list;
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QElapsedTimer loading;
    loading.start();
    for (int k = 0; k < 300; ++k) {
        list.AppendRow();
        QCoreApplication::processEvents();
    }
    const qint64 elapsed = loading.elapsed();
    RunEventLoopUntilPublished(list);
    EXPECT_LE(inserted.count(), elapsed / TListTree::PublishInterval + 2);
    EXPECT_EQ(list.rowCount(), 300);
    ASSERT_FALSE(inserted.isEmpty());
    EXPECT_EQ(inserted.last().at(2).toInt(), 299);
}

// Selecting every row of a long list must cost the views one repaint, not one per row.
TEST(ListModel, RepaintsFlagChangesAsOneRangePerTurn)
{
    Application();
    TListTree list;
    AppendNamedRows(list, 10);
    RunEventLoopOnce();
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    list.SetSelectedFlag(7, true);
    list.SetSelectedFlag(2, true);
    list.SetRowName(5, QStringLiteral("renamed"));
    EXPECT_EQ(changed.count(), 0);
    RunEventLoopOnce();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), list.index(2, 0));
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>(), list.index(7, 1));
}

TEST(ListModel, PendingRepaintFollowsItsRowWhenAnEarlierRowIsRemoved)
{
    Application();
    TListTree list;
    AppendNamedRows(list, 10);
    RunEventLoopOnce();
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    list.SetSelectedFlag(2, true);
    list.DeleteRow(0); // announces the repaint of row 2 before the rows move
    list.SetSelectedFlag(7, true);
    RunEventLoopOnce();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 2);
    EXPECT_EQ(changed.at(1).at(0).value<QModelIndex>().row(), 7);
    EXPECT_EQ(list.data(list.index(7, 0)).toString(), QStringLiteral("r8"));
}

} // namespace
} // namespace quillmere
