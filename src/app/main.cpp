#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>

int main(int argc, char* argv[])
{
    Q_INIT_RESOURCE(vellify);
    startup::enableHighDpiScaling();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellify"));
    QApplication::setOrganizationName(QStringLiteral("Kestrom"));
    // Lets desktops match the windows with the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.kestrom.Vellify"));
    // Every window and dialog shows the program's icon in its title bar.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/img/vellify-icon.png")));

    const QString localeName = startup::storedLocaleName();
    QTranslator translator;
    if (startup::loadCatalogue(translator, localeName))
        QApplication::installTranslator(&translator);
    QTranslator qtTranslator;
    if (startup::loadQtCatalogue(qtTranslator, localeName))
        QApplication::installTranslator(&qtTranslator);

    // Before the window and its dialogs are built: a dialog's buttons take
    // their look (no toolkit icons) when they are created.
    application.setStyleSheet(startup::styleSheetText());
    auto* window = new MainWindow;
    window->showMaximized();

    // arguments() rather than argv: it is decoded correctly on every platform.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const QString fileName = arguments.at(1);
        // Once the window manager has maximised the window: an error box is
        // then centred on the window the user sees.
        window->whenShown([window, fileName]() { window->loadFile(fileName); });
    }

    return application.exec();
}
