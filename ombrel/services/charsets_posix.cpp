#include "ombrel/services/charsets.h"

namespace UTF8 {

// No converter natively: tests hand one in through SetIconvBinding.
const TIconvBinding& IconvBinding() {
  static const TIconvBinding none;
  return none;
}

}  // namespace UTF8
