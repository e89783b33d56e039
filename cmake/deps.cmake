# Imported targets for the third-party libraries of the Windows build,
# built by deps/build into SUITE_DEPS_PREFIX:
#   deps::tidy      libtidy.dll (copied into bin/ beside the modules)
#   deps::hunspell  static
#   deps::jpeg      static
#   deps::zlib      static, from Debian's libz-mingw-w64-dev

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
endif()
