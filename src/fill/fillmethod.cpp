/*
 * Turns fill methods into names and back; reading compares against fillMethodName() itself, so
 * each spelling stands in one place.
 */
#include "fillmethod.h"

QString fillMethodName(FillMethod method)
{
    return method == FillMethod::Detailed ? QStringLiteral("detailed") : QStringLiteral("classic");
}

std::optional<FillMethod> fillMethodFromName(const QString& name)
{
    for (const FillMethod method : { FillMethod::Classic, FillMethod::Detailed }) {
        if (name.compare(fillMethodName(method), Qt::CaseInsensitive) == 0)
            return method;
    }
    return std::nullopt;
}
