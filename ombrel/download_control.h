// The answer a browser control's container gives when the control asks
// what it may download, run or show (the ambient download-control
// property): nineteen flags, each one bit of the answer. The control asks
// before every navigation, so a change applies from the next document.
#pragma once

#include <cstdint>

namespace OmbrelHost {

struct TDownloadFlags {
  bool LoadImages = false;       // 0x10
  bool ShowVideos = false;       // 0x20
  bool PlaySounds = false;       // 0x40
  bool NoScripts = false;        // 0x80
  bool NoJava = false;           // 0x100
  bool NoRunActiveX = false;     // 0x200
  bool NoLoadActiveX = false;    // 0x400
  bool DownloadOnly = false;     // 0x800
  bool NoFrameDownload = false;  // 0x1000
  bool SyncCache = false;        // 0x2000
  bool NoCache = false;          // 0x4000
  bool NoBehaviours = false;     // 0x8000
  bool NoMetaCharset = false;    // 0x10000
  bool UrlDisableUtf8 = false;   // 0x20000
  bool UrlEnableUtf8 = false;    // 0x40000
  bool NoFrames = false;         // 0x80000
  bool ForceOffline = false;     // 0x10000000
  bool NoClientPull = false;     // 0x20000000
  bool NoUserInterface = false;  // 0x40000000
};

// The OR of the bits of the flags that are set.
int32_t DownloadControlAnswer(const TDownloadFlags& flags);

// What the browser host's four enable properties and its creation set.
void SetEnableCache(TDownloadFlags& flags, bool enable);
void SetEnableFrames(TDownloadFlags& flags, bool enable);
void SetEnableMediaAccess(TDownloadFlags& flags, bool enable);
// Scripts, Java, ActiveX (run and load) and behaviours together.
void SetEnableScriptContent(TDownloadFlags& flags, bool enable);
// An offline, script-free, silent document window with UTF-8 addresses.
TDownloadFlags CreatedHostFlags();

}  // namespace OmbrelHost
