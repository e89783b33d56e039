# Helpers shared by every folder of the suite.
#
# Two builds come from this tree:
#   SUITE_WINDOWS  the i686 mingw cross-build; tests run under Wine
#   SUITE_NATIVE   clang with ASan/UBSan; portable libraries, their tests
#                  and libFuzzer targets only

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(SUITE_WINDOWS ON)
  set(SUITE_NATIVE OFF)
else()
  set(SUITE_WINDOWS OFF)
  set(SUITE_NATIVE ON)
endif()

set(SUITE_ROOT ${CMAKE_SOURCE_DIR})
set(SUITE_TEST_TIMEOUT 300 CACHE STRING "Default time-out of one test executable (seconds)")
set(SUITE_DEPS_PREFIX "" CACHE PATH "Prefix holding the third-party libraries built by deps/build")
option(SUITE_BENCH "Native build for benchmarks: optimised, without sanitizers" OFF)

if(SUITE_WINDOWS)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0601 WINVER=0x0601)
  add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-cast-function-type)
  # The runner starts every test executable under Wine.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SUITE_ROOT}/tools/wine-run)
elseif(SUITE_BENCH)
  # Benchmarks measure optimised code: no sanitizers, no fuzz targets.
  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
  set(SUITE_HAVE_FUZZER OFF)
else()
  set(SUITE_SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${SUITE_SANITIZE} -Wall -Wextra -Wno-unused-parameter -g)
  add_link_options(${SUITE_SANITIZE})
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
  check_cxx_source_compiles("#include <cstdint>
#include <cstddef>
extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }" SUITE_HAVE_FUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
endif()

# GoogleTest from the sources Debian's googletest package installs, built
# with this build's flags (mingw for Windows, sanitizers natively).
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Where the fuzzer is available, the suite's own code (every folder added
# from here on, not googletest above) carries libFuzzer's coverage
# instrumentation, so a fuzz target is guided by the libraries it drives,
# not only by its own harness. Linked into a test without -fsanitize=fuzzer
# the hooks fall to the sanitizer runtime's defaults.
set(SUITE_FUZZ_COVERAGE "")
if(SUITE_HAVE_FUZZER)
  set(SUITE_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
  add_compile_options(${SUITE_FUZZ_COVERAGE})
endif()

set_property(GLOBAL PROPERTY SUITE_MODULES "")

# Target names. A library is named for what it holds (`recfile`, `ctlkit`)
# and is one target in both builds (suite_library); a fixed suffix names
# every other kind:
#   <name>_tests   a test executable (suite_test)
#   <name>_fuzz    a libFuzzer target (suite_fuzz); its seeds lie in
#                  tests/data/<target>
#   <name>_bench   a benchmark program (suite_benchmark)
#   <name>_import  an import library (suite_import_library)
#   <name>_probe   a module or program a test loads or starts
# A deliverable module keeps the file name its callers load (`zezi`,
# `NSLDAP32V11`, `ter32`).

# suite_library(name [PORTABLE src...] [WIN32 src...] [POSIX src...]
#                [LIBS lib...] [WIN32_LIBS lib...] [POSIX_LIBS lib...])
# A static library split the suite's way: PORTABLE sources (no Win32
# header) in both builds, WIN32 ones beside them in the Windows build
# (`name_win32.cpp` beside `name.cpp`), POSIX ones in the native build.
# A library with no PORTABLE source exists in the builds that give it
# sources of their own (WIN32 alone: the Windows build only).
# Its headers are included by their path from the tree root.
function(suite_library name)
  cmake_parse_arguments(L "" "" "PORTABLE;WIN32;POSIX;LIBS;WIN32_LIBS;POSIX_LIBS" ${ARGN})
  if(SUITE_WINDOWS)
    set(own ${L_WIN32})
  else()
    set(own ${L_POSIX})
  endif()
  if(NOT L_PORTABLE AND NOT own)
    return()
  endif()
  add_library(${name} STATIC ${L_PORTABLE})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  if(SUITE_WINDOWS)
    target_sources(${name} PRIVATE ${L_WIN32})
    target_link_libraries(${name} PUBLIC ${L_WIN32_LIBS})
  else()
    target_sources(${name} PRIVATE ${L_POSIX})
    target_link_libraries(${name} PUBLIC ${L_POSIX_LIBS})
  endif()
endfunction()

# suite_import_library(name DEF file MODULE target [BY_ORDINAL])
# The one way the suite makes an import library: dlltool reads the module's
# .def (its LIBRARY line names the DLL; its names keep their stdcall @N, so
# callers' decorated references resolve) and --kill-at imports the bare
# names the module exports. BY_ORDINAL marks every "name@N @ordinal" line
# NONAME first, for callers that bind by ordinal alone. Callers link the
# INTERFACE target `name`, which also builds the module.
function(suite_import_library name)
  if(NOT SUITE_WINDOWS)
    return()
  endif()
  cmake_parse_arguments(I "BY_ORDINAL" "DEF;MODULE" "" ${ARGN})
  set(def ${I_DEF})
  if(I_BY_ORDINAL)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${I_DEF})
    file(READ ${I_DEF} text)
    string(REGEX REPLACE "(@[0-9]+ @[0-9]+)" "\\1 NONAME" text "${text}")
    set(def ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
    file(WRITE ${def} "${text}")
  endif()
  set(lib ${CMAKE_CURRENT_BINARY_DIR}/lib${name}.a)
  add_custom_command(OUTPUT ${lib} COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${def} --output-lib ${lib}
    DEPENDS ${def} VERBATIM)
  add_custom_target(${name}_lib DEPENDS ${lib})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${lib})
  add_dependencies(${name} ${name}_lib ${I_MODULE})
endfunction()

# suite_test(name SOURCES ... [LIBS ...] [TIMEOUT s] [ARGS ...] [OWN_MAIN])
# One test executable, one ctest entry. Under Windows it runs through Wine.
# OWN_MAIN: the sources bring main() (for tests that start themselves again
# as a child process).
# Tests that check which window holds the keyboard focus take turns: every
# Wine program of a parallel run shares one display, and another program
# activating its window takes the focus away. Call it after the tests'
# other properties are set.
function(suite_needs_focus)
  foreach(test ${ARGN})
    if(TEST ${test})
      set_property(TEST ${test} APPEND PROPERTY RESOURCE_LOCK desktop_focus)
    endif()
  endforeach()
endfunction()

function(suite_test name)
  cmake_parse_arguments(T "OWN_MAIN" "TIMEOUT" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE SUITE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT ${SUITE_TEST_TIMEOUT})
  endif()
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# suite_fuzz(name SOURCES ... [LIBS ...])
# A libFuzzer target (native build only). Seeds live in tests/data/<name>,
# the working corpus in the build folder.
function(suite_fuzz name)
  if(NOT SUITE_NATIVE OR NOT SUITE_HAVE_FUZZER)
    return()
  endif()
  cmake_parse_arguments(F "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS 10)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_BINARY_DIR}/corpus/${name})
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/${name})
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${F_SECONDS} -rss_limit_mb=2048 ${corpus} ${seeds})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS fuzz)
endfunction()

# suite_benchmark(name SOURCES ... [LIBS ...])
# A Google Benchmark program (native builds only); built, not run by ctest.
# tools/bench builds and runs them optimised.
function(suite_benchmark name)
  if(NOT SUITE_NATIVE)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  # A benchmark's own loop needs no fuzzer coverage.
  if(SUITE_FUZZ_COVERAGE)
    get_target_property(options ${name} COMPILE_OPTIONS)
    list(REMOVE_ITEM options ${SUITE_FUZZ_COVERAGE})
    set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "${options}")
  endif()
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY SUITE_BENCHMARKS ${name})
endfunction()

# suite_module(target [DEF file] [SUFFIX .rlo])
# Marks a DLL or EXE as a deliverable (or test module) whose imports are
# checked; a DEF file gives its exports undecorated stdcall names.
function(suite_module target)
  cmake_parse_arguments(M "" "DEF;SUFFIX" "" ${ARGN})
  if(M_DEF)
    target_sources(${target} PRIVATE ${M_DEF})
    # Drop the @N decoration of stdcall names for exports the .def lists.
    target_link_options(${target} PRIVATE -Wl,--enable-stdcall-fixup)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
    set_target_properties(${target} PROPERTIES PREFIX "")
  endif()
  if(M_SUFFIX)
    set_target_properties(${target} PROPERTIES SUFFIX ${M_SUFFIX})
  endif()
  set_property(GLOBAL APPEND PROPERTY SUITE_MODULES ${target})
  # The export check's line: the module and the .def it must match.
  set_property(GLOBAL APPEND_STRING PROPERTY SUITE_MODULE_DEFS "$<TARGET_FILE:${target}>\t${M_DEF}\n")
endfunction()

# Runs after every folder: the import check over all built modules.
function(suite_finish)
  if(NOT SUITE_WINDOWS)
    return()
  endif()
  add_test(NAME module_imports COMMAND ${SUITE_ROOT}/tools/check-imports ${CMAKE_BINARY_DIR}/bin)
  set_tests_properties(module_imports PROPERTIES TIMEOUT 60)
  # Every module exports exactly what its .def names, nothing from the
  # static libraries it links.
  get_property(defs GLOBAL PROPERTY SUITE_MODULE_DEFS)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/module_exports.txt CONTENT "${defs}")
  add_test(NAME module_exports COMMAND ${SUITE_ROOT}/tools/check-exports ${CMAKE_BINARY_DIR}/module_exports.txt)
  set_tests_properties(module_exports PROPERTIES TIMEOUT 60)
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/deps.cmake)

# Adds every subfolder that has a CMakeLists.txt, in name order; the
# folders named in FIRST come before the rest (the form extensions link
# the controls kit).
function(suite_add_subfolders)
  cmake_parse_arguments(S "" "" "FIRST" ${ARGN})
  file(GLOB children CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(first IN LISTS S_FIRST)
    list(FIND children ${first} at)
    if(NOT at EQUAL -1)
      list(REMOVE_ITEM children ${first})
      list(PREPEND children ${first})
    endif()
  endforeach()
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
