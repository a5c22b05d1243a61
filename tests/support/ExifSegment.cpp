/*
 * Builds an EXIF block holding one orientation entry in IFD 0, serialises it with libexif, and
 * wraps it as a JPEG APP1 segment: the marker followed by a big-endian length.
 */
#include "support/ExifSegment.h"

#include <libexif/exif-data.h>

#include <cstdlib>

namespace testsupport {

std::string ExifOrientationSegment(int orientation, ExifByteOrder order) {
    ExifData* exif = exif_data_new();
    exif_data_set_byte_order(exif, order);
    ExifEntry* e = exif_entry_new();
    exif_content_add_entry(exif->ifd[EXIF_IFD_0], e);
    exif_entry_initialize(e, EXIF_TAG_ORIENTATION);
    exif_set_short(e->data, order, static_cast<ExifShort>(orientation));
    // The content keeps its own reference to the entry, so dropping this one does not free it.
    exif_entry_unref(e);
    unsigned char* block = nullptr;
    unsigned int size = 0;
    exif_data_save_data(exif, &block, &size);
    exif_data_unref(exif);
    std::string app1 = "\xFF\xE1";
    // The length counts its own two bytes but not the marker; a 100-byte block gives 0x00 0x66.
    app1 += static_cast<char>((size + 2) >> 8);
    app1 += static_cast<char>((size + 2) & 0xFF);
    app1.append(reinterpret_cast<const char*>(block), size);
    std::free(block);
    return app1;
}

}  // namespace testsupport
