/*
 * Appends path to the configured site address, adding no slash.
 */
#include "vendorsite.h"

#include "vellifyconfig.h"

QString vendorPage(const QString& path)
{
    return QStringLiteral(VELLIFY_WEB_SITE) + path;
}
