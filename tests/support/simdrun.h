#pragma once

#include "simdwidth.h"

#include <QtTest>

// The engine's tests run once per vector width through VELLIFY_SIMD: a run
// that asks for a width must get it, or it would test another width under
// that width's name.
inline void verifyRequestedSimdWidthRuns()
{
    const QByteArray requested = qgetenv("VELLIFY_SIMD");
    if (requested.isEmpty())
        return;
    QCOMPARE(QByteArray(simdWidthName(simdWidth())), requested);
}
