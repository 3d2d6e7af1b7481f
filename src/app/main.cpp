#include "ApplicationTitle.h"
#include "MainWindow.h"
#include "QtDesktop.h"

#include <QApplication>

// Start-up: the application under its title, the main window (whose creation handler shows the
// About dialog before the window appears), then the event loop until the main window has closed,
// which it does only after the user confirmed the exit question.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(quillmere::ApplicationTitle());

    quillmere::QtDesktop desktop;
    quillmere::TfrmMain frmMain(desktop);
    frmMain.FormCreate();

    frmMain.show();
    return QApplication::exec();
}
