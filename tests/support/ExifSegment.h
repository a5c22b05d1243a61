#pragma once
// The APP1 segment a camera writes to say which way up its photo lies: an EXIF block naming
// `orientation`, made by libexif. For the tests and the benchmarks alike (no test framework here).
#include <libexif/exif-byte-order.h>

#include <string>

namespace testsupport {

std::string ExifOrientationSegment(int orientation, ExifByteOrder order = EXIF_BYTE_ORDER_INTEL);

}  // namespace testsupport
