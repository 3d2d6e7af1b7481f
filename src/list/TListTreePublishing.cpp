/*
 * Appended rows and repaints meet in PublishOnEventLoop, which SchedulePublish queues at most once
 * per turn through m_turnScheduled. Appended rows go out through PublishAppendedRows only when the
 * throttle is due; otherwise a single-shot timer calls the same method later. Repaints go out on
 * every turn as one dataChanged range. While m_publishing is set, a view that calls back into
 * publishing from an announcement does nothing. The model API reports m_publishedRows, so rows
 * that are stored but not yet announced stay invisible to views.
 */
#include "TListTree.h"

#include <QMetaObject>

// Publishing to views: batches of appended rows, ranges of repaints, and the Qt model API that
// answers for the rows announced so far.

namespace quillmere {

void TListTree::MarkDirty(int row)
{
    if (row < 0 || row >= m_publishedRows)
        return; // rows not yet announced are drawn afresh when they are
    MarkDirtyRange(row, row);
}

void TListTree::MarkDirtyRange(int first, int last)
{
    // With no pending range, one is started; otherwise the range widens to cover both, so pending
    // 5..7 plus row 2 gives 2..7 and also repaints the rows in between.
    if (m_dirtyFirst < 0) {
        m_dirtyFirst = first;
        m_dirtyLast = last;
    } else {
        m_dirtyFirst = std::min(m_dirtyFirst, first);
        m_dirtyLast = std::max(m_dirtyLast, last);
    }
    SchedulePublish();
}

void TListTree::SchedulePublish()
{
    // One queued call serves every change made before the event loop next turns.
    if (m_turnScheduled)
        return;
    m_turnScheduled = true;
    QMetaObject::invokeMethod(this, &TListTree::PublishOnEventLoop, Qt::QueuedConnection);
}

void TListTree::PublishOnEventLoop()
{
    m_turnScheduled = false;
    // Clearing m_turnScheduled first lets the next change queue a fresh turn even when this one
    // does nothing.
    if (m_publishing)
        return;
    if (m_publishedRows < RowCount()) {
        // A batch that comes too soon waits for the timer, which fires after the throttle's
        // remaining time and runs this method again.
        if (m_batchThrottle.Due())
            PublishAppendedRows();
        else if (!m_publishTimer.isActive())
            m_publishTimer.start(m_batchThrottle.RemainingMs());
    }
    // Repaints are not throttled.
    PublishRepaints();
}

void TListTree::PublishPendingChanges()
{
    if (m_publishing)
        return;
    // Unlike the event-loop path, this ignores the throttle and announces rows at once.
    PublishAppendedRows();
    PublishRepaints();
}

void TListTree::PublishAppendedRows()
{
    // A batch forced through here makes any waiting timer needless.
    m_publishTimer.stop();
    if (m_publishedRows == RowCount())
        return;
    m_publishing = true;
    beginInsertRows(QModelIndex(), m_publishedRows, RowCount() - 1);
    // With 10 rows announced and 25 stored, rows 10..24 go out in one call, and rowCount already
    // answers 25 when views handle the insertion.
    m_publishedRows = RowCount();
    endInsertRows();
    m_publishing = false;
    // Starts the interval that the next batch must wait out.
    m_batchThrottle.Mark();
}

void TListTree::PublishRepaints()
{
    if (m_dirtyFirst < 0)
        return;
    const QModelIndex topLeft = index(m_dirtyFirst, NameColumn);
    const QModelIndex bottomRight = index(m_dirtyLast, EmailColumn);
    // The range is cleared before the signal, so rows marked dirty while views repaint start a
    // fresh range.
    m_dirtyFirst = m_dirtyLast = -1;
    m_publishing = true;
    Q_EMIT dataChanged(topLeft, bottomRight);
    m_publishing = false;
}

int TListTree::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the root has rows, and only the announced ones.
    return parent.isValid() ? 0 : m_publishedRows;
}

int TListTree::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString TListTree::CellText(int row, int column) const
{
    const TListTreeItem& item = Item(row);
    if (column == NameColumn)
        return m_texts.View(item.name).toString();
    // Any column but 0 shows column text 0, read from the pool without the hasAddress check that
    // RowAddressView makes.
    return m_texts.View(item.address).toString();
}

QVariant TListTree::data(const QModelIndex& index, int role) const
{
    // Rows stored but not yet announced answer nothing, matching rowCount.
    if (!index.isValid() || index.row() >= m_publishedRows || index.column() >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return CellText(index.row(), index.column());
    return {};
}

QVariant TListTree::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        if (section == NameColumn)
            return QStringLiteral("Name");
        if (section == EmailColumn)
            return QStringLiteral("Email");
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags TListTree::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace quillmere
