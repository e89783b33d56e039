// The visual-styles library bound at run time: its entries for themed
// drawing (each null when the library lacks it or is not bound), whether
// the program runs themed, and theming switched on or off per window.
// Theming follows the host program's manifest, not this library's.
#pragma once

#include <windows.h>

#include <uxtheme.h>

namespace UxThemes {

// The 68 entries, in the library's order of documentation.
#define OMBREL_UXTHEME_ENTRIES(X)          \
  X(OpenThemeData)                         \
  X(CloseThemeData)                        \
  X(DrawThemeBackground)                   \
  X(DrawThemeText)                         \
  X(GetThemeBackgroundContentRect)         \
  X(GetThemeBackgroundExtent)              \
  X(GetThemePartSize)                      \
  X(GetThemeTextExtent)                    \
  X(GetThemeTextMetrics)                   \
  X(GetThemeBackgroundRegion)              \
  X(HitTestThemeBackground)                \
  X(DrawThemeEdge)                         \
  X(DrawThemeIcon)                         \
  X(IsThemePartDefined)                    \
  X(IsThemeBackgroundPartiallyTransparent) \
  X(GetThemeColor)                         \
  X(GetThemeMetric)                        \
  X(GetThemeString)                        \
  X(GetThemeBool)                          \
  X(GetThemeInt)                           \
  X(GetThemeEnumValue)                     \
  X(GetThemePosition)                      \
  X(GetThemeFont)                          \
  X(GetThemeRect)                          \
  X(GetThemeMargins)                       \
  X(GetThemeIntList)                       \
  X(GetThemePropertyOrigin)                \
  X(SetWindowTheme)                        \
  X(GetThemeFilename)                      \
  X(GetThemeSysColor)                      \
  X(GetThemeSysColorBrush)                 \
  X(GetThemeSysBool)                       \
  X(GetThemeSysSize)                       \
  X(GetThemeSysFont)                       \
  X(GetThemeSysString)                     \
  X(GetThemeSysInt)                        \
  X(IsThemeActive)                         \
  X(IsAppThemed)                           \
  X(GetWindowTheme)                        \
  X(EnableThemeDialogTexture)              \
  X(IsThemeDialogTextureEnabled)           \
  X(GetThemeAppProperties)                 \
  X(SetThemeAppProperties)                 \
  X(GetCurrentThemeName)                   \
  X(GetThemeDocumentationProperty)         \
  X(DrawThemeParentBackground)             \
  X(EnableTheming)                         \
  X(DrawThemeParentBackgroundEx)           \
  X(SetWindowThemeAttribute)               \
  X(DrawThemeTextEx)                       \
  X(GetThemeBitmap)                        \
  X(GetThemeStream)                        \
  X(BufferedPaintInit)                     \
  X(BufferedPaintUnInit)                   \
  X(BeginBufferedPaint)                    \
  X(EndBufferedPaint)                      \
  X(GetBufferedPaintTargetRect)            \
  X(GetBufferedPaintTargetDC)              \
  X(GetBufferedPaintDC)                    \
  X(GetBufferedPaintBits)                  \
  X(BufferedPaintClear)                    \
  X(BufferedPaintSetAlpha)                 \
  X(BufferedPaintStopAllAnimations)        \
  X(BeginBufferedAnimation)                \
  X(EndBufferedAnimation)                  \
  X(BufferedPaintRenderAnimation)          \
  X(IsCompositionActive)                   \
  X(GetThemeTransitionDuration)

struct TUxThemeEntries {
#define OMBREL_UXTHEME_FIELD(name) decltype(&::name) name = nullptr;
  OMBREL_UXTHEME_ENTRIES(OMBREL_UXTHEME_FIELD)
#undef OMBREL_UXTHEME_FIELD
};

// The entries of the bound library (all null before LoadUxTheme bound it
// or when it is missing). The first call of any routine here does the
// module's start-up: common controls initialised, the library bound.
const TUxThemeEntries& UxTheme();
// The bound module, 0 when none; and how many loads the binding made.
HMODULE UxThemeLibrary();
int UxThemeLoads();

// Binds "UxTheme.dll" (the loaded one, else loaded from the system
// directory) once; whether a module is bound.
bool LoadUxTheme();
// The program (not this library) carries a manifest: "<program>.manifest"
// beside it, or its RT_MANIFEST resource 1.
bool HasManifest();
// Bound, manifest, IsAppThemed and IsThemeActive, tested in that order.
bool ThemesEnabled();
// Themed drawing for the window when themes are enabled and Enable is set
// (true); otherwise styles switched off for it (false). False for a null
// window or without the library. The window is redrawn with its frame.
bool SetWindowThemed(HWND window, bool enable);
// InitCommonControlsEx for every class, when ComCtl32.dll is loaded.
void InitCommonControlsAll();

}  // namespace UxThemes
