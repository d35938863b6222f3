#pragma once

#include <QtGlobal>

// The variants of a fill. Every random draw of a fill run comes from a
// generator that starts from the state of the run's variant, so each variant
// is repeatable and variant 0 is the fill as it has always been.
namespace fillvariant {

// The state every cv::RNG of a run of this variant (0 or more) starts from:
// OpenCV's default state for variant 0.
quint64 generatorState(int variant);

}
