# Imported targets for the third-party libraries of the Windows build,
# built by deps/build into SUITE_DEPS_PREFIX:
#   deps::tidy      libtidy.dll (copied into bin/ beside the modules)
#   deps::hunspell  static
#   deps::jpeg      static
#   deps::zlib      static, from Debian's libz-mingw-w64-dev
#   deps::png       static, with zlib
#   deps::gif       static
# The native build takes tidy, jpeg, png, gif and zlib from Debian's -dev
# packages under the same names, so the portable picture code links the
# same way in both builds.

function(suite_dep_prefix name out)
  set(file ${SUITE_DEPS_PREFIX}/${name}.prefix)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${name} is not built: run tools/setup (looked for ${file})")
  endif()
  file(STRINGS ${file} prefix LIMIT_COUNT 1)
  # A rebuilt library lands in a new prefix: configure again when it moves.
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  set(${out} ${prefix} PARENT_SCOPE)
endfunction()

if(SUITE_WINDOWS AND SUITE_DEPS_PREFIX)
  suite_dep_prefix(tidy tidy_prefix)
  add_library(deps::tidy SHARED IMPORTED GLOBAL)
  set_target_properties(deps::tidy PROPERTIES
    IMPORTED_LOCATION ${tidy_prefix}/bin/libtidy.dll
    IMPORTED_IMPLIB ${tidy_prefix}/lib/libtidy.dll.a
    INTERFACE_INCLUDE_DIRECTORIES ${tidy_prefix}/include)
  file(COPY ${tidy_prefix}/bin/libtidy.dll DESTINATION ${CMAKE_BINARY_DIR}/bin)

  suite_dep_prefix(hunspell hunspell_prefix)
  add_library(deps::hunspell STATIC IMPORTED GLOBAL)
  set_target_properties(deps::hunspell PROPERTIES
    IMPORTED_LOCATION ${hunspell_prefix}/lib/libhunspell-1.7.a
    INTERFACE_INCLUDE_DIRECTORIES ${hunspell_prefix}/include
    INTERFACE_COMPILE_DEFINITIONS HUNSPELL_STATIC)

  suite_dep_prefix(jpeg jpeg_prefix)
  add_library(deps::jpeg STATIC IMPORTED GLOBAL)
  set_target_properties(deps::jpeg PROPERTIES
    IMPORTED_LOCATION ${jpeg_prefix}/lib/libjpeg.a
    INTERFACE_INCLUDE_DIRECTORIES ${jpeg_prefix}/include)

  add_library(deps::zlib STATIC IMPORTED GLOBAL)
  set_target_properties(deps::zlib PROPERTIES
    IMPORTED_LOCATION /usr/i686-w64-mingw32/lib/libz.a
    INTERFACE_INCLUDE_DIRECTORIES /usr/i686-w64-mingw32/include)

  suite_dep_prefix(png png_prefix)
  add_library(deps::png STATIC IMPORTED GLOBAL)
  set_target_properties(deps::png PROPERTIES
    IMPORTED_LOCATION ${png_prefix}/lib/libpng.a
    INTERFACE_INCLUDE_DIRECTORIES ${png_prefix}/include
    INTERFACE_LINK_LIBRARIES deps::zlib)

  suite_dep_prefix(gif gif_prefix)
  add_library(deps::gif STATIC IMPORTED GLOBAL)
  set_target_properties(deps::gif PROPERTIES
    IMPORTED_LOCATION ${gif_prefix}/lib/libgif.a
    INTERFACE_INCLUDE_DIRECTORIES ${gif_prefix}/include)
elseif(SUITE_NATIVE)
  find_library(SUITE_TIDY_LIBRARY tidy REQUIRED)
  find_path(SUITE_TIDY_INCLUDE tidy.h PATH_SUFFIXES tidy REQUIRED)
  add_library(deps::tidy INTERFACE IMPORTED GLOBAL)
  set_target_properties(deps::tidy PROPERTIES
    INTERFACE_LINK_LIBRARIES ${SUITE_TIDY_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${SUITE_TIDY_INCLUDE})
  find_package(JPEG REQUIRED)
  find_package(PNG REQUIRED)
  find_package(GIF REQUIRED)
  find_package(ZLIB REQUIRED)
  foreach(pair jpeg=JPEG::JPEG png=PNG::PNG gif=GIF::GIF zlib=ZLIB::ZLIB)
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 name)
    list(GET pair 1 target)
    add_library(deps::${name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(deps::${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${target})
  endforeach()
endif()
