// The local clock as a packed record and as RFC 822 date texts.
#pragma once

#include "base/date_format.h"

int get_packed_time(PackedTime* out);  // 1
ZoneInfo current_zone();
char* format_date_line(char* out);  // out: DATE_LINE_SIZE bytes
char* format_date_text(char* out);  // out: DATE_LINE_SIZE bytes
char* format_zone(char* out);       // out: ZONE_TEXT_SIZE bytes
// record NULL: now. out: DATE_LINE_SIZE bytes.
char* format_packed_date(char* out, const PackedTime* record, int flags);
