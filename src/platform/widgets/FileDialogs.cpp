#include "FileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace quillmere {

namespace {

// Qt's save dialog accepts a name in a folder that does not exist; this one says so and stays
// open, so the command never gets a path it cannot create. The notice is modal for the dialog
// only and does not block the caller.
class SaveFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QFileInfo chosen(files.first());
            if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
                auto* notice = new QMessageBox(QMessageBox::Warning, windowTitle(),
                    QStringLiteral("The folder %1 does not exist.")
                        .arg(QDir::toNativeSeparators(chosen.absolutePath())),
                    QMessageBox::Ok, this);
                notice->setAttribute(Qt::WA_DeleteOnClose);
                notice->open();
                return;
            }
        }
        QFileDialog::accept();
    }
};

QStringList QtNameFilters(const QStringList& filters)
{
    QStringList nameFilters;
    for (const QString& filter : filters)
        nameFilters += QtNameFilter(filter);
    return nameFilters;
}

} // namespace

QString QtNameFilter(const QString& descriptionAndPattern)
{
    const qsizetype bar = descriptionAndPattern.indexOf(u'|');
    if (bar < 0)
        return descriptionAndPattern;
    const QString description = descriptionAndPattern.left(bar);
    QStringList patterns = descriptionAndPattern.mid(bar + 1).split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
        pattern = pattern.trimmed();
        if (pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
    }
    return QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
}

std::unique_ptr<QFileDialog> MakeOpenFilesDialog(
    const OpenFilesRequest& request, const QString& fileName)
{
    auto dialog = std::make_unique<QFileDialog>();
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(QtNameFilter(request.filter));
    if (!request.clearFileName && !fileName.isEmpty())
        dialog->selectFile(fileName);
    return dialog;
}

std::unique_ptr<QFileDialog> MakeSaveFileDialog(const SaveFileRequest& request)
{
    std::unique_ptr<QFileDialog> dialog = std::make_unique<SaveFileDialog>();
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QStringList nameFilters = QtNameFilters(request.filters);
    dialog->setNameFilters(nameFilters);
    if (!nameFilters.isEmpty()) {
        // An index beyond the list shows the first filter, as the program's text dump expects.
        const qsizetype index
            = request.filterIndex >= 1 && request.filterIndex <= nameFilters.size()
            ? request.filterIndex - 1
            : 0;
        dialog->selectNameFilter(nameFilters.at(index));
    }
    dialog->setDefaultSuffix(request.defaultExtension);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    return dialog;
}

} // namespace quillmere
