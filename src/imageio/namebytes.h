#pragma once

#include <QByteArray>
#include <QString>

// File names as the system holds them, in bytes (POSIX). A name whose bytes
// the system's encoding cannot hold (Latin-1 "caf\xe9" in a UTF-8 locale)
// reaches Qt with replacement characters, and Qt's folder listings leave it
// out: passed on, it would name another file, to read or to write over.
class NameBytes {
public:
    // Whether name comes back as the same bytes once decoded into a QString.
    static bool survivesDecoding(const QByteArray& name);

    // name for a message: the bytes outside printable ASCII as \xNN.
    static QString shown(const QByteArray& name);

    // The names in folder (not hidden, no subfolders) that do not survive
    // decoding, as shown(); none on Windows, whose names are UTF-16.
    static QStringList undecodableIn(const QString& folder);
};
