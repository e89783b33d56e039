// Picture requests served against the loopback servers: a fetched picture
// is cached under its address's MD5 and served from the cache next time, a
// gzip picture is unpacked first, the time budget stops later fetches of
// the message, and data: pictures are cached under their own address.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "host/testing/temp_folder.h"
#include "varnhtml/md5_key.h"
#include "varnhtml/picture_serve.h"
#include "varnhtml/remote_cache.h"
#include "varnhtml/tests/fetch_servers.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_form.h"
#include "varnhtml/tests/viewer_host.h"

namespace {

using namespace viewer_tests;

std::string home_dir;
int32_t url_answer = 2;
int requests = 0;

int32_t WINAPI Callback(void*, uint32_t code, uint32_t, uint32_t lParam) {
  char* buffer = reinterpret_cast<char*>(static_cast<uintptr_t>(lParam));
  if (code == CB_GET_DIRECTORY && buffer) std::strcpy(buffer, home_dir.c_str());
  if (code == CB_REQUEST_URL) {
    ++requests;
    return url_answer;
  }
  return 0;
}

std::string Bytes(const htmlengine::TPictureStream& s) { return std::string(s.Data.begin(), s.Data.end()); }

class PictureServe : public ::testing::Test {
 protected:
  void SetUp() override {
    home_dir = home.path() + "\\";
    // The placeholder is the base directory's default.bmp.
    home.write("default.bmp", "BMplaceholder");
    home.write("varnhtml.log", "");
    parent = NewParent();
    slot = NewViewer(parent, Callback, 200, 100);
    ASSERT_NE(slot, 0u);
    remote_cache().ClearRemoteCache();
    VarnSettings& s = varn_settings();
    s.remotefetch = 1;
    s.maxfetchtime = 15;
    url_answer = 2;
    requests = 0;
    StartPictureBudget();
    varn_module().stop = false;
    varn_log().level = '7';
  }
  void TearDown() override {
    if (HasFailure()) std::printf("%s\n", read_whole_file(home.file("varnhtml.log")).c_str());
    picture_clock() = [] { return static_cast<uint32_t>(GetTickCount()); };
    ViewerCommand(slot, VC_DESTROY, 0, 0);
    DestroyWindow(parent);
  }
  std::string CacheFile(const std::string& url) {
    const std::string name = remote_cache().CacheLookup(url);
    return name.empty() ? std::string() : remote_cache().directory() + name;
  }
  // One home for the whole run: the module prepares its cache folder in
  // the first viewer's home, once per process.
  static inline TempFolder home{"varnpics"};
  static inline BaseIconv iconv{home.path()};  // the host names the folder as its base too
  HWND parent = nullptr;
  uint32_t slot = 0;
};

TEST_F(PictureServe, FetchedPictureIsCachedUnderTheMd5OfItsAddress) {
  const std::string url = ServerUrl("http", "/pic.gif");
  const size_t before = RequestLog().size();
  const std::string first = Bytes(ServePicture(slot, url, ""));
  ASSERT_EQ(first.substr(0, 3), "GIF");
  const std::string file = CacheFile(url);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(read_whole_file(file), first);
  // The index file beside the data file names the address by its MD5.
  std::string index = file;
  index.replace(index.size() - 4, 4, ".cac");
  EXPECT_NE(read_whole_file(index).find(Md5Hex(url)), std::string::npos) << read_whole_file(index);
  // The second request is served from the cache, without a connection.
  EXPECT_EQ(Bytes(ServePicture(slot, url, "")), first);
  EXPECT_EQ(RequestLog().size(), before + 1);
  EXPECT_EQ(varn_module().pool.Slot(slot).hits, 1u);
}

TEST_F(PictureServe, GzipPictureIsUnpackedUnderTheDataFileName) {
  const std::string url = ServerUrl("http", "/gzip.png");
  const std::string shown = Bytes(ServePicture(slot, url, ""));
  EXPECT_EQ(shown.substr(1, 3), "PNG");
  const std::string file = CacheFile(url);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.substr(file.size() - 4), ".tmp");
  EXPECT_EQ(read_whole_file(file), shown);
}

TEST_F(PictureServe, TimeBudgetStopsTheMessagesLaterFetches) {
  varn_settings().maxfetchtime = 2;
  static uint32_t now = 0;
  now = 0;
  picture_clock() = [] { return now += 3500; };  // every reading three and a half seconds later
  StartPictureBudget();
  const std::string first = Bytes(ServePicture(slot, ServerUrl("http", "/pic.gif"), ""));
  EXPECT_EQ(first.substr(0, 3), "GIF");  // over the budget, still shown
  EXPECT_TRUE(varn_module().stop);
  const size_t before = RequestLog().size();
  EXPECT_EQ(Bytes(ServePicture(slot, ServerUrl("http", "/pic.png"), "")), "BMplaceholder");
  EXPECT_EQ(RequestLog().size(), before);
  // Rendering the next message starts again.
  const std::string message = home.write("m.htm", "<html><body>x</body></html>");
  ViewerCommand(slot, VC_RENDER_FILE, 0, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(message.c_str())));
  EXPECT_FALSE(varn_module().stop);
}

TEST_F(PictureServe, InlinePicturesAreCachedUnderTheirAddress) {
  const std::string address = "data:image/gif;base64,R0lG\r\nODlh";
  const size_t files_before = remote_cache().size();
  EXPECT_EQ(Bytes(ServePicture(slot, address, "")), "GIF89a");
  const std::string file = CacheFile(address);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(read_whole_file(file), "GIF89a");
  EXPECT_EQ(remote_cache().size(), files_before + 1);
  EXPECT_EQ(Bytes(ServePicture(slot, address, "")), "GIF89a");
  EXPECT_EQ(remote_cache().size(), files_before + 1);  // served from its file, not written again
  EXPECT_EQ(requests, 0);                              // inline data never asks the host
  EXPECT_EQ(Bytes(ServePicture(slot, "data:image/png;base64,R0!G", "")), "BMplaceholder");
}

}  // namespace
