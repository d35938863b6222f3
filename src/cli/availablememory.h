#pragma once

#include <QtGlobal>

// The memory the process can still take without pushing the machine into
// swap, asked of the platform each time: on Linux the kernel's estimate
// (MemAvailable in /proc/meminfo), lowered to what the process's control
// groups still allow (the limit a job runner such as Slurm sets); on Windows
// the available physical memory; elsewhere Fallback.
class AvailableMemory {
public:
    // Also the answer when the platform's figure cannot be read: one 12
    // megapixel photo's fill at a time, or a few smaller ones.
    static constexpr qint64 Fallback = qint64(1) << 30;

    static qint64 bytes();
};
