# One function for every library and program of the project, one for tests and
# one for benchmarks, so output folders, RPATH and labels stay uniform.

include(CMakeParseArguments)

# ocuvi_add_target(<name> <SHARED|STATIC|PROGRAM|CONSOLE>
#                  SOURCES ... [INCLUDE_DIRS ...] [LINKS ...] [PRIVATE_LINKS ...]
#                  [OUTPUT_NAME name])
# Libraries and programs land in the application folder (build/bin) and find
# each other through RPATH $ORIGIN.
function(ocuvi_add_target name kind)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;INCLUDE_DIRS;LINKS;PRIVATE_LINKS" ${ARGN})
  if(kind STREQUAL "SHARED" OR kind STREQUAL "STATIC")
    add_library(${name} ${kind} ${ARG_SOURCES})
  elseif(kind STREQUAL "PROGRAM")
    add_executable(${name} ${ARG_SOURCES})
  elseif(kind STREQUAL "CONSOLE")
    add_executable(${name} ${ARG_SOURCES})
  else()
    message(FATAL_ERROR "ocuvi_add_target: unknown kind ${kind}")
  endif()
  if(ARG_INCLUDE_DIRS)
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE_DIRS})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  if(ARG_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME "${ARG_OUTPUT_NAME}")
  endif()
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${OCUVI_APP_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${OCUVI_APP_DIR}
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
    POSITION_INDEPENDENT_CODE ON
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
endfunction()

# Every test and benchmark runs on a private Xvfb display with its own D-Bus
# session, so ctest needs no display of its own and parallel tests never meet.
set(OCUVI_TEST_DISPLAY ${CMAKE_SOURCE_DIR}/tools/with-display.sh)

# ocuvi_add_test(<name> SOURCES ... [LINKS ...] LABELS ... [TIMEOUT s] [ARGS ...])
# A Qt Test executable in build/tests, registered with CTest under its labels.
function(ocuvi_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LINKS;LABELS;ARGS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ocuvitestsupport ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${OCUVI_TEST_DIR}
    BUILD_RPATH "${OCUVI_APP_DIR};${OCUVI_TEST_DIR}")
  target_compile_definitions(${name} PRIVATE
    OCUVI_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    OCUVI_APP_DIR="${OCUVI_APP_DIR}"
    OCUVI_TEST_DIR="${OCUVI_TEST_DIR}")
  add_test(NAME ${name} COMMAND ${OCUVI_TEST_DISPLAY} $<TARGET_FILE:${name}> ${ARG_ARGS})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# ocuvi_add_benchmark(<name> SOURCES ... [LINKS ...])
# A Google Benchmark program in build/bench, labelled "bench". The test command
# runs it once in short mode (OCUVI_BENCH_SHORT=1); `ctest -L bench` in full.
function(ocuvi_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ocuvibenchsupport ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
    BUILD_RPATH "${OCUVI_APP_DIR}")
  add_test(NAME ${name} COMMAND ${OCUVI_TEST_DISPLAY} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS "bench" TIMEOUT 900)
endfunction()
