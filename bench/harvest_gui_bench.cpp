// quillmere-harvest-gui-bench [ADDRESSES] [FILE]
// Times the GUI path of harvesting, headless on the offscreen platform: File > Load of a file of
// ADDRESSES distinct addresses (default 1,000,000) into the list with its view and status label
// shown, then Select Matching Emails of the same file against the loaded list. Compare the load
// with `quillmere-harvest FILE >/dev/null` on the same file (bench/harvest_gui_compare.sh does).
#include "AddressListView.h"
#include "CommandContext.h"
#include "Desktop.h"
#include "HarvestCommands.h"
#include "LabelStatusLine.h"
#include "QtDesktop.h"
#include "StatusLine.h"
#include "TListTree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>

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

void WriteAddresses(const std::string& path, long count)
{
    std::ofstream out(path, std::ios::binary);
    for (long i = 0; i < count; ++i)
        out << "Contact " << i << " <user" << i << "@host" << i % 997 << ".example.org>\r\n";
}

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

    QElapsedTimer timer;
    timer.start();
    LoadEmailListFiles(context);
    QCoreApplication::processEvents(); // the view hears of the last batch of rows
    std::printf("load:   %d rows in %.3f s (%s)\n", list.RowCount(), timer.nsecsElapsed() / 1e9,
        qPrintable(status.Text()));

    timer.restart();
    SelectMatchingEmails(context);
    QCoreApplication::processEvents();
    std::printf("select: %.3f s (%s)\n", timer.nsecsElapsed() / 1e9, qPrintable(status.Text()));
    std::printf("peak memory: %ld MB\n", PeakMegabytes());
    return 0;
}
