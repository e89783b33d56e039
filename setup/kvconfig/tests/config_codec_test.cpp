/*
 * Checks the byte layout of both configuration files on images in memory, without touching a disk.
 * Images built by hand at fixed offsets are decoded, encoded again and compared byte for byte, so
 * a shifted field or a lost unknown byte shows up. Further cases cover short images, lengths that
 * are not whole blocks and the choice of header format.
 */
#include "setup/kvconfig/config_codec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The range is half open: the byte at `to` is not looked at.
bool all_zero(const byte_buffer& bytes, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

byte_buffer installer_cfg_image() {
  byte_buffer image(512, 0);
  // 13 is the length without the terminator; the zero-filled image supplies that.
  std::memcpy(image.data(), "C:\\KORVO\\MAIL", 13);
  std::memcpy(image.data() + 66, "C:\\KORVO\\MAIL", 13);
  // Low byte of the little-endian installer_mark; byte 133 stays zero, so the field reads 2.
  image[132] = 2;
  for (std::size_t i = 134; i < 204; ++i) image[i] = static_cast<uint8_t>(i);  // not ours, must survive
  return image;
}

gateway_def make_gateway(const char* name, uint32_t flags) {
  // Zeroed first, so the bytes behind each string are defined and whole records can be compared
  // with memcmp.
  gateway_def gw{};
  gw.flags = flags;
  std::strcpy(gw.name, name);
  std::strcpy(gw.incoming, "C:\\GW\\IN");
  std::strcpy(gw.queue_dir, "C:\\GW\\OUT");
  std::strcpy(gw.file_filter, "*.MSG");
  std::strcpy(gw.file_name_format, "~d~d.101");
  std::strcpy(gw.reply_format, "\"~O\" <~L~L~N@example.org>");
  return gw;
}

TEST(MailConfig, InstallerBlockIsWrittenBackAsTwoBlocksKeepingWhatIsNotOurs) {
  byte_buffer installer = installer_cfg_image();
  mail_cfg cfg = decode_mail_config(installer.data(), installer.size());
  EXPECT_STREQ(cfg.base_dir, "C:\\KORVO\\MAIL");
  EXPECT_EQ(cfg.installer_mark, 2);

  byte_buffer written = encode_mail_config(cfg, mail_cfg_gwconfig_blocks);
  ASSERT_EQ(written.size(), 1024u);
  // 204 is the size of mail_cfg: everything in the record is carried over, everything after it is
  // zero.
  EXPECT_TRUE(std::equal(installer.begin(), installer.begin() + 204, written.begin()));
  EXPECT_TRUE(all_zero(written, 204, 1024));
  EXPECT_EQ(encode_mail_config(cfg, mail_cfg_installer_blocks), installer);
}

TEST(MailConfig, GwconfigFileRoundTripsByteForByte) {
  byte_buffer file = installer_cfg_image();
  file.resize(1024, 0);
  mail_cfg cfg = decode_mail_config(file.data(), file.size());
  EXPECT_EQ(encode_mail_config(cfg, mail_cfg_gwconfig_blocks), file);
}

TEST(MailConfig, ShortImageLeavesTheRestZero) {
  byte_buffer image = installer_cfg_image();
  // 66 bytes end exactly where base_dir ends, so the second copy and the mark get nothing from the
  // image.
  mail_cfg cfg = decode_mail_config(image.data(), 66);
  EXPECT_STREQ(cfg.base_dir, "C:\\KORVO\\MAIL");
  EXPECT_EQ(cfg.base_dir_copy[0], 0);
  EXPECT_EQ(cfg.base_dir_copy[3], 0);
  EXPECT_EQ(cfg.installer_mark, 0);
  mail_cfg none = decode_mail_config(nullptr, 0);
  EXPECT_EQ(none.base_dir[0], 0);
}

// A well-formed length is a non-zero multiple of 512, and the first block is the header. So 512 is
// valid with no gateway, 1536 holds two, and 1537 holds none at all rather than two and a rest.
TEST(GatewayImage, LengthsThatAreNotWholeBlocksHoldNoGateway) {
  struct Case {
    std::size_t size;
    bool well_formed;
    std::size_t gateways;
  };
  // clang-format off
  const Case cases[] = {{0, false, 0},   {1, false, 0},    {511, false, 0},  {512, true, 0},
                        {513, false, 0}, {1000, false, 0}, {1024, true, 1},  {1536, true, 2},
                        {1537, false, 0}};
  // clang-format on
  for (const Case& c : cases) {
    // The 0x41 fill also reaches the header block, so these cases show that a non-zero header does
    // not prevent decoding.
    byte_buffer image(c.size, 0x41);
    EXPECT_EQ(gateway_image_well_formed(c.size), c.well_formed) << c.size;
    EXPECT_EQ(decode_gateways(image.data(), image.size()).size(), c.gateways) << c.size;
  }
}

TEST(GatewayImage, TwoGatewaysGiveAZeroHeaderAndZeroTails) {
  std::vector<gateway_def> gateways = {make_gateway("HALVARD", 0xAA), make_gateway("UUCP", GWF_RUN_PROGRAM | GWF_BCC)};
  byte_buffer image = encode_gateways(gateways);
  ASSERT_EQ(image.size(), 1536u);
  EXPECT_TRUE(all_zero(image, 0, 512));
  EXPECT_TRUE(all_zero(image, 512 + 304, 1024));
  EXPECT_TRUE(all_zero(image, 1024 + 304, 1536));
  // The name starts 4 bytes into the record, after the flags; 8 bytes cover its seven letters and
  // the terminator.
  EXPECT_EQ(std::memcmp(image.data() + 512 + 4, "HALVARD", 8), 0);
  EXPECT_EQ(image[1024], GWF_RUN_PROGRAM);
  // The flags are 0x001 | 0x100 = 0x101, stored low byte first as 01 01.
  EXPECT_EQ(image[1025], GWF_BCC >> 8);

  std::vector<gateway_def> back = decode_gateways(image.data(), image.size());
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(std::memcmp(&back[0], &gateways[0], sizeof(gateway_def)), 0);
  EXPECT_EQ(std::memcmp(&back[1], &gateways[1], sizeof(gateway_def)), 0);
  EXPECT_EQ(encode_gateways(back), image);
  // An empty list still encodes to the header block alone.
  EXPECT_EQ(encode_gateways({}).size(), 512u);
}

TEST(GatewayFlags, SimpleHeadersWinOverGlueHeaders) {
  EXPECT_EQ(gateway_header_format(GWF_SIMPLE_HEADERS | GWF_GLUE_HEADERS), header_format::simple);
  EXPECT_EQ(gateway_header_format(GWF_GLUE_HEADERS | GWF_INTERNET), header_format::glue);
  EXPECT_EQ(gateway_header_format(GWF_INTERNET | GWF_BCC), header_format::none);
}

}  // namespace
