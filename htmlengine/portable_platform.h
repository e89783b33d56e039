// The native build's platform: UTF-8 and Windows-1252 conversion, a
// 96 dpi true-colour screen, a mapper that grants every charset and no
// installed fonts. Also the starting point before a platform is installed.
#pragma once

#include "htmlengine/engine_platform.h"

namespace htmlengine {

ICodePages& PortableCodePages();
IScreen& PortableScreen();
ICharsetMapper& PortableCharsetMapper();
IInstalledFonts& PortableInstalledFonts();

}  // namespace htmlengine
