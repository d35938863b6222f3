#pragma once

#include <QString>

#include <optional>

// How a fill synthesises the selection. Classic copies each hole cell from the
// single best-matching donor cell, level by level, exactly as it always has.
// Detailed starts every finer level from the coarser level's matches carried
// over to that level's own colours, refines the levels just above the finest
// by coherent copying of whole pieces of the photo and keeps the finest as
// carried over, so that the fill keeps the texture of the photo instead of
// settling on smooth donors.
enum class FillMethod { Classic, Detailed };

// "classic" or "detailed".
QString fillMethodName(FillMethod method);

// The method of that name ("classic" or "detailed", any case), or none.
std::optional<FillMethod> fillMethodFromName(const QString& name);
