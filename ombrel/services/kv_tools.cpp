/*
 * Tells whether a file on the web is newer than the module holding this code. IsRemoteFileNewer
 * has a download list fetch the file's data, then compares its modification time with the
 * countersignature time that GetSigningTime reads from the module's embedded signature. The answer
 * is false whenever no comparison can be made. The error text is cleared only when both times were
 * there to compare.
 */
#include "ombrel/services/kv_tools.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ombrel/services/file_tools.h"
#include "ombrel/services/sys_error_text.h"
#include "ombrel/services/win_text.h"

namespace KVTools {
namespace {

// Used for the message when no other error text was found.
constexpr uint32_t kUnspecifiedError = 0x80000008;
constexpr DWORD kEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

std::u16string (*g_module_query)() = nullptr;

// The address of this very function identifies the module, so inside a DLL the result is the DLL's
// path and not the host program's. The reference count stays unchanged, so there is nothing to
// free.
std::u16string OwnModuleFile() {
  if (g_module_query) return g_module_query();
  HMODULE module = nullptr;
  wchar_t path[MAX_PATH] = L"";
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<const wchar_t*>(&OwnModuleFile), &module))
    GetModuleFileNameW(module, path, MAX_PATH);
  return StrTools::U(path);
}

struct TStoreCloser {
  void operator()(void* store) const { CertCloseStore(store, 0); }
};
struct TMessageCloser {
  void operator()(void* message) const { CryptMsgClose(message); }
};

// A decoded object in a buffer of the size the decoder asks for.
std::vector<uint8_t> Decode(LPCSTR type, const CRYPT_ATTR_BLOB& blob) {
  // The first call, without a buffer, only reports the size. The decoded structure holds pointers
  // into the same buffer, so the vector has to outlive every use of it.
  DWORD size = 0;
  if (!CryptDecodeObject(kEncoding, type, blob.pbData, blob.cbData, 0, nullptr, &size) || size == 0) return {};
  std::vector<uint8_t> out(size);
  if (!CryptDecodeObject(kEncoding, type, blob.pbData, blob.cbData, 0, out.data(), &size)) return {};
  return out;
}

// An attribute without values is passed over, so callers can read rgValue[0] of a non-null result.
const CRYPT_ATTRIBUTE* FindAttribute(const CRYPT_ATTRIBUTES& attributes, const char* oid) {
  for (DWORD i = 0; i < attributes.cAttr; ++i)
    if (attributes.rgAttr[i].pszObjId && std::strcmp(attributes.rgAttr[i].pszObjId, oid) == 0 &&
        attributes.rgAttr[i].cValue > 0)
      return &attributes.rgAttr[i];
  return nullptr;
}

}  // namespace

void SetSignedModuleQuery(std::u16string (*query)()) { g_module_query = query; }

// Goes from the signer to its countersignature and from there to the signing time, and returns 0
// as soon as a step fails. The result is in UTC.
comp::TDateTime GetSigningTime(const std::u16string& file_name) {
  HCERTSTORE store_handle = nullptr;
  HCRYPTMSG message_handle = nullptr;
  if (!CryptQueryObject(CERT_QUERY_OBJECT_FILE, StrTools::W(file_name), CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED,
                        CERT_QUERY_FORMAT_FLAG_BINARY, 0, nullptr, nullptr, nullptr, &store_handle, &message_handle,
                        nullptr))
    return 0;
  // Both handles get owners at once, so every later return closes them.
  std::unique_ptr<void, TStoreCloser> store(store_handle);
  std::unique_ptr<void, TMessageCloser> message(message_handle);
  DWORD size = 0;
  if (!CryptMsgGetParam(message.get(), CMSG_SIGNER_INFO_PARAM, 0, nullptr, &size) || size == 0) return 0;
  std::vector<uint8_t> signer_buffer(size);
  if (!CryptMsgGetParam(message.get(), CMSG_SIGNER_INFO_PARAM, 0, signer_buffer.data(), &size)) return 0;
  const auto* signer = reinterpret_cast<const CMSG_SIGNER_INFO*>(signer_buffer.data());
  // A countersignature is made over a finished signature, so it sits among the unauthenticated
  // attributes; its own signing time is an authenticated one.
  const CRYPT_ATTRIBUTE* counter = FindAttribute(signer->UnauthAttrs, szOID_RSA_counterSign);
  if (!counter) return 0;
  std::vector<uint8_t> counter_buffer = Decode(PKCS7_SIGNER_INFO, counter->rgValue[0]);
  if (counter_buffer.empty()) return 0;
  const auto* countersigner = reinterpret_cast<const CMSG_SIGNER_INFO*>(counter_buffer.data());
  const CRYPT_ATTRIBUTE* time = FindAttribute(countersigner->AuthAttrs, szOID_RSA_signingTime);
  if (!time) return 0;
  FILETIME stamp{};
  DWORD stamp_size = sizeof stamp;
  SYSTEMTIME utc{};
  if (!CryptDecodeObject(kEncoding, szOID_RSA_signingTime, time->rgValue[0].pbData, time->rgValue[0].cbData, 0, &stamp,
                         &stamp_size) ||
      !FileTimeToSystemTime(&stamp, &utc))
    return 0;
  // Days and the fraction of a day add up to one value.
  return comp::EncodeDate(utc.wYear, utc.wMonth, utc.wDay) +
         comp::EncodeTime(utc.wHour, utc.wMinute, utc.wSecond, utc.wMilliseconds);
}

bool IsRemoteFileNewer(ReadWebData::TDownloadList* list, const std::u16string& url, std::u16string& error_text) {
  std::unique_ptr<ReadWebData::TDownloadList> own;
  // Without a caller's list a temporary one serves; own keeps it alive until the function returns.
  if (!list) {
    own = std::make_unique<ReadWebData::TDownloadList>();
    list = own.get();
  }
  HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  list->PeekFileOnly = true;
  const int before = list->Count();
  list->ReadFromWeb(url);
  // Read before SetCursor or any other call can replace the thread's error code.
  const DWORD last_error = GetLastError();
  SetCursor(cursor);
  // The item decides; only without one (no Internet handle) does the
  // thread's last error tell what happened.
  int index = -1;
  // A sorted list may put the new item anywhere, so it is looked up by its URL. In an unsorted
  // list the item is the last one, and a higher count shows that one was added.
  if (list->Sorted()) index = list->IndexOf(url);
  else if (list->Count() > before) index = list->Count() - 1;
  if (index < 0) {
    error_text = StrTools::GetSysErrorText(last_error);
  } else {
    ReadWebData::TDownloadItem& item = list->Item(index);
    // Done before the error check, so the downloaded file is removed on failure as well.
    if (!item.FileName.empty()) FileTools::DeleteFileName(item.FileName);
    if (item.ErrorCode != 0) {
      error_text = item.StatusText;
      return false;
    }
    const comp::TDateTime signed_at = GetSigningTime(OwnModuleFile());
    // A time of 0 means unknown; without both times the code falls through to the error text
    // below.
    if (signed_at > 0 && item.LastModified > 0) {
      error_text.clear();
      // Times are in days, so 1.0 / 24 is one hour of tolerance: with a signature at 12:00, a file
      // modified at 12:45 is not newer, one from 13:30 is.
      return item.LastModified > signed_at + 1.0 / 24;
    }
  }
  if (error_text.empty()) error_text = StrTools::GetSysErrorText(kUnspecifiedError);
  return false;
}

}  // namespace KVTools
