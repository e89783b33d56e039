// The cells GB2312 assigns, as EUC-CN byte pairs. Code page 936 (GBK)
// decodes far more pairs, Big5's among them; the strict set must refuse
// those so that a caller notices text in another set.
#pragma once

#include <cstdint>

inline bool gb2312_assigned(uint8_t b1, uint8_t b2) {
  if (b1 < 0xA1 || b1 > 0xF7 || b2 < 0xA1 || b2 > 0xFE) return false;
  const int row = b1 - 0xA0, cell = b2 - 0xA0;
  switch (row) {
    case 1:
    case 3: return true;
    case 2: return (cell >= 17 && cell <= 66) || (cell >= 69 && cell <= 78) || (cell >= 81 && cell <= 92);
    case 4: return cell <= 83;
    case 5: return cell <= 86;
    case 6: return cell <= 24 || (cell >= 33 && cell <= 56);
    case 7: return cell <= 33 || (cell >= 49 && cell <= 81);
    case 8: return cell <= 26 || (cell >= 37 && cell <= 73);
    case 9: return cell >= 4 && cell <= 79;
    case 55: return cell <= 89;
    default: return row >= 16 && row <= 87;
  }
}
