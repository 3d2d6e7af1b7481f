// quillmere-harvest-gui-bench [ADDRESSES] [FILE] [RUNS]
// Times the GUI path of harvesting, headless on the offscreen platform: File > Load of a file of
// ADDRESSES distinct addresses (default 1,000,000; the file is written when it does not exist yet)
// into an empty list with its view and status label shown, then Select Matching Emails of the same
// file against the loaded list. Each is run RUNS times (default 5; the list is cleared before each
// load) and the medians of wall and process CPU time are printed, since single runs on a shared
// machine vary by a third. Compare the load with `quillmere-harvest FILE >/dev/null` on the same
// file (bench/harvest_gui_compare.sh does).
#include "AddressListView.h"
#include "CommandContext.h"
#include "Desktop.h"
#include "HarvestCommands.h"
#include "HarvestStatusTexts.h"
#include "LabelStatusLine.h"
#include "QtDesktop.h"
#include "StatusLine.h"
#include "TListTree.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace quillmere;

// The desktop of an unattended run: the dialog chooses the bench file, boxes are confirmed, and
// messages are pumped by the real desktop.
class UnattendedDesktop final : public Desktop {
public:
    explicit UnattendedDesktop(QString path)
        : m_path(std::move(path))
    {
    }
    MessageAnswer ShowMessage(MessageKind, const QString&, MessageButtons) override
    {
        return MessageAnswer::Ok;
    }
    void ShowApplicationError(const QString& message) override
    {
        std::fprintf(stderr, "error: %s\n", qPrintable(message));
        std::exit(2);
    }
    std::optional<QStringList> ChooseFilesToOpen(const OpenFilesRequest&) override
    {
        return QStringList { m_path };
    }
    std::optional<QString> ChooseFileToSave(const SaveFileRequest&) override { return {}; }
    std::optional<QString> AskText(const QString&, const QString&, const QString&) override
    {
        return {};
    }
    void OpenLink(const QString&) override { }
    void ProcessMessages() override { m_real.ProcessMessages(); }

private:
    QString m_path;
    QtDesktop m_real;
};

// Writes the file unless it is there already (the comparison script runs the bench many times).
void WriteAddresses(const std::string& path, long count)
{
    if (std::ifstream(path).good())
        return;
    std::ofstream out(path, std::ios::binary);
    for (long i = 0; i < count; ++i)
        out << "Contact " << i << " <user" << i << "@host" << i % 997 << ".example.org>\r\n";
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

// Wall and CPU seconds of one step, the event loop's turn after it included (the view hears of
// the last batch of rows there).
struct Timing {
    std::vector<double> wall;
    std::vector<double> cpu;

    void Measure(const std::function<void()>& step)
    {
        const double wallStart = Seconds(CLOCK_MONOTONIC);
        const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        step();
        QCoreApplication::processEvents();
        wall.push_back(Seconds(CLOCK_MONOTONIC) - wallStart);
        cpu.push_back(Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
    }
    void Print(const char* name, const QString& status) const
    {
        std::printf("%s median of %zu: %.3f s wall, %.3f s CPU (%s)\n", name, wall.size(),
            Median(wall), Median(cpu), qPrintable(status));
    }
};

long PeakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    const std::string path = argc > 2 ? argv[2] : "/tmp/quillmere-gui-bench.txt";
    const int runs = std::max(1, argc > 3 ? std::atoi(argv[3]) : 5);
    WriteAddresses(path, count);

    QApplication app(argc, argv);
    TListTree list;
    AddressListView view(list);
    view.resize(348, 324);
    view.show();
    QLabel label(QStringLiteral("None"));
    label.show();
    LabelStatusLine status(label);
    UnattendedDesktop desktop(QString::fromStdString(path));
    int found = 0;
    CommandContext context { list, status, desktop, found };

    Timing load;
    Timing select;
    for (int run = 0; run < runs; ++run) {
        list.ClearList();
        QCoreApplication::processEvents();
        load.Measure([&] { LoadEmailListFiles(context); });
        if (list.RowCount() != count)
            std::fprintf(stderr, "load found %d rows, not %ld\n", list.RowCount(), count);
        select.Measure([&] { SelectMatchingEmails(context); });
    }
    load.Print("load:  ", DoneFoundText(list.RowCount()));
    select.Print("select:", status.Text());
    std::printf("peak memory: %ld MB\n", PeakMegabytes());
    return 0;
}
