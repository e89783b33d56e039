// The update check's two routines: signing times of the signature
// fixtures, and the remote file's age against the loopback server. The
// runner sets a time zone far from UTC, so local time cannot creep in.
#include <windows.h>

#include <gtest/gtest.h>

#include "ombrel/services/kv_tools.h"
#include "ombrel/services/sys_error_text.h"
#include "ombrel/services/tests/services_test_support.h"
#include "ombrel/services/tests/web_test_server.h"

using namespace KVTools;
using namespace services_test;

namespace {

std::u16string Fixture(const char* name) {
  std::string path = std::string(SUITE_TEST_DATA) + "/signing/" + name;
  return std::u16string(path.begin(), path.end());
}

// The countersignature time of timestamped.dll (see make-fixtures).
constexpr int64_t kStampSeconds = 1798739947;  // 2026-12-31 17:59:07 UTC

std::u16string TimestampedModule() { return Fixture("timestamped.dll"); }
std::u16string UnsignedModule() { return Fixture("unsigned.dll"); }

TEST(UpdateCheck, SigningTimes) {
  TIME_ZONE_INFORMATION zone;
  GetTimeZoneInformation(&zone);
  EXPECT_NE(zone.Bias, 0) << "the runner sets a time zone away from UTC";
  EXPECT_EQ(GetSigningTime(Fixture("unsigned.dll")), 0);
  EXPECT_EQ(GetSigningTime(Fixture("signed.dll")), 0);
  EXPECT_EQ(GetSigningTime(Fixture("absent.dll")), 0);
  EXPECT_NEAR(GetSigningTime(Fixture("timestamped.dll")),
              comp::EncodeDate(2026, 12, 31) + comp::EncodeTime(17, 59, 7, 0), 1.0 / 86400 / 2);
}

TEST(UpdateCheck, RemoteFileAgainstTheSigningTime) {
  ASSERT_FALSE(WebPort().empty()) << "run through with-web-server";
  SetSignedModuleQuery(TimestampedModule);
  auto at = [](int64_t minutes) { return WebUrl(u"/lastmod/" + U16(std::to_wstring(kStampSeconds + minutes * 60))); };
  std::u16string error = u"stale";
  EXPECT_FALSE(IsRemoteFileNewer(nullptr, at(59), error));
  EXPECT_EQ(error, u"");
  error = u"stale";
  EXPECT_TRUE(IsRemoteFileNewer(nullptr, at(61), error));
  EXPECT_EQ(error, u"");

  // A connection that fails: the item's status, not the thread's last error.
  const std::u16string closed = u"http://127.0.0.1:" + WebPort("OMBREL_WEB_CLOSED_PORT") + u"/Ombrel.dll";
  error.clear();
  ReadWebData::TDownloadList list;
  EXPECT_FALSE(IsRemoteFileNewer(&list, closed, error));
  EXPECT_EQ(error, list.StatusText(0));
  EXPECT_NE(error.find(u"(12029)."), std::u16string::npos) << Narrow(error);

  // A file the server does not have: its status, never "not newer".
  error.clear();
  EXPECT_FALSE(IsRemoteFileNewer(nullptr, WebUrl(u"/missing"), error));
  EXPECT_EQ(error, u"Nothing Here (404).");
  // Without a module time stamp there is nothing to compare.
  const std::u16string generic = StrTools::GetSysErrorText(0x80000008);
  SetSignedModuleQuery(UnsignedModule);
  error.clear();
  EXPECT_FALSE(IsRemoteFileNewer(nullptr, at(61), error));
  EXPECT_EQ(error, generic);
  SetSignedModuleQuery(nullptr);
}

}  // namespace
