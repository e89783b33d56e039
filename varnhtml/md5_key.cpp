/*
 * Hashes a byte string through the Windows CryptoAPI and returns the digest as text; a failed call
 * leaves the result empty, so callers must test for that.
 */
#include "varnhtml/md5_key.h"

#include <windows.h>
#include <wincrypt.h>

std::string Md5Hex(std::string_view bytes) {
  HCRYPTPROV provider = 0;
  // CRYPT_VERIFYCONTEXT asks for no stored key container, which plain hashing does not need.
  if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) return {};
  std::string hex;
  HCRYPTHASH hash = 0;
  if (CryptCreateHash(provider, CALG_MD5, 0, 0, &hash)) {
    BYTE digest[16];
    DWORD size = sizeof digest;
    if (CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0) &&
        CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0) && size == sizeof digest) {
      static const char digits[] = "0123456789ABCDEF";
      for (BYTE b : digest) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
      }
    }
    CryptDestroyHash(hash);
  }
  CryptReleaseContext(provider, 0);
  return hex;
}
