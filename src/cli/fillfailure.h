#pragma once

#include <QString>

#include <utility>

// Why one photo could not be filled, as the one line the command prints: it
// names the file at fault. Thrown inside a photo's fill and caught where the
// photo's outcome is made.
class FillFailure {
public:
    explicit FillFailure(QString message)
        : message(std::move(message))
    {
    }

    // A sentence of the writer ("The disk is full.") as the clause of such a
    // line ("the disk is full").
    static QString clause(const QString& sentence)
    {
        QString text = sentence;
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        if (!text.isEmpty())
            text[0] = text.at(0).toLower();
        return text;
    }

    QString message;
};
