#include "ApplicationTitle.h"
#include "MainWindow.h"
#include "QtDesktop.h"
#include "QuillmereVersion.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

// Start-up: the application under its title, the main window (whose creation handler shows the
// About dialog before the window appears), then the event loop until the main window has closed,
// which it does only after the user confirmed the exit question.
int main(int argc, char** argv)
{
    // The one argument the program answers, for packaging and scripts; it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quillmere %s\n", quillmere::kQuillmereVersion);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(quillmere::ApplicationTitle());

    quillmere::QtDesktop desktop;
    quillmere::TfrmMain frmMain(desktop);
    frmMain.FormCreate();

    frmMain.show();
    return QApplication::exec();
}
