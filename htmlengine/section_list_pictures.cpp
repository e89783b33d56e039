// The document's pictures: from the cache, the owner's handlers or the
// files the viewer's names stand for; the background picture; and the
// one road by which document content reaches files.
#include <chrono>
#include <fstream>
#include <iterator>

#include "htmlengine/gif_image.h"
#include "htmlengine/picture_kind.h"
#include "htmlengine/picture_load.h"
#include "htmlengine/section_list.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

// The default reader of document files, used until SetContentFiles installs another. Read replaces
// whatever the vector held, and an empty file counts as success with empty data.
class TPlatformFiles : public IContentFiles {
 public:
  bool Read(const std::string& path, std::vector<uint8_t>& data) override {
    // Binary mode keeps the bytes as stored; newline translation would damage picture data on
    // platforms that do it.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
  }
};

TPlatformFiles platformFiles;
// GetPicture reaches files through this pointer alone, so replacing it redirects every file read
// made here. It never becomes null.
IContentFiles* contentFiles = &platformFiles;

// Lookup and insertion must both use this form, or a cached picture is not found again: "
// logo.gif" and "LOGO.GIF" give the same key.
std::string CacheKey(const std::string& name) { return UpperCase(Trim(name)); }

// Null for a null picture and for any other picture type, so callers can test the result before
// building a mask from pixels.
const TPictureBitmap* BitmapOf(const TPicture* p) {
  return p && p->Type() == TPictureType::Bitmap ? static_cast<const TPictureBitmap*>(p) : nullptr;
}

}  // namespace

IContentFiles& ContentFiles() { return *contentFiles; }
// The pointer is kept, not owned: the object must outlive its use here. Null brings the platform
// reader back.
void SetContentFiles(IContentFiles* files) { contentFiles = files ? files : &platformFiles; }

int64_t TDocumentViewer::TickCount() {
  using namespace std::chrono;
  // The steady clock never runs backwards but has an arbitrary start, so only differences between
  // two ticks mean anything.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Hands picture and mask over to the cache and returns plain pointers to them; the caller never
// owns what it gets back.
TPicture* TSectionList::AddToCache(const std::string& key, std::unique_ptr<TPicture> picture,
                                   std::unique_ptr<TPictureMask> mask, uint8_t transparency, TPictureMask*& maskOut) {
  // Taken before the moves below, which leave both unique_ptrs empty.
  TPicture* raw = picture.get();
  TPictureMask* rawMask = mask.get();
  // Without a mask the item is recorded as NotTransp, whatever the caller asked for.
  auto item = std::make_unique<TBitmapItem>(std::move(picture), std::move(mask), rawMask ? transparency : NotTransp);
  try {
    BitmapList->AddObject(key, std::move(item));
    cachedNames_.push_back(key);
  } catch (const std::bad_alloc&) {
    // Nothing holds the picture now: the document shows none.
    maskOut = nullptr;
    return nullptr;
  }
  maskOut = rawMask;
  return raw;
}

TPicture* TSectionList::LoadPicture(const std::string& key, std::vector<uint8_t> data, uint8_t& transparency,
                                    TPictureMask*& mask) {
  // The kind comes from the bytes, not from the name's extension. GIFs are decoded here;
  // everything else goes to LoadImageFromStream.
  int kind = HTMLUn2::PictureKind(data);
  if (kind == pkGif87 || kind == pkGif89) {
    std::unique_ptr<TGifImage> gif = TGifImage::Decode(data);
    // Nothing is cached on failure, and mask is left untouched, so callers set it to null
    // beforehand.
    if (!gif) return nullptr;
    // An animation stays a GIF object and gets no separate mask; GetBackgroundBitmap asks the GIF
    // itself for one.
    if (gif->NumFrames() > 1) return AddToCache(key, std::move(gif), nullptr, NotTransp, mask);
    // One frame: a bitmap of it, with the GIF's own transparency.
    auto bitmap = std::make_unique<TPictureBitmap>(gif->Bitmap().Width(), gif->Bitmap().Height());
    bitmap->Pixels() = gif->Bitmap().Pixels();
    std::unique_ptr<TPictureMask> own;
    if (const TPictureMask* m = gif->Mask()) {
      own = std::make_unique<TPictureMask>(m->Width(), m->Height());
      for (int y = 0; y < m->Height(); ++y)
        for (int x = 0; x < m->Width(); ++x)
          if (m->Transparent(x, y)) own->Set(x, y, true);
      // The GIF's own mask wins over a request for LLCorner, and the caller sees the change
      // through the reference.
      transparency = TGif;
    } else if (transparency == LLCorner) {
      own = HTMLUn2::GetImageMask(*bitmap, false, 0);
    }
    return AddToCache(key, std::move(bitmap), std::move(own), transparency, mask);
  }
  TLoadedPicture loaded = HTMLUn2::LoadImageFromStream(data, transparency);
  if (!loaded.Picture) return nullptr;
  return AddToCache(key, std::move(loaded.Picture), std::move(loaded.Mask), transparency, mask);
}

// Sources are tried in order: cache, BitmapRequest, ImageRequest, then files. The transparency
// argument is the caller's wish on entry and may be changed to what the picture itself dictates.
TImageDocument::TPictureAnswer TSectionList::GetPicture(const std::string& name, uint8_t& transparency) {
  TPictureAnswer answer;
  std::string key = CacheKey(name);
  if (key.empty()) return answer;
  int at = 0;
  if (BitmapList->Find(key, at)) {
    TBitmapItem& item = BitmapList->Objects(at);
    answer.Picture = BitmapList->GetImage(at);
    answer.FromCache = true;
    if (const TPictureBitmap* bitmap = BitmapOf(answer.Picture)) {
      // Transparency that belongs to the picture overrides the wish of this caller, as it did when
      // the picture was first loaded.
      if (item.Transp == TGif || item.Transp == TPng) transparency = item.Transp;
      // The same picture may first have been cached without a mask. It is built on the first
      // request that needs it and kept in the item for later ones.
      if (transparency == LLCorner && !item.Mask) {
        item.Mask = HTMLUn2::GetImageMask(*bitmap, false, 0);
        item.Transp = LLCorner;
      }
    }
    answer.Mask = item.Mask.get();
    return answer;
  }
  TPictureMask* mask = nullptr;
  if (PictureHandlers.BitmapRequest) {
    std::unique_ptr<TPicture> bitmap;
    // Stays -1 unless the handler names a transparent colour; only then is the mask made from that
    // colour.
    int32_t color = -1;
    PictureHandlers.BitmapRequest(name, bitmap, color);
    if (bitmap) {
      std::unique_ptr<TPictureMask> own;
      if (const TPictureBitmap* b = BitmapOf(bitmap.get())) {
        if (color != -1) {
          own = HTMLUn2::GetImageMask(*b, true, static_cast<uint32_t>(color));
          // Recorded as TGif so that later cache hits report the same transparency.
          transparency = TGif;
        } else if (transparency == LLCorner) {
          own = HTMLUn2::GetImageMask(*b, false, 0);
        }
      }
      answer.Picture = AddToCache(key, std::move(bitmap), std::move(own), transparency, mask);
      answer.Mask = mask;
      return answer;
    }
  }
  if (PictureHandlers.ImageRequest) {
    TPictureStream stream = PictureHandlers.ImageRequest(name);
    if (stream.Kind == TPictureStream::Wait) {
      // Nothing is cached while the owner is still fetching, so a later call asks the handler
      // again.
      answer.Pending = true;
      return answer;
    }
    // No stream from an assigned handler: the picture is not available,
    // and no file that the document names is opened in its place.
    if (stream.Kind == TPictureStream::Bytes)
      answer.Picture = LoadPicture(key, std::move(stream.Data), transparency, mask);
    answer.Mask = mask;
    return answer;
  }
  // A bitmap handler that supplied nothing ends the search too: files are read only when neither
  // handler is assigned.
  if (PictureHandlers.BitmapRequest) return answer;
  std::string path = viewer_ ? viewer_->ExpandName(name) : std::string();
  std::vector<uint8_t> data;
  // Remote names come back as they are: the engine itself fetches nothing.
  if (!path.empty() && path.find("://") == std::string::npos && ContentFiles().Read(path, data))
    answer.Picture = LoadPicture(key, std::move(data), transparency, mask);
  answer.Mask = mask;
  return answer;
}

void TSectionList::GetBackgroundBitmap() {
  // Does its work once: BitmapLoaded is set at the end even when no picture came, so repeated
  // calls return here until it is cleared.
  if (!ShowImagesOn || BitmapName.empty() || BitmapLoaded || BackgroundBitmap) return;
  std::string name = BitmapName;
  // Only names meant for the owner's handlers are expanded here; on the file road GetPicture has
  // the viewer expand them.
  if (PictureHandlers.OwnerSupplies() && PictureHandlers.ExpandName) name = PictureHandlers.ExpandName(name);
  uint8_t transparency = NotTransp;
  TPictureAnswer answer = GetPicture(name, transparency);
  if (answer.Picture) {
    // Built from the expanded name, the one GetPicture cached under, so that the key matches the
    // cache entry.
    bgKey_ = CacheKey(name);
    bgFromCache_ = answer.FromCache;
    if (answer.Picture->Type() == TPictureType::Gif) {
      auto* gif = static_cast<TGifImage*>(answer.Picture);
      BackgroundBitmap = gif;
      BackgroundMask = gif->Mask();
      // Copies never animate, nor do single frames or GIFs whose Animate() is off.
      if (!Copy && gif->NumFrames() > 1 && gif->Animate()) {
        BackgroundAnimation = gif;
        AddAnimated(gif);
        gif->SetAnimate(true);
      }
    } else {
      BackgroundBitmap = answer.Picture;
      BackgroundMask = answer.Mask;
    }
  } else if (answer.Pending) {
    AddMissing(name, nullptr);
  }
  BitmapLoaded = true;
}

}  // namespace htmlengine
