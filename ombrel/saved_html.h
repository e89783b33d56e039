// A shown message saved as HTML gets back the addresses it had before the
// viewer replaced them: the warn page's prefix goes, and blocked pictures
// (shown as the placeholder picture) get the address their IMG-URL
// attribute remembers.
#pragma once

#include <string>

namespace OmbrelHost {

// html is UTF-8 (the saved bytes); the two addresses are compared with it
// ignoring ASCII case.
std::string RestoreOriginalUrls(const std::string& html, const std::string& warn_page_url,
                                const std::string& blank_image_url);

}  // namespace OmbrelHost
