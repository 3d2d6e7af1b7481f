// The address list at a million rows with its view on screen: append the rows the way a load does
// (append row, set row name, add column text), select every row, click one row, delete a thousand
// rows in the middle and the last 100,000 rows as the delete command does, clear the list. Prints
// the time of each step, including the view's work on the event loop, and the process's peak
// memory.
//
//   QT_QPA_PLATFORM=offscreen build-bench/bench/quillmere-list-bench [ROWS] [PUMP_EVERY]
//
// PUMP_EVERY > 0 lets the event loop run after every that many appended rows, as a load that pumps
// messages between matches does; 0 (the default) runs it once at the end of each step.
#include "AddressListView.h"
#include "TListTree.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>

namespace {

long PeakMemoryMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Runs one step, then lets the view catch up (batched inserts, repaints) and paints it at once, so
// the time includes everything the user would wait for.
void Step(const char* name, QWidget& view, const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    QApplication::processEvents();
    view.repaint();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf(
        "%-26s %8.3f s   peak memory %5ld MB\n", name, seconds.count(), PeakMemoryMegabytes());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    const int pumpEvery = argc > 2 ? std::atoi(argv[2]) : 0;

    quillmere::TListTree list;
    quillmere::AddressListView view(list);
    view.resize(348, 324);
    view.show();
    QApplication::processEvents();
    std::printf("%d rows, event loop %s; start: peak memory %ld MB\n", rows,
        pumpEvery > 0 ? qPrintable(QStringLiteral("every %1 rows").arg(pumpEvery))
                      : "after each step",
        PeakMemoryMegabytes());

    Step("append rows", view, [&] {
        char name[16];
        char address[40];
        for (int k = 0; k < rows; ++k) {
            // ~10 + ~25 characters, like a harvested name and address
            std::snprintf(name, sizeof name, "user%06d", k % 1'000'000);
            std::snprintf(address, sizeof address, "%s@example-mail.com", name);
            const int row = list.AppendRow();
            list.SetRowName(row, QString::fromLatin1(name));
            list.AddColumnText(row, QString::fromLatin1(address));
            if (pumpEvery > 0 && (k + 1) % pumpEvery == 0)
                QApplication::processEvents();
        }
    });
    Step("select every row", view, [&] {
        for (int row = 0; row < list.RowCount(); ++row)
            list.SetSelectedFlag(row, true);
    });
    Step("scroll to the end", view, [&] { view.scrollToBottom(); });
    Step("click one row", view, [&] { list.ClickRow(list.RowCount() / 2, Qt::NoModifier); });
    Step("delete 1000 rows, pumping", view, [&] {
        // as the delete command does: from the last index down, events after every row
        for (int row = list.RowCount() / 2 + 999; row >= list.RowCount() / 2; --row) {
            list.DeleteRow(row);
            QApplication::processEvents();
        }
    });
    Step("delete last 100000, pumping", view, [&] {
        for (int row = list.RowCount() - 1, end = list.RowCount() - 100'000; row >= end; --row) {
            list.DeleteRow(row);
            QApplication::processEvents();
        }
    });
    Step("clear list", view, [&] { list.ClearList(); });
    return list.RowCount() == 0 && list.SelectedCount() == 0 ? 0 : 1;
}
