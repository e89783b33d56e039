// Byte images of KORVO.CFG and KVGATE.SYS, without any file access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "setup/kvconfig/gateway_def.h"
#include "setup/kvconfig/mail_cfg.h"

using byte_buffer = std::vector<uint8_t>;

// The first 204 bytes; a shorter image leaves the rest of the record zero.
mail_cfg decode_mail_config(const uint8_t* data, std::size_t size);
// The record in a zeroed block followed by blocks - 1 zero blocks.
byte_buffer encode_mail_config(const mail_cfg& cfg, std::size_t blocks);

// A length that is not a whole number of blocks (or 0) holds no gateway.
bool gateway_image_well_formed(std::size_t size);
// The gateways of a well-formed image, in file order; none otherwise.
std::vector<gateway_def> decode_gateways(const uint8_t* data, std::size_t size);
// The zero header, then one block per gateway with zeros after the record.
byte_buffer encode_gateways(const std::vector<gateway_def>& gateways);
