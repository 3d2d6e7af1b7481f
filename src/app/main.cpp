#include "ApplicationTitle.h"
#include "HandCursors.h"
#include "MailCommands.h"
#include "MainWindow.h"
#include "QtDesktop.h"
#include "QuillmereVersion.h"
#include "SettingsFilePath.h"
#include "TfrmMailContent.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

// Start-up: the application under its title and the hand cursors of the labels, the main window
// (whose creation handler shows the About dialog modally before the window appears; start-up goes
// on when the user has closed it), then the event loop until the main window has closed, which it
// does only after the user confirmed the exit question.
int main(int argc, char** argv)
{
    // The one argument the program answers, for packaging and scripts; it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quillmere %s\n", quillmere::kQuillmereVersion);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(quillmere::ApplicationTitle());
    quillmere::RegisterHandCursors();

    quillmere::QtDesktop desktop;
    quillmere::TfrmMain frmMain(desktop);
    frmMain.FormCreate();
    // Made once, after the main window, and only hidden between showings; it is destroyed before
    // the main window, saving its values then if it was shown and not saved since.
    quillmere::TfrmMailContent frmMailContent(desktop, quillmere::SettingsFilePath(), &frmMain);
    frmMain.ReplaceCommand(
        quillmere::MainCommand::EditMailContent, [&frmMailContent](quillmere::CommandContext&) {
            quillmere::EditMailContent(frmMailContent);
        });

    frmMain.show();
    return QApplication::exec();
}
