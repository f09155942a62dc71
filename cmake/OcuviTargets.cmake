# One function for every library and program of the project, one for tests and
# one for benchmarks, so output folders, RPATH and labels stay uniform.

include(CMakeParseArguments)

# Precompiled headers. Every target compiles with the same flags (Qt makes
# them all -fPIC), so two donor targets build the headers once and the others
# reuse them: one set for the product, one with Qt Test for the tests. A target
# whose definitions change what Qt's headers say (QT_MESSAGELOGCONTEXT) gets
# its own copy (PCH OWN). -Winvalid-pch reports a reuse the compiler refuses.
# OCUVI_PCH=OFF with OCUVI_UNITY=OFF compiles every file on its own includes
# alone, which shows a missing include the shared headers would hide.
# The headers are named by name, found on the include path, so the generated
# header that includes them reads the same in every checkout.
option(OCUVI_PCH "Precompiled headers" ON)
set(OCUVI_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)
add_compile_options(-Winvalid-pch)

# Qt Test's headers look at QT_GUI_LIB, QT_WIDGETS_LIB and QT_NETWORK_LIB:
# the test donor and every test link all three.
set(OCUVI_TEST_QT Qt5::Test Qt5::Widgets Qt5::Network)

# The compiler refuses a header precompiled with a definition its user lacks:
# the product donor takes Qt Gui's and Widgets' folders without their
# QT_GUI_LIB and QT_WIDGETS_LIB, so libraries of Qt Core alone can reuse it.
if(OCUVI_PCH)
  add_library(ocuvi_pch_product OBJECT ${OCUVI_PCH_DIR}/PchDonor.cpp)
  target_link_libraries(ocuvi_pch_product PRIVATE Qt5::Core)
  target_include_directories(ocuvi_pch_product SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt5::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_include_directories(ocuvi_pch_product PRIVATE ${OCUVI_PCH_DIR})
  target_precompile_headers(ocuvi_pch_product PRIVATE <ProductPch.h>)

  add_library(ocuvi_pch_test OBJECT ${OCUVI_PCH_DIR}/PchDonor.cpp)
  target_link_libraries(ocuvi_pch_test PRIVATE ${OCUVI_TEST_QT})
  target_include_directories(ocuvi_pch_test PRIVATE ${OCUVI_PCH_DIR})
  target_precompile_headers(ocuvi_pch_test PRIVATE <TestPch.h>)
endif()

# ocuvi_use_pch(<target> <PRODUCT|TEST|OWN|OWN_TEST|NONE>)
function(ocuvi_use_pch name kind)
  if(NOT OCUVI_PCH OR kind STREQUAL "NONE")
    return()
  endif()
  # A header the compiler refuses to reuse is read again from its text.
  target_include_directories(${name} PRIVATE ${OCUVI_PCH_DIR})
  if(kind STREQUAL "PRODUCT")
    target_precompile_headers(${name} REUSE_FROM ocuvi_pch_product)
  elseif(kind STREQUAL "TEST")
    target_precompile_headers(${name} REUSE_FROM ocuvi_pch_test)
  elseif(kind STREQUAL "OWN")
    target_precompile_headers(${name} PRIVATE <ProductPch.h>)
  elseif(kind STREQUAL "OWN_TEST")
    target_precompile_headers(${name} PRIVATE <TestPch.h>)
  else()
    message(FATAL_ERROR "ocuvi_use_pch: unknown kind ${kind}")
  endif()
endfunction()

# Installation (`cmake --install`, which the Debian package is made from):
# the application folder as build/bin holds it goes to the prefix,
# /opt/ocuvi, where programs and libraries find each other through RPATH
# $ORIGIN as they do in the build. What the desktop and udev read (the
# desktop entry, its icon, udev rules) goes below the system prefix instead.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /opt/ocuvi CACHE PATH "Install prefix: the application folder" FORCE)
endif()
set(OCUVI_INSTALL_SYSTEM_PREFIX /usr CACHE PATH "Where the desktop entry, its icon and the udev rules are installed")

# ocuvi_install_app_files(<path in build/bin> ...)
# Files the build writes into the application folder, installed to the same
# place below the prefix.
function(ocuvi_install_app_files)
  foreach(path ${ARGN})
    get_filename_component(folder ${path} DIRECTORY)
    install(FILES ${OCUVI_APP_DIR}/${path} DESTINATION ./${folder})
  endforeach()
endfunction()

# ocuvi_folder_sources(<list> <file> ...)
# A folder's sources.cmake names its own files from its folder; they are
# appended to the list with the path from the target's folder.
function(ocuvi_folder_sources list)
  file(RELATIVE_PATH folder ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR})
  set(files ${ARGN})
  if(folder)
    list(TRANSFORM files PREPEND ${folder}/)
  endif()
  set(${list} ${${list}} ${files} PARENT_SCOPE)
endfunction()

# ocuvi_add_target(<name> <SHARED|STATIC|PROGRAM|CONSOLE>
#                  SOURCES ... [INCLUDE_ROOT dir] [INCLUDE_DIRS ...] [LINKS ...]
#                  [PRIVATE_LINKS ...] [OUTPUT_NAME name] [PCH PRODUCT|OWN|NONE]
#                  [NO_INSTALL])
# Libraries and programs land in the application folder (build/bin) and find
# each other through RPATH $ORIGIN. Shared libraries and programs are
# installed to the prefix unless NO_INSTALL says they are no part of the
# product.
# INCLUDE_ROOT is the one folder a library shows its users, holding a folder
# named after the library, so every include across libraries names it
# ("platform/UserJsonFile.h"); the library itself also sees its own folder.
function(ocuvi_add_target name kind)
  cmake_parse_arguments(ARG "NO_INSTALL" "OUTPUT_NAME;PCH;INCLUDE_ROOT" "SOURCES;INCLUDE_DIRS;LINKS;PRIVATE_LINKS" ${ARGN})
  if(kind STREQUAL "SHARED" OR kind STREQUAL "STATIC")
    add_library(${name} ${kind} ${ARG_SOURCES})
  elseif(kind STREQUAL "PROGRAM")
    add_executable(${name} ${ARG_SOURCES})
  elseif(kind STREQUAL "CONSOLE")
    add_executable(${name} ${ARG_SOURCES})
  else()
    message(FATAL_ERROR "ocuvi_add_target: unknown kind ${kind}")
  endif()
  if(ARG_INCLUDE_ROOT)
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE_ROOT} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(ARG_INCLUDE_DIRS)
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE_DIRS})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  if(ARG_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME "${ARG_OUTPUT_NAME}")
  endif()
  # Debian wants every shared library linked against libc, also one that
  # reaches it only through Qt and the C++ library.
  if(kind STREQUAL "SHARED")
    target_link_options(${name} PRIVATE "LINKER:--push-state,--no-as-needed,-lc,--pop-state")
  endif()
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${OCUVI_APP_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${OCUVI_APP_DIR}
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
    POSITION_INDEPENDENT_CODE ON
    # Linked with the run path they are installed with: nothing to rewrite
    # on installing, and no path of the checkout in what is shipped.
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN")
  if(NOT ARG_PCH)
    set(ARG_PCH PRODUCT)
  endif()
  ocuvi_use_pch(${name} ${ARG_PCH})
  if(NOT ARG_NO_INSTALL AND NOT kind STREQUAL "STATIC")
    # Shared libraries are not to be run: 0644, as Debian wants them.
    install(TARGETS ${name}
      RUNTIME DESTINATION .
      LIBRARY DESTINATION . PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  set_property(GLOBAL APPEND PROPERTY OCUVI_STUDIO_TARGETS ${name})
endfunction()

# Every test and benchmark runs on a private Xvfb display with its own D-Bus
# session, so ctest needs no display of its own and parallel tests never meet.
set(OCUVI_TEST_DISPLAY ${CMAKE_SOURCE_DIR}/tools/with-display.sh)

# What each test cost in a cold run, for ctest's order: OCUVI_TEST_COST_<name>.
set(OCUVI_TEST_COSTS ${CMAKE_CURRENT_LIST_DIR}/test-costs.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OCUVI_TEST_COSTS})
file(STRINGS ${OCUVI_TEST_COSTS} ocuviCostLines REGEX "^[0-9.]+ [^ ]+$")
foreach(ocuviCostLine IN LISTS ocuviCostLines)
  string(REPLACE " " ";" ocuviCostLine "${ocuviCostLine}")
  list(GET ocuviCostLine 0 ocuviCostSeconds)
  list(GET ocuviCostLine 1 ocuviCostTest)
  set(OCUVI_TEST_COST_${ocuviCostTest} ${ocuviCostSeconds})
endforeach()
unset(ocuviCostLines)
unset(ocuviCostSeconds)
unset(ocuviCostTest)

# Names the test to the display wrapper, which keeps each run's output under
# the test's name: tests of one program are told apart. Every test passes
# here, so it also gets its cost: the longest start first.
function(ocuvi_name_test_runs name)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT OCUVI_TEST_NAME=${name})
  if(DEFINED OCUVI_TEST_COST_${name})
    set_tests_properties(${name} PROPERTIES COST ${OCUVI_TEST_COST_${name}})
  endif()
endfunction()
# Under ThreadSanitizer each test program starts with the lock helpers
# preloaded and has four times as long; under the address sanitizer, which
# unwinds every allocation through Qt's frames, three times.
set(OCUVI_TEST_LAUNCHER)
set(OCUVI_TEST_TIME_FACTOR 1)
if(OCUVI_TSAN)
  set(OCUVI_TEST_TIME_FACTOR 4)
  set(OCUVI_TEST_LAUNCHER env LD_PRELOAD=$<TARGET_FILE:ocuvitsanqt>:$<TARGET_FILE:ocuvitsanopencv>)
elseif(OCUVI_ASAN)
  set(OCUVI_TEST_TIME_FACTOR 3)
  set(OCUVI_TEST_LAUNCHER env)
endif()
if(OCUVI_TEST_LAUNCHER)
  # The tests' own guards and Qt Test's five minutes per function stretch too.
  math(EXPR OCUVI_TEST_FUNCTION_MS "300000 * ${OCUVI_TEST_TIME_FACTOR}")
  list(APPEND OCUVI_TEST_LAUNCHER
    OCUVI_TEST_TIME_FACTOR=${OCUVI_TEST_TIME_FACTOR} QTEST_FUNCTION_TIMEOUT=${OCUVI_TEST_FUNCTION_MS})
endif()

# A test's own code is compiled with -Og, about half the time of -O2 for the
# largest part of a clean build; the product it checks keeps the build type's
# optimisation. Benchmarks and the shared test support (which benchmarks
# link) keep it too: their loops are timed.
set(OCUVI_TEST_CODE_OPTIONS)
if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
  set(OCUVI_TEST_CODE_OPTIONS -Og)
endif()
function(ocuvi_compile_as_test_code name)
  target_compile_options(${name} PRIVATE ${OCUVI_TEST_CODE_OPTIONS})
endfunction()

# ocuvi_add_test(<name> SOURCES ... [LINKS ...] LABELS ... [TIMEOUT s] [ARGS ...]
#                [PCH TEST|OWN_TEST])
# A Qt Test executable in build/tests, registered with CTest under its labels.
# A test in a library's tests/ folder sees the library's own folder, as the
# library itself does.
function(ocuvi_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;PCH" "SOURCES;LINKS;LABELS;ARGS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${OCUVI_TEST_QT} ocuvitestsupport ${ARG_LINKS})
  ocuvi_compile_as_test_code(${name})
  if(NOT ARG_PCH)
    set(ARG_PCH TEST)
  endif()
  ocuvi_use_pch(${name} ${ARG_PCH})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(folder STREQUAL "tests")
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
  endif()
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${OCUVI_TEST_DIR}
    BUILD_RPATH "${OCUVI_APP_DIR};${OCUVI_TEST_DIR}")
  add_test(NAME ${name} COMMAND ${OCUVI_TEST_DISPLAY} ${OCUVI_TEST_LAUNCHER} $<TARGET_FILE:${name}> ${ARG_ARGS})
  # Only a guard against a hung test: a busy 2-core machine takes several
  # times the quiet running time (the studio's tests over 160 s under load).
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 900)
  endif()
  math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${OCUVI_TEST_TIME_FACTOR}")
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
  ocuvi_name_test_runs(${name})
  if("asan" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY OCUVI_ASAN_TARGETS ${name})
  endif()
endfunction()

# ocuvi_add_fuzz_target(<name> SOURCES ... [LINKS ...] LABELS ... [CORPUS dir])
# A fuzz target defines LLVMFuzzerTestOneInput, LLVMFuzzerInitialize and
# ocuviFuzzSeeds() (its seeds, written by the code under test). Every build
# replays the seeds and the files of CORPUS (inputs kept from earlier fuzz
# runs) as an ordinary test, <name>_replay; the sanitizer build with gcc
# replays them instrumented. The sanitizer build with clang
# also makes the libFuzzer program <name>, run by `tools/ocuvi.sh asan` for
# OCUVI_FUZZ_SECONDS (60) from the seeds, with a cap on each allocation.
set(OCUVI_FUZZ_SECONDS 60 CACHE STRING "How long each fuzz target runs in the sanitizer build")
function(ocuvi_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name}_replay ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/FuzzReplayMain.cpp)
  target_link_libraries(${name}_replay PRIVATE ocuvitestsupport ${ARG_LINKS})
  target_include_directories(${name}_replay PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
  set_target_properties(${name}_replay PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${OCUVI_TEST_DIR}
    BUILD_RPATH "${OCUVI_APP_DIR};${OCUVI_TEST_DIR}")
  add_test(NAME ${name}_replay COMMAND ${OCUVI_TEST_DISPLAY} $<TARGET_FILE:${name}_replay> ${ARG_CORPUS})
  set_tests_properties(${name}_replay PROPERTIES LABELS "${ARG_LABELS};asan" TIMEOUT 300)
  ocuvi_name_test_runs(${name}_replay)
  set_property(GLOBAL APPEND PROPERTY OCUVI_ASAN_TARGETS ${name}_replay)
  if(NOT (OCUVI_ASAN AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ocuvitestsupport ${ARG_LINKS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${OCUVI_TEST_DIR}
    BUILD_RPATH "${OCUVI_APP_DIR};${OCUVI_TEST_DIR}")
  # The run's corpus grows in the build folder; crashes land beside it.
  set(work ${CMAKE_BINARY_DIR}/fuzz/${name})
  file(MAKE_DIRECTORY ${work}/corpus)
  add_test(NAME ${name} COMMAND ${OCUVI_TEST_DISPLAY} $<TARGET_FILE:${name}>
    -max_total_time=${OCUVI_FUZZ_SECONDS} -malloc_limit_mb=64 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix=${work}/ ${work}/corpus ${ARG_CORPUS})
  math(EXPR timeout "${OCUVI_FUZZ_SECONDS} * 2 + 120")
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS};asan;fuzz" TIMEOUT ${timeout})
  ocuvi_name_test_runs(${name})
  set_property(GLOBAL APPEND PROPERTY OCUVI_ASAN_TARGETS ${name})
endfunction()

# One target that builds what the sanitizer run needs: the programs of the
# tests labelled asan and the fuzz targets.
function(ocuvi_asan_checks_target)
  get_property(targets GLOBAL PROPERTY OCUVI_ASAN_TARGETS)
  add_custom_target(ocuvi_asan_checks DEPENDS ${targets})
endfunction()

# One target that builds what the studio needs at run time, without the tests
# and benchmarks (tools/ocuvi.sh run): every library and program of the
# project and the installation data of the application folder.
function(ocuvi_studio_target)
  get_property(targets GLOBAL PROPERTY OCUVI_STUDIO_TARGETS)
  add_custom_target(ocuvi_studio DEPENDS ${targets} ocuvi_appdir)
endfunction()

# ocuvi_add_benchmark(<name> [TWO_CORES] SOURCES ... [LINKS ...] [INTERNALS folder...])
# A Google Benchmark program in build/bench, labelled "bench". The test command
# runs it once in short mode (OCUVI_BENCH_SHORT=1); `ctest -L bench` in full.
# INTERNALS names the library folders whose inner classes the benchmark times.
# TWO_CORES: the benchmark pins itself to two cores; the test command gives
# it two of its own, so two such benchmarks never run on the same pair, and
# counts it as two of the tests it runs at once.
function(ocuvi_add_benchmark name)
  cmake_parse_arguments(ARG "TWO_CORES" "" "SOURCES;LINKS;INTERNALS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ocuvibenchsupport ${ARG_LINKS})
  target_include_directories(${name} PRIVATE ${ARG_INTERNALS})
  ocuvi_use_pch(${name} PRODUCT)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
    BUILD_RPATH "${OCUVI_APP_DIR}")
  add_test(NAME ${name} COMMAND ${OCUVI_TEST_DISPLAY} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS "bench" TIMEOUT 900)
  if(ARG_TWO_CORES)
    set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS "2,cores:1" PROCESSORS 2)
  endif()
  ocuvi_name_test_runs(${name})
endfunction()
