#pragma once

// Collects what the process writes to its error stream (file descriptor 2)
// while the object lives, whoever writes it: Qt's message handler or a C
// library calling fprintf(stderr, ...) directly. Qt's messages go through Qt's
// default handler meanwhile, as in the program (QtTest's own handler would
// take them to the test log instead).

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>
#include <QtGlobal>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

class ErrorStreamCapture {
public:
    ErrorStreamCapture()
    {
        if (!sink.open())
            return;
        std::fflush(stderr);
        saved = duplicate(errorStream());
        if (saved >= 0 && redirect(sink.handle(), errorStream()) < 0) {
            closeFile(saved);
            saved = -1;
        }
        if (saved >= 0)
            testHandler = qInstallMessageHandler(nullptr);
    }

    ~ErrorStreamCapture()
    {
        restore();
    }

    ErrorStreamCapture(const ErrorStreamCapture&) = delete;
    ErrorStreamCapture& operator=(const ErrorStreamCapture&) = delete;

    bool isCapturing() const
    {
        return saved >= 0;
    }

    // Ends the capture and returns everything written during it, without the
    // warning of Qt's headless platform about every window it shows.
    QByteArray text()
    {
        restore();
        QFile written(sink.fileName());
        if (!written.open(QIODevice::ReadOnly))
            return QByteArray();
        QByteArray kept;
        for (const QByteArray& line : written.readAll().split('\n')) {
            if (!line.isEmpty() && line != "This plugin does not support propagateSizeHints()")
                kept += line + '\n';
        }
        return kept;
    }

private:
    void restore()
    {
        if (saved < 0)
            return;
        qInstallMessageHandler(testHandler);
        std::fflush(stderr);
        redirect(saved, errorStream());
        closeFile(saved);
        saved = -1;
    }

#ifdef Q_OS_WIN
    static int errorStream()
    {
        return _fileno(stderr);
    }
    static int duplicate(int file)
    {
        return _dup(file);
    }
    static int redirect(int from, int to)
    {
        return _dup2(from, to);
    }
    static void closeFile(int file)
    {
        _close(file);
    }
#else
    static int errorStream()
    {
        return fileno(stderr);
    }
    static int duplicate(int file)
    {
        return dup(file);
    }
    static int redirect(int from, int to)
    {
        return dup2(from, to);
    }
    static void closeFile(int file)
    {
        close(file);
    }
#endif

    QTemporaryFile sink;
    int saved = -1;
    QtMessageHandler testHandler = nullptr;
};
