// quillmere-export-bench [ROWS] [FOLDER] [RUNS]
// Times the export and delete commands on a list of ROWS rows (default 1,000,000; names of ~10 and
// addresses of ~28 characters, as harvested), headless on the offscreen platform with the list's
// view and the status label shown and the real desktop pumping messages:
//   - Save to CSV File and Dump Emails to TextFile > 10 Mails into FOLDER (default /tmp), in MB/s
//     of the file written;
//   - the writers alone (the command-line harvester's path), from 8-bit texts;
//   - Delete Selected Emails with every other row selected (half the rows, none of them next to
//     each other), against the row-by-row walk it replaces (delete row, progress text, pump, for
//     each row from the last down).
// Each is run RUNS times (default 5) and the median of the wall times is printed.
#include "AddressListView.h"
#include "CommandContext.h"
#include "CsvWriter.h"
#include "Desktop.h"
#include "ExportCommands.h"
#include "LabelStatusLine.h"
#include "OutputStream.h"
#include "QtDesktop.h"
#include "StatusLine.h"
#include "TListTree.h"
#include "TextDumpWriter.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace quillmere;

// The desktop of an unattended run: the save dialog chooses the bench file, questions are answered
// Yes, boxes confirmed, and messages are pumped by the real desktop.
class UnattendedDesktop final : public Desktop {
public:
    MessageAnswer ShowMessage(MessageKind, const QString&, MessageButtons buttons) override
    {
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    void ShowApplicationError(const QString& message) override
    {
        std::fprintf(stderr, "error: %s\n", qPrintable(message));
        std::exit(2);
    }
    std::optional<QStringList> ChooseFilesToOpen(const OpenFilesRequest&) override { return {}; }
    std::optional<QString> ChooseFileToSave(const SaveFileRequest&) override { return m_savePath; }
    std::optional<QString> AskText(const QString&, const QString&, const QString&) override
    {
        return {};
    }
    void OpenLink(const QString&) override { }
    void ProcessMessages() override { m_real.ProcessMessages(); }

    QString m_savePath;

private:
    QtDesktop m_real;
};

double Megabytes(const std::string& path)
{
    struct stat info { };
    stat(path.c_str(), &info);
    return static_cast<double>(info.st_size) / 1e6;
}

double Seconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Timing {
    double wall;
    double cpu;
};

// The medians of `runs` runs of `step`, the event loop's turn after it included; `prepare` runs
// untimed before each. The machine is shared, so the process's CPU time is printed beside the wall
// time, and the speeds are worked out from the CPU time.
Timing Measure(int runs, const std::function<void()>& prepare, const std::function<void()>& step)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QCoreApplication::processEvents();
        const double wallStart = Seconds(CLOCK_MONOTONIC);
        const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        step();
        QCoreApplication::processEvents();
        wall.push_back(Seconds(CLOCK_MONOTONIC) - wallStart);
        cpu.push_back(Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
    }
    return { Median(wall), Median(cpu) };
}

void PrintWriting(const char* name, Timing timing, const std::string& path)
{
    std::printf("%-24s %6.3f s wall %6.3f s CPU  %5.1f MB  %5.0f MB/s\n", name, timing.wall,
        timing.cpu, Megabytes(path), Megabytes(path) / timing.cpu);
}

void Fill(TListTree& list, long rows)
{
    list.ClearList();
    char name[24];
    char address[48];
    for (long k = 0; k < rows; ++k) {
        std::snprintf(name, sizeof name, "user%06ld", k);
        std::snprintf(address, sizeof address, "%s@host%03ld.example.org", name, k % 997);
        list.AppendRow(QLatin1StringView(name), QLatin1StringView(address));
    }
    list.PublishPendingChanges();
}

// Every other row selected, the first of them current (a plain click, then flags).
void SelectEveryOther(TListTree& list)
{
    list.ClickRow(0, Qt::NoModifier);
    for (int row = 2; row < list.RowCount(); row += 2)
        list.SetSelectedFlag(row, true);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    const int runs = std::max(1, argc > 3 ? std::atoi(argv[3]) : 5);
    const std::string csvPath = folder + "/quillmere-export-bench.csv";
    const std::string dumpPath = folder + "/quillmere-export-bench.txt";

    QApplication app(argc, argv);
    TListTree list;
    AddressListView view(list);
    view.resize(348, 324);
    view.show();
    QLabel label(QStringLiteral("None"));
    label.show();
    LabelStatusLine status(label);
    UnattendedDesktop desktop;
    int found = 0;
    CommandContext context { list, status, desktop, found };
    std::printf("%ld rows, median of %d runs\n", rows, runs);

    Fill(list, rows);
    const auto nothing = [] {};
    desktop.m_savePath = QString::fromStdString(csvPath);
    PrintWriting(
        "Save to CSV File", Measure(runs, nothing, [&] { SaveToCsvFile(context); }), csvPath);
    desktop.m_savePath = QString::fromStdString(dumpPath);
    PrintWriting(
        "Dump, 10 Mails", Measure(runs, nothing, [&] { DumpToTextFile(context, 10); }), dumpPath);

    // The writers alone, from 8-bit texts, as the command-line harvester uses them.
    std::vector<std::string> names;
    std::vector<std::string> addresses;
    for (int row = 0; row < list.RowCount(); ++row) {
        names.push_back(list.RowName(row).toStdString());
        addresses.push_back(list.RowAddress(row).toStdString());
    }
    PrintWriting("CSV writer alone",
        Measure(runs, nothing,
            [&] {
                OutputStream out(csvPath);
                CsvWriter csv(out);
                for (std::size_t row = 0; row < names.size(); ++row)
                    csv.WriteRow(names[row], addresses[row]);
                out.Close();
            }),
        csvPath);
    PrintWriting("Dump writer alone",
        Measure(runs, nothing,
            [&] {
                OutputStream out(dumpPath);
                TextDumpWriter writer(out, 10);
                for (const std::string& address : addresses)
                    writer.WriteAddress(address);
                out.Close();
            }),
        dumpPath);

    const auto prepare = [&] {
        Fill(list, rows);
        SelectEveryOther(list);
    };
    const Timing bulk = Measure(runs, prepare, [&] { DeleteSelectedEmails(context); });
    std::printf("%-24s %6.3f s wall %6.3f s CPU  %d rows left (%s)\n", "Delete half, one pass",
        bulk.wall, bulk.cpu, list.RowCount(), qPrintable(status.Text()));
    const Timing walk = Measure(runs, prepare, [&] {
        for (int row = list.RowCount() - 1; row >= 0; --row) {
            if (!list.SelectedFlag(row))
                continue;
            status.ShowProgress(QStringLiteral("Deleting...Item %1...").arg(row));
            list.DeleteRow(row);
            desktop.ProcessMessages();
        }
    });
    std::printf("%-24s %6.3f s wall %6.3f s CPU  %d rows left\n", "Delete half, row by row",
        walk.wall, walk.cpu, list.RowCount());
    std::remove(csvPath.c_str());
    std::remove(dumpPath.c_str());
    return 0;
}
