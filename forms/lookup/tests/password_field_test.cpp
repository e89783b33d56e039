#include "forms/lookup/password_field.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A stand-in seal: reversible, and visibly not the clear text.
bool fake_protect(const std::string& clear, std::string& sealed) {
  sealed = "seal:";
  for (char c : clear) sealed += static_cast<char>(c ^ 0x5A);
  return true;
}
bool fake_unprotect(const std::string& sealed, std::string& clear) {
  if (sealed.rfind("seal:", 0) != 0) return false;
  clear.clear();
  for (size_t i = 5; i < sealed.size(); ++i) clear += static_cast<char>(sealed[i] ^ 0x5A);
  return true;
}
bool refusing(const std::string&, std::string&) { return false; }

const PasswordSeal kSeal{fake_protect, fake_unprotect};

TEST(PasswordField, WrittenProtectedAndPrintableAndReadBack) {
  const std::string passwords[] = {"s", "ann-secret", "with | bar and  blanks ", std::string("\x01\xff\x7f", 3),
                                   std::string(200, 'p')};
  for (const std::string& password : passwords) {
    const std::string field = password_field_write(password, kSeal);
    ASSERT_EQ(field.rfind(kPasswordMarker, 0), 0u) << password;
    EXPECT_EQ(field.find(password), std::string::npos) << "clear text in " << field;
    EXPECT_EQ(field.find_first_of("| \t\r\n"), std::string::npos) << field;
    std::string back;
    EXPECT_EQ(password_field_read(field, kSeal, back), PasswordRead::protected_);
    EXPECT_EQ(back, password);
  }
}

TEST(PasswordField, LegacyEmptyAndUnreadableFields) {
  std::string password = "left over";
  EXPECT_EQ(password_field_read("old-clear-text", kSeal, password), PasswordRead::clear_text);
  EXPECT_EQ(password, "old-clear-text");
  EXPECT_EQ(password_field_read("", kSeal, password), PasswordRead::empty);
  EXPECT_EQ(password, "");

  const std::string field = password_field_write("secret", kSeal);
  const PasswordSeal other_user{fake_protect, refusing};
  EXPECT_EQ(password_field_read(field, other_user, password), PasswordRead::unreadable);
  EXPECT_EQ(password, "");
  EXPECT_EQ(password_field_read(std::string(kPasswordMarker) + "not*base64", kSeal, password),
            PasswordRead::unreadable);
  EXPECT_EQ(password_field_read(kPasswordMarker, kSeal, password), PasswordRead::unreadable);
}

TEST(PasswordField, FailedProtectionNeverFallsBackToClearText) {
  const PasswordSeal broken{refusing, fake_unprotect};
  EXPECT_EQ(password_field_write("secret", broken), "");
  EXPECT_EQ(password_field_write("", kSeal), "");
}

TEST(PasswordField, Base64RoundTripsEveryLengthAndRejectsDamage) {
  std::string bytes;
  for (int length = 0; length < 10; ++length) {
    const std::string text = base64_encode(bytes);
    EXPECT_EQ(text.size() % 4, 0u);
    std::string back;
    ASSERT_TRUE(base64_decode(text, back)) << text;
    EXPECT_EQ(back, bytes);
    bytes += static_cast<char>(0xF0 + length);
  }
  EXPECT_EQ(base64_encode("Man"), "TWFu");
  EXPECT_EQ(base64_encode("Ma"), "TWE=");
  std::string out;
  for (const char* bad : {"TWF", "TW=u", "T===", "TWFu=A==", "TW E"}) EXPECT_FALSE(base64_decode(bad, out)) << bad;
}

TEST(PasswordField, WipeClearsTheBytes) {
  std::string secret = "secret";
  wipe_secret(secret);
  EXPECT_EQ(secret, std::string(6, '\0'));
  char text[] = "abc";
  wipe_secret(text);
  EXPECT_EQ(text[0], 0);
}

}  // namespace
