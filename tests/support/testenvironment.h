#pragma once

// Shared by the test executables: a private settings store per test, paths of
// the test data, and a way to answer the modal dialog that the next step opens.

#include <QApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace testsupport {

// Points the settings store at a fresh temporary folder for the lifetime of the
// object, so no test ever reads or writes the user's real preferences.
class TemporarySettings {
public:
    TemporarySettings()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Vellify"));
        QCoreApplication::setOrganizationName(QStringLiteral("Kestrom"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings().clear();
    }

    // Writes Settings/key before the window under test reads its settings.
    void set(const QString& key, const QVariant& value)
    {
        QSettings().setValue(key, value);
    }

private:
    QTemporaryDir folder;
};

inline QString fixture(const QString& name)
{
    return QStringLiteral(VELLIFY_TEST_DATA "/fixtures/") + name;
}

inline QString testData(const QString& name)
{
    return QStringLiteral(VELLIFY_TEST_DATA "/") + name;
}

// Runs action on the next modal widget that appears (for example to click a
// button or press Escape), polling every 10 ms for up to five seconds.
inline void whenModalShows(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, action]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (++*attempts > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

}
