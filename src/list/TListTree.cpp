#include "TListTree.h"

#include "ListIndexError.h"

#include <limits>
#include <stdexcept>

// The list's storage: appending, reading and changing row texts, deleting and clearing rows.

namespace quillmere {

namespace {

// Freed text space is given back once it is both large and more than half of the pool, so a loop
// deleting every row stays linear overall.
constexpr std::size_t MinGarbageToCompact = std::size_t { 1 } << 20;

} // namespace

TListTree::TListTree(QObject* parent)
    : QAbstractTableModel(parent)
{
    m_publishTimer.setSingleShot(true);
    connect(&m_publishTimer, &QTimer::timeout, this, &TListTree::PublishOnEventLoop);
}

TListTree::~TListTree() = default;

void TListTree::CheckRow(int row) const
{
    if (RowAt(row) < 0)
        throw ListIndexError(row);
}

TListTreeItem& TListTree::Item(int row)
{
    CheckRow(row);
    return m_rows[static_cast<std::size_t>(row)];
}

const TListTreeItem& TListTree::Item(int row) const
{
    CheckRow(row);
    return m_rows[static_cast<std::size_t>(row)];
}

int TListTree::AppendRow()
{
    CheckRoomForARow();
    return AppendItem({});
}

int TListTree::AppendRow(QAnyStringView name, QAnyStringView address)
{
    CheckRoomForARow();
    TListTreeItem item;
    m_texts.Store(item.name, name);
    m_texts.Store(item.address, address);
    item.hasAddress = true;
    return AppendItem(item);
}

int TListTree::AppendRow(QLatin1StringView name, QLatin1StringView address)
{
    CheckRoomForARow();
    TListTreeItem item;
    item.name = m_texts.Add(name);
    item.address = m_texts.Add(address);
    item.hasAddress = true;
    return AppendItem(item);
}

void TListTree::CheckRoomForARow() const
{
    if (m_rows.Size() >= static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("The address list is full");
}

int TListTree::AppendItem(const TListTreeItem& item)
{
    m_rows.Append(item);
    if (!m_publishTimer.isActive()) // else the waiting batch takes this row along
        SchedulePublish();
    return RowCount() - 1;
}

QString TListTree::RowName(int row) const
{
    return m_texts.View(Item(row).name).toString();
}

QAnyStringView TListTree::RowNameView(int row) const
{
    return m_texts.View(Item(row).name);
}

void TListTree::SetRowName(int row, QAnyStringView name)
{
    TListTreeItem& item = Item(row);
    m_texts.Store(item.name, name);
    MarkDirty(row);
    CompactTextsIfWasteful();
}

int TListTree::AddColumnText(int row, QAnyStringView text)
{
    TListTreeItem& item = Item(row);
    if (!item.hasAddress) {
        m_texts.Store(item.address, text);
        item.hasAddress = true;
        MarkDirty(row);
        return 0;
    }
    if (item.extraTexts == 0) {
        if (m_freeExtraSlots.empty()) {
            m_extraTexts.emplace_back();
            item.extraTexts = static_cast<std::uint32_t>(m_extraTexts.size());
        } else {
            item.extraTexts = m_freeExtraSlots.back() + 1;
            m_freeExtraSlots.pop_back();
        }
    }
    QStringList& extra = m_extraTexts[item.extraTexts - 1];
    extra.append(text.toString());
    return static_cast<int>(extra.size());
}

int TListTree::ColumnTextCount(int row) const
{
    const TListTreeItem& item = Item(row);
    if (!item.hasAddress)
        return 0;
    if (item.extraTexts == 0)
        return 1;
    return 1 + static_cast<int>(m_extraTexts[item.extraTexts - 1].size());
}

QString TListTree::ColumnText(int row, int index) const
{
    if (index < 0 || index >= ColumnTextCount(row))
        throw ListIndexError(index);
    const TListTreeItem& item = Item(row);
    if (index == 0)
        return m_texts.View(item.address).toString();
    return m_extraTexts[item.extraTexts - 1].at(index - 1);
}

QString TListTree::RowAddress(int row) const
{
    return ColumnText(row, 0);
}

QAnyStringView TListTree::RowAddressView(int row) const
{
    const TListTreeItem& item = Item(row);
    if (!item.hasAddress)
        throw ListIndexError(0);
    return m_texts.View(item.address);
}

void TListTree::SetRowAddress(int row, QAnyStringView address)
{
    TListTreeItem& item = Item(row);
    if (!item.hasAddress)
        throw ListIndexError(0);
    m_texts.Store(item.address, address);
    MarkDirty(row);
    CompactTextsIfWasteful();
}

void TListTree::ReleaseTexts(const TListTreeItem& item)
{
    m_texts.Release(item.name);
    m_texts.Release(item.address);
    if (item.extraTexts != 0) {
        m_extraTexts[item.extraTexts - 1].clear();
        m_freeExtraSlots.push_back(item.extraTexts - 1);
    }
}

void TListTree::DeleteRow(int row)
{
    CheckRow(row);
    // Views must know every row, and repaint what is pending, before the later rows shift up.
    PublishPendingChanges();

    const int next = row + 1 < RowCount() ? row + 1 : row - 1;
    if (m_currentRow == row)
        m_currentRow = next;
    if (m_rows[static_cast<std::size_t>(row)].selected)
        SetFlag(row, false);
    if (m_focusedRow == row) {
        // The focus moves on as a Ctrl+click would move it: the receiving row's flag is inverted.
        SetFocus(next);
        if (next >= 0)
            InvertFocusedFlag();
    }

    beginRemoveRows(QModelIndex(), row, row);
    ReleaseTexts(m_rows[static_cast<std::size_t>(row)]);
    m_rows.Remove(static_cast<std::size_t>(row));
    m_publishedRows = RowCount();
    const auto shifted = [row](int index) { return index > row ? index - 1 : index; };
    m_currentRow = shifted(m_currentRow);
    m_focusedRow = shifted(m_focusedRow);
    if (m_dirtyFirst >= 0) {
        m_dirtyFirst = shifted(m_dirtyFirst);
        m_dirtyLast = m_dirtyLast >= row ? m_dirtyLast - 1 : m_dirtyLast;
        if (m_dirtyLast < m_dirtyFirst)
            m_dirtyFirst = m_dirtyLast = -1;
    }
    endRemoveRows();
    CompactTextsIfWasteful();
}

void TListTree::DeleteRows(std::span<const int> rows)
{
    if (rows.empty())
        return;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        CheckRow(rows[k]);
        if (k > 0 && rows[k] <= rows[k - 1])
            throw std::invalid_argument("DeleteRows: the rows must be ascending and distinct");
    }
    beginResetModel();

    // The rows are visited from the last down, as DeleteRow would be called for them. Each moves
    // the current row and the focus (when it holds them) to the row after it in the list as it then
    // is, else to the row before it. The rows after it that are to go are gone by then, so the row
    // after it is the first later row that stays; the rows before it are all still there.
    int firstStayingAfter = rows.back() + 1 < RowCount() ? rows.back() + 1 : -1;
    for (std::size_t k = rows.size(); k-- > 0;) {
        const int row = rows[k];
        if (k + 1 < rows.size() && rows[k + 1] > row + 1)
            firstStayingAfter = row + 1;
        const int next = firstStayingAfter >= 0 ? firstStayingAfter : row - 1;
        if (m_currentRow == row)
            m_currentRow = next;
        TListTreeItem& item = m_rows[static_cast<std::size_t>(row)];
        if (item.selected) {
            item.selected = false;
            --m_selectedCount;
        }
        if (m_focusedRow == row) {
            m_focusedRow = next;
            if (next >= 0) {
                // As a Ctrl+click moves the focus: the receiving row's flag is inverted.
                TListTreeItem& receiving = m_rows[static_cast<std::size_t>(next)];
                receiving.selected = !receiving.selected;
                m_selectedCount += receiving.selected ? 1 : -1;
                if (!receiving.selected && m_currentRow == next)
                    m_currentRow = -1;
            }
        }
    }

    for (const int row : rows)
        ReleaseTexts(m_rows[static_cast<std::size_t>(row)]);
    m_rows.RemoveSorted(rows);
    // The current and focused rows stay in the list (or are none); rows before them that went
    // move them up.
    const auto shifted = [rows](int index) {
        if (index < 0)
            return index;
        return index
            - static_cast<int>(std::lower_bound(rows.begin(), rows.end(), index) - rows.begin());
    };
    m_currentRow = shifted(m_currentRow);
    m_focusedRow = shifted(m_focusedRow);
    m_publishTimer.stop();
    m_publishedRows = RowCount();
    m_dirtyFirst = m_dirtyLast = -1;
    endResetModel();
    CompactTextsIfWasteful();
}

void TListTree::ClearList()
{
    if (m_rows.Empty())
        return;
    beginResetModel();
    m_focusedRow = -1;
    m_rows.Clear();
    m_texts.Clear();
    m_extraTexts = {};
    m_freeExtraSlots = {};
    m_selectedCount = 0;
    m_currentRow = -1;
    m_publishedRows = 0;
    m_dirtyFirst = m_dirtyLast = -1;
    endResetModel();
}

void TListTree::CompactTextsIfWasteful()
{
    const std::size_t garbage = m_texts.GarbageLength();
    if (garbage < MinGarbageToCompact || garbage * 2 < m_texts.UsedLength())
        return;
    TextPool compact;
    for (std::size_t row = 0; row < m_rows.Size(); ++row) {
        TListTreeItem& item = m_rows[row];
        item.name = compact.Add(m_texts.View(item.name));
        item.address = compact.Add(m_texts.View(item.address));
    }
    m_texts = std::move(compact);
}

} // namespace quillmere
