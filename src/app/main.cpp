#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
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

    QTranslator translator;
    if (startup::loadCatalogue(translator, startup::storedLocaleName()))
        QApplication::installTranslator(&translator);

    auto* window = new MainWindow;
    application.setStyleSheet(startup::styleSheetText());
    window->showMaximized();

    // arguments() rather than argv: it is decoded correctly on every platform.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        window->loadFile(arguments.at(1));

    return application.exec();
}
