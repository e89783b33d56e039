// The EXIF date-time texts ("YYYY:MM:DD HH:MM:SS") of picture properties.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/components/date_time.h"

namespace GdiPlus {

// The date of a property value read at its fixed places, a field that is
// no number counting 0. 0 for a value shorter than the text, of another
// type than ASCII (2), or whose fields form no valid date and time.
comp::TDateTime ExifDateTime(const uint8_t* value, size_t length, uint16_t type);

}  // namespace GdiPlus
