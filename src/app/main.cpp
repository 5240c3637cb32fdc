#include <QApplication>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <memory>

#include "src/ui/display_setup.h"
#include "src/ui/fmain.h"
#include "src/ui/translations.h"

// Creates the main window and runs the event loop until the window is closed.
int main(int argc, char* argv[]) {
    if (!sumivex::HasDisplay()) {
        std::fputs(
            "sumivex: no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY "
            "(nor QT_QPA_PLATFORM) is set. Start it from a desktop session.\n",
            stderr);
        return 1;
    }
    const std::unique_ptr<QApplication> app = sumivex::MakeApplication(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.sumivex.Sumivex"));
    sumivex::InstallJapaneseTranslation(*app);
    sumivex::TForm1 form;
    form.show();
    return QApplication::exec();
}
