#pragma once

// OpenCV's thread pool starts its threads when a loop first asks for them and
// aborts the process when one cannot start, which an address-space limit (as
// batch clusters set with ulimit -v) makes likely. Under such a limit its
// loops run on the calling thread instead: the same pixels, never an abort.
// Call once at start-up, before any OpenCV loop; a no-op where the platform
// sets no such limit.
void keepPoolWithinAddressSpaceLimit();
