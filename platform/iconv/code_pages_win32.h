// The converter's code pages through MultiByteToWideChar and WideCharToMultiByte.
#pragma once

#include "platform/iconv/converter.h"

const CodePageOps& win32_code_pages();
