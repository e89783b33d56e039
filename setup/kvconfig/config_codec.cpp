#include "setup/kvconfig/config_codec.h"

#include <algorithm>
#include <cstring>

mail_cfg decode_mail_config(const uint8_t* data, std::size_t size) {
  mail_cfg cfg{};
  if (size) std::memcpy(&cfg, data, std::min(size, sizeof cfg));
  return cfg;
}

byte_buffer encode_mail_config(const mail_cfg& cfg, std::size_t blocks) {
  byte_buffer image(std::max<std::size_t>(blocks, 1) * mail_cfg_block, 0);
  std::memcpy(image.data(), &cfg, sizeof cfg);
  return image;
}

bool gateway_image_well_formed(std::size_t size) { return size != 0 && size % gateway_block == 0; }

std::vector<gateway_def> decode_gateways(const uint8_t* data, std::size_t size) {
  std::vector<gateway_def> gateways;
  if (!gateway_image_well_formed(size)) return gateways;
  gateways.resize(size / gateway_block - 1);
  for (std::size_t i = 0; i < gateways.size(); ++i)
    std::memcpy(&gateways[i], data + (i + 1) * gateway_block, sizeof(gateway_def));
  return gateways;
}

byte_buffer encode_gateways(const std::vector<gateway_def>& gateways) {
  byte_buffer image((gateways.size() + 1) * gateway_block, 0);
  for (std::size_t i = 0; i < gateways.size(); ++i)
    std::memcpy(image.data() + (i + 1) * gateway_block, &gateways[i], sizeof(gateway_def));
  return image;
}
