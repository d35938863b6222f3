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

    QString message;
};
