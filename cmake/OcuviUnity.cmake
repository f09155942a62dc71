# Batches of twelve: each target's C++ files are compiled a dozen at a time, so
# the headers they share are parsed and their templates instantiated once a
# batch. The batch files are written here rather than by CMake's own unity
# build, whose batches include every file by its absolute path: ours include
# it by its path in the checkout ("ui/studiodesk/X.cpp", found through -iquote
# on the checkout's folder), so a batch reads the same in every checkout and
# ccache serves a second clone from the first one's compilations.
#
# Call ocuvi_unity_batches() once, after every target is defined. A file stays
# on its own when it is C, generated, outside the checkout, or compiled with
# options of its own.

set(OCUVI_UNITY_BATCH_SIZE 12)

function(_ocuvi_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _ocuvi_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Whether `path`, a file of `target`, may join a batch.
function(_ocuvi_batchable target path out)
  set(${out} FALSE PARENT_SCOPE)
  # A file two targets of one folder share is batched by the first one seen.
  get_source_file_property(batched ${path} TARGET_DIRECTORY ${target} OCUVI_BATCHED)
  if(batched)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  if(NOT path MATCHES "\\.(cpp|cc|cxx)$")
    return()
  endif()
  file(RELATIVE_PATH in_checkout ${CMAKE_SOURCE_DIR} ${path})
  file(RELATIVE_PATH in_build ${CMAKE_BINARY_DIR} ${path})
  if(in_checkout MATCHES "^\\.\\./" OR NOT in_build MATCHES "^\\.\\./")
    return()
  endif()
  foreach(property GENERATED HEADER_FILE_ONLY SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS
                   COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
    get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
    if(value AND NOT value STREQUAL "NOTFOUND")
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

function(_ocuvi_write_batch target batch_dir index files out)
  set(text "// Batch ${index} of ${target}: these files compile as one (cmake/OcuviUnity.cmake).\n")
  foreach(file IN LISTS files)
    string(APPEND text "#include \"${file}\"\n")
  endforeach()
  set(batch ${batch_dir}/batch_${index}.cpp)
  # Written only when its text changes, so a configure never recompiles it.
  file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
  set(${out} ${batch} PARENT_SCOPE)
endfunction()

function(_ocuvi_unity_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(members)
  set(paths)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    _ocuvi_batchable(${target} ${path} batchable)
    if(batchable)
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
      list(APPEND members ${relative})
      list(APPEND paths ${path})
    endif()
  endforeach()
  if(NOT members)
    return()
  endif()
  set(batch_dir ${binary_dir}/${target}_unity)
  set(batches)
  set(index 0)
  list(LENGTH members count)
  foreach(first RANGE 0 ${count} ${OCUVI_UNITY_BATCH_SIZE})
    if(first EQUAL count)
      break()
    endif()
    list(SUBLIST members ${first} ${OCUVI_UNITY_BATCH_SIZE} files)
    _ocuvi_write_batch(${target} ${batch_dir} ${index} "${files}" batch)
    # Last batch first, as CMake's own batches link: a test program runs its
    # classes in the order they register, which follows the link order.
    list(PREPEND batches ${batch})
    math(EXPR index "${index} + 1")
  endforeach()
  # The members stay in the target (AUTOMOC reads them), compiled through their batch.
  set_source_files_properties(${paths} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON OCUVI_BATCHED ON)
  set_source_files_properties(${batches} TARGET_DIRECTORY ${target} PROPERTIES
    COMPILE_OPTIONS "-iquote;${CMAKE_SOURCE_DIR}" SKIP_AUTOGEN ON)
  target_sources(${target} PRIVATE ${batches})
endfunction()

function(ocuvi_unity_batches)
  _ocuvi_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    _ocuvi_unity_target(${target})
  endforeach()
endfunction()
