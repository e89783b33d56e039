// Serving the viewer's picture requests: the host's answer, the remote
// cache, the fetchers under the time budget, inline data and the
// placeholder. A stream is always handed back, so the engine never loads a
// file a message names.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "htmlengine/section_list.h"

// The base directory's "default.bmp", or an empty stream without one.
htmlengine::TPictureStream PlaceholderStream();
htmlengine::TPictureStream ServePicture(uint32_t slot, const std::string& src, const std::string& document_base);
// The address a picture source is requested and cached under in a document with that base.
std::string ResolvedPictureAddress(const std::string& src, const std::string& document_base);

// Called when a message is rendered: the time budget starts again.
void StartPictureBudget();
// The clock of the time budget (milliseconds), replaceable in tests.
std::function<uint32_t()>& picture_clock();
