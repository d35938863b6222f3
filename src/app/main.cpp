#include "mainwindow.h"
#include "poolthreads.h"
#include "startup.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>

int main(int argc, char* argv[])
{
    Q_INIT_RESOURCE(vellify);
    startup::enableHighDpiScaling();
    QApplication application(argc, argv);
    keepPoolWithinAddressSpaceLimit();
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

    // Once the window manager has maximised the window: an error box is then
    // centred on the window the user sees.
#if defined(Q_OS_WIN)
    // arguments() rather than argv: Windows gives them in UTF-16.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const QString fileName = arguments.at(1);
        window->whenShown([window, fileName]() { window->loadFile(fileName); });
    }
#else
    if (argc > 1) {
        bool undecodable = false;
        const QString fileName = startup::photoArgument(QByteArray(argv[1]), &undecodable);
        window->whenShown([window, fileName, undecodable]() {
            if (undecodable)
                window->showError(MainWindow::tr("Cannot read file %1.").arg(fileName));
            else
                window->loadFile(fileName);
        });
    }
#endif

    return application.exec();
}
