/*
 * Turns a set of named download flags into the single number a browser control expects, and groups
 * the flags into switches that change together. Some flags grant and others forbid, so the setters
 * invert their argument where the flag is a prohibition. The creation defaults are built from
 * those same setters.
 */
#include "ombrel/download_control.h"

namespace OmbrelHost {

int32_t DownloadControlAnswer(const TDownloadFlags& f) {
  // Pairs a member with its bit. A flag without a row here would never reach the answer.
  struct Bit {
    bool TDownloadFlags::*flag;
    uint32_t value;
  };
  // clang-format off
  static constexpr Bit kBits[] = {
      {&TDownloadFlags::LoadImages, 0x10},           {&TDownloadFlags::ShowVideos, 0x20},
      {&TDownloadFlags::PlaySounds, 0x40},           {&TDownloadFlags::NoScripts, 0x80},
      {&TDownloadFlags::NoJava, 0x100},              {&TDownloadFlags::NoRunActiveX, 0x200},
      {&TDownloadFlags::NoLoadActiveX, 0x400},       {&TDownloadFlags::DownloadOnly, 0x800},
      {&TDownloadFlags::NoFrameDownload, 0x1000},    {&TDownloadFlags::SyncCache, 0x2000},
      {&TDownloadFlags::NoCache, 0x4000},            {&TDownloadFlags::NoBehaviours, 0x8000},
      {&TDownloadFlags::NoMetaCharset, 0x10000},     {&TDownloadFlags::UrlDisableUtf8, 0x20000},
      {&TDownloadFlags::UrlEnableUtf8, 0x40000},     {&TDownloadFlags::NoFrames, 0x80000},
      {&TDownloadFlags::ForceOffline, 0x10000000},   {&TDownloadFlags::NoClientPull, 0x20000000},
      {&TDownloadFlags::NoUserInterface, 0x40000000},
  };
  // clang-format on
  uint32_t answer = 0;
  for (const Bit& bit : kBits)
    if (f.*bit.flag) answer |= bit.value;
  return static_cast<int32_t>(answer);
}

// Keeps SyncCache and NoCache opposite to each other, and ties client pull to the cache setting.
void SetEnableCache(TDownloadFlags& f, bool enable) {
  f.SyncCache = enable;
  f.NoCache = !enable;
  f.NoClientPull = !enable;
}

void SetEnableFrames(TDownloadFlags& f, bool enable) {
  f.NoFrameDownload = !enable;
  f.NoFrames = !enable;
}

// These three are permissions, so the argument is stored uninverted.
void SetEnableMediaAccess(TDownloadFlags& f, bool enable) {
  f.LoadImages = enable;
  f.ShowVideos = enable;
  f.PlaySounds = enable;
}

void SetEnableScriptContent(TDownloadFlags& f, bool enable) {
  f.NoScripts = !enable;
  f.NoJava = !enable;
  f.NoRunActiveX = !enable;
  f.NoLoadActiveX = !enable;
  f.NoBehaviours = !enable;
}

// With these settings DownloadControlAnswer gives 0x700CD780. The three media bits are absent from
// it, which is what keeps pictures, videos and sounds off.
TDownloadFlags CreatedHostFlags() {
  TDownloadFlags f;
  f.DownloadOnly = false;
  SetEnableCache(f, false);
  SetEnableFrames(f, false);
  SetEnableMediaAccess(f, false);
  SetEnableScriptContent(f, false);
  f.ForceOffline = true;
  f.NoMetaCharset = false;
  f.NoUserInterface = true;
  f.UrlDisableUtf8 = false;
  f.UrlEnableUtf8 = true;
  return f;
}

}  // namespace OmbrelHost
