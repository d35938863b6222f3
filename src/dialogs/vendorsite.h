#pragma once

#include <QString>

// Address of a page on the vendor's web site. The scheme and host are a
// build-time setting (VELLIFY_WEB_SITE); only the path is fixed in the code.
QString vendorPage(const QString& path);
