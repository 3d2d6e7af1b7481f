#include "ApplicationTitle.h"
#include "HandCursors.h"
#include "MainWindow.h"
#include "QtDesktop.h"

#include <QApplication>

// Start-up: the application under its title and the hand cursors of the labels, the main window
// (whose creation handler shows the About dialog modally before the window appears; start-up goes
// on when the user has closed it), then the event loop until the main window has closed, which it
// does only after the user confirmed the exit question.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(quillmere::ApplicationTitle());
    quillmere::RegisterHandCursors();

    quillmere::QtDesktop desktop;
    quillmere::TfrmMain frmMain(desktop);
    frmMain.FormCreate();

    frmMain.show();
    return QApplication::exec();
}
