#include "fillvariant.h"

namespace fillvariant {

quint64 generatorState(int variant)
{
    constexpr quint64 DefaultState = 0xFFFFFFFFu;
    if (variant <= 0)
        return DefaultState;
    // splitmix64's mixer: neighbouring variants start far apart. A zero state
    // would mean OpenCV's default, so it is never handed out.
    quint64 z = quint64(variant) * 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return z == 0 || z == DefaultState ? DefaultState + quint64(variant) : z;
}

}
