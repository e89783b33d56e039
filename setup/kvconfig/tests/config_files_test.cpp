/*
 * Runs the load and save functions against real files in a temporary folder. Most tests put raw
 * bytes on disk, load them, save through the public functions and then compare the files
 * themselves, so both the reported state and the bytes left behind are checked. The failure cases
 * make a write impossible beforehand and then expect an error along with unchanged old files.
 */
#include "setup/kvconfig/config_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/testing/temp_folder.h"
#include "setup/kvconfig/config_codec.h"

namespace fs = std::filesystem;

namespace {

class ConfigDir : public testing::Test {
 protected:
  fs::path file(const char* name) const { return root_ / name; }
  // A file that is not there reads as an empty buffer, so tests that care about absence ask
  // fs::exists instead.
  byte_buffer read(const char* name) const {
    std::ifstream in(file(name), std::ios::binary);
    return byte_buffer(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void write(const char* name, const byte_buffer& data) const {
    std::ofstream out(file(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
  // Makes the next replacing write of `name` fail: its temporary file
  // cannot be created where a folder of that name stands.
  void block_writes_of(const char* name) const { fs::create_directory(root_ / (std::string(name) + ".tmp")); }

  // Must stay ahead of root_ and dir_: members are initialised in declaration order, and both take
  // their path from it.
  TempFolder folder_{"kvconfig"};
  fs::path root_{folder_.path()};
  std::string dir_{folder_.path()};
};

gateway_def named(const char* name) {
  gateway_def gw{};
  std::strcpy(gw.name, name);
  gw.flags = GWF_INTERNET;
  return gw;
}

byte_buffer pattern(std::size_t size) {
  byte_buffer bytes(size);
  // Gives 1, 8, 15 and so on, cut to a byte; neighbouring bytes differ, so lost or moved data
  // shows in a comparison.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  return bytes;
}

TEST_F(ConfigDir, MalformedGatewayFileIsReportedAndKeptAsBackupOnSave) {
  // 1000 is not a multiple of 512, which is what makes the file malformed.
  const byte_buffer original = pattern(1000);
  write(gateway_file, original);

  gateway_load loaded = load_gateways(dir_);
  EXPECT_EQ(loaded.state, file_state::malformed);
  EXPECT_TRUE(loaded.gateways.empty());
  // The warning has to name the size that was found.
  EXPECT_NE(loaded.error.find("1000"), std::string::npos);

  save_outcome saved = save_gateways(dir_, {named("HALVARD")});
  ASSERT_TRUE(saved.ok) << saved.error;
  EXPECT_EQ(saved.backup, file(gateway_backup_file).string());
  EXPECT_EQ(read(gateway_backup_file), original);
  // One header block and one gateway block; the malformed bytes are now in the backup only.
  EXPECT_EQ(read(gateway_file).size(), 1024u);
  EXPECT_EQ(load_gateways(dir_).gateways.size(), 1u);
  // The temporary file must have been moved into place, not left beside the target.
  EXPECT_FALSE(fs::exists(file("KVGATE.SYS.tmp")));
}

TEST_F(ConfigDir, SavingNoGatewayOverAMalformedFileKeepsItAsBackup) {
  write(gateway_file, pattern(700));
  ASSERT_EQ(load_gateways(dir_).state, file_state::malformed);
  // An empty list normally just removes the file. Here the old bytes are not a gateway file, so
  // they have to turn up under the backup name.
  save_outcome saved = save_gateways(dir_, {});
  ASSERT_TRUE(saved.ok) << saved.error;
  EXPECT_FALSE(fs::exists(file(gateway_file)));
  EXPECT_EQ(read(gateway_backup_file), pattern(700));
}

TEST_F(ConfigDir, GatewaysRoundTripAndDeletingTheLastRemovesTheFile) {
  EXPECT_EQ(load_gateways(dir_).state, file_state::absent);
  ASSERT_TRUE(save_gateways(dir_, {named("ONE"), named("TWO")}).ok);
  const byte_buffer first = read(gateway_file);
  // Three blocks of 512: the header, ONE and TWO.
  ASSERT_EQ(first.size(), 1536u);

  gateway_load loaded = load_gateways(dir_);
  EXPECT_EQ(loaded.state, file_state::loaded);
  ASSERT_EQ(loaded.gateways.size(), 2u);
  EXPECT_STREQ(loaded.gateways[1].name, "TWO");
  ASSERT_TRUE(save_gateways(dir_, loaded.gateways).ok);
  EXPECT_EQ(read(gateway_file), first);  // unchanged list, same bytes

  // Drops ONE, so the next save has to shrink the file from 1536 to 1024 bytes instead of leaving
  // the old third block.
  loaded.gateways.erase(loaded.gateways.begin());
  ASSERT_TRUE(save_gateways(dir_, loaded.gateways).ok);
  EXPECT_EQ(read(gateway_file).size(), 1024u);
  ASSERT_TRUE(save_gateways(dir_, {}).ok);
  EXPECT_FALSE(fs::exists(file(gateway_file)));
  // The files replaced and removed here were all well formed, so no save may have made a backup.
  EXPECT_FALSE(fs::exists(file(gateway_backup_file)));
  EXPECT_TRUE(save_gateways(dir_, {}).ok);  // nothing to delete is no error
}

TEST_F(ConfigDir, InstallerConfigIsReadAndWrittenBackAsTwoBlocks) {
  byte_buffer installer(512, 0);
  std::memcpy(installer.data(), "D:\\MAIL", 7);
  std::memcpy(installer.data() + 66, "D:\\MAIL", 7);
  installer[132] = 2;
  // Fills the `kept` bytes with non-zero and varied values, so that clearing or shifting them
  // would fail the comparison below.
  for (std::size_t i = 134; i < 204; ++i) installer[i] = static_cast<uint8_t>(0xF0 ^ i);
  write(mail_cfg_file, installer);

  mail_cfg_load loaded = load_mail_config(dir_);
  ASSERT_EQ(loaded.state, file_state::loaded);
  EXPECT_STREQ(loaded.cfg.base_dir, "D:\\MAIL");
  ASSERT_TRUE(save_mail_config(dir_, loaded.cfg, mail_cfg_gwconfig_blocks).ok);
  const byte_buffer written = read(mail_cfg_file);
  ASSERT_EQ(written.size(), 1024u);
  // The installer's record survives in full while the file grows from one block to two.
  EXPECT_TRUE(std::equal(installer.begin(), installer.begin() + 204, written.begin()));
  EXPECT_TRUE(std::all_of(written.begin() + 204, written.end(), [](uint8_t b) { return b == 0; }));

  // A second load and save must change nothing more: the two-block form is stable.
  ASSERT_TRUE(save_mail_config(dir_, load_mail_config(dir_).cfg, mail_cfg_gwconfig_blocks).ok);
  EXPECT_EQ(read(mail_cfg_file), written);
}

// Absence is a state of its own, not an error, and callers still get a usable zeroed record.
TEST_F(ConfigDir, MissingConfigLoadsAsZero) {
  mail_cfg_load loaded = load_mail_config(dir_);
  EXPECT_EQ(loaded.state, file_state::absent);
  EXPECT_EQ(loaded.cfg.base_dir[0], 0);
  EXPECT_EQ(loaded.cfg.installer_mark, 0);
}

TEST_F(ConfigDir, FailedWritesAreReportedAndLeaveTheOldFiles) {
  // Well formed on purpose, so the save has no cause to move it to the backup name before the
  // write fails.
  const byte_buffer old_gateways = encode_gateways({named("OLD")});
  const byte_buffer old_cfg = pattern(1024);
  write(gateway_file, old_gateways);
  write(mail_cfg_file, old_cfg);
  // From here the temporary file cannot be created, so each save fails before its rename.
  block_writes_of(gateway_file);
  block_writes_of(mail_cfg_file);

  save_outcome gateways = save_gateways(dir_, {named("NEW"), named("NEWER")});
  EXPECT_FALSE(gateways.ok);
  // The error must name the file concerned, so the user can tell which save failed.
  EXPECT_NE(gateways.error.find("KVGATE.SYS"), std::string::npos);
  save_outcome cfg = save_mail_config(dir_, mail_cfg{}, mail_cfg_gwconfig_blocks);
  EXPECT_FALSE(cfg.ok);
  EXPECT_NE(cfg.error.find("KORVO.CFG"), std::string::npos);

  EXPECT_EQ(read(gateway_file), old_gateways);
  EXPECT_EQ(read(mail_cfg_file), old_cfg);
}

TEST_F(ConfigDir, AMissingDirectoryIsAReportedFailure) {
  // Neither folder level exists, and saving is expected to fail rather than create them.
  const std::string nowhere = (root_ / "no" / "such").string();
  EXPECT_FALSE(save_mail_config(nowhere, mail_cfg{}, mail_cfg_gwconfig_blocks).ok);
  save_outcome saved = save_gateways(nowhere, {named("X")});
  EXPECT_FALSE(saved.ok);
  EXPECT_FALSE(saved.error.empty());
}

}  // namespace
