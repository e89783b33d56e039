// Any byte image decodes without fault, and what decodes re-encodes to the
// same records.
#include <cstdlib>
#include <cstring>

#include "setup/kvconfig/config_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mail_cfg cfg = decode_mail_config(data, size);
  byte_buffer cfg_image = encode_mail_config(cfg, mail_cfg_gwconfig_blocks);
  // The first 204 bytes must survive unchanged; shorter images are left out, as they do not fill
  // the record.
  if (size >= sizeof cfg && std::memcmp(cfg_image.data(), data, sizeof cfg) != 0) std::abort();

  std::vector<gateway_def> gateways = decode_gateways(data, size);
  if (!gateway_image_well_formed(size)) {
    if (!gateways.empty()) std::abort();
    return 0;
  }
  byte_buffer image = encode_gateways(gateways);
  // Header block plus one block per gateway: 1536 bytes decode to two gateways and must encode to
  // 1536 again.
  if (image.size() != size) std::abort();
  // Compares just the 304 record bytes, since block tails are not kept.
  for (std::size_t i = 0; i < gateways.size(); ++i)
    if (std::memcmp(image.data() + (i + 1) * gateway_block, data + (i + 1) * gateway_block, sizeof(gateway_def)))
      std::abort();
  return 0;
}
