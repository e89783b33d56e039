#include "forms/lookup/protect_dpapi.h"

#include <windows.h>
#include <wincrypt.h>

namespace {

DATA_BLOB blob_of(const std::string& bytes) {
  DATA_BLOB blob;
  blob.cbData = static_cast<DWORD>(bytes.size());
  blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
  return blob;
}

bool protect(const std::string& clear, std::string& sealed) {
  DATA_BLOB in = blob_of(clear), out{};
  if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return false;
  sealed.assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
  LocalFree(out.pbData);
  return true;
}

bool unprotect(const std::string& sealed, std::string& clear) {
  DATA_BLOB in = blob_of(sealed), out{};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return false;
  clear.assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return true;
}

const PasswordSeal seal{protect, unprotect};

}  // namespace

const PasswordSeal& dpapi_seal() { return seal; }
