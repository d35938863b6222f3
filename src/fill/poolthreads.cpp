#include "poolthreads.h"

#include <opencv2/core.hpp>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

namespace {

bool addressSpaceIsLimited()
{
#if defined(_WIN32)
    // Windows limits memory by job objects, whose failures OpenCV's pool reports
    // as ordinary allocation errors.
    return false;
#else
    rlimit limit {};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
#endif
}

} // namespace

void keepPoolWithinAddressSpaceLimit()
{
    if (addressSpaceIsLimited())
        cv::setNumThreads(1);
}
