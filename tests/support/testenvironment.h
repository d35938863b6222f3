#pragma once

// The test's environment: a private settings store, a temporary folder that
// cannot be written, and the paths of the test data. Qt Core only, so the
// engine's tests can use it without linking a widget library.

#include <QCoreApplication>
#include <QFile>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QVector>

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

// Points the temporary folder at a plain file while alive, so every new
// temporary file fails to open (a missing folder would not do: the file would
// then go to the root folder, which is writable for root).
class BrokenTemporaryFolder {
public:
    BrokenTemporaryFolder()
    {
        blocker.open();
        for (const char* name : { "TMPDIR", "TMP", "TEMP" }) {
            saved.append(qMakePair(QByteArray(name), qgetenv(name)));
            qputenv(name, QFile::encodeName(blocker.fileName()));
        }
    }
    ~BrokenTemporaryFolder()
    {
        for (const auto& variable : saved) {
            if (variable.second.isNull())
                qunsetenv(variable.first.constData());
            else
                qputenv(variable.first.constData(), variable.second);
        }
    }

private:
    QTemporaryFile blocker;
    QVector<QPair<QByteArray, QByteArray>> saved;
};

inline QString fixture(const QString& name)
{
    return QStringLiteral(VELLIFY_TEST_DATA "/fixtures/") + name;
}

inline QString testData(const QString& name)
{
    return QStringLiteral(VELLIFY_TEST_DATA "/") + name;
}

}
