# moc reads every header a file includes, for the macros that decide what it
# parses. Qt's folders and the project's hold all of those; the compiler's own
# folders (the C++ library, the C library, the system's headers) hold none,
# yet parsing them took half of moc's time, and moc a tenth of a cold build.
# AUTOMOC adds them to moc's include path by itself, so every target's moc
# runs through a wrapper that leaves them out. The generated files are the
# same: a header moc does not find is one it skips.

get_target_property(_ocuvi_moc Qt5::moc IMPORTED_LOCATION)
set(OCUVI_MOC ${_ocuvi_moc})
set(OCUVI_MOC_DROPPED)
foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  list(APPEND OCUVI_MOC_DROPPED "\"-I${folder}\"")
endforeach()
list(JOIN OCUVI_MOC_DROPPED "|" OCUVI_MOC_DROPPED)
set(OCUVI_MOC_WRAPPER ${CMAKE_BINARY_DIR}/moc-without-compiler-folders.sh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/MocWrapper.sh.in ${OCUVI_MOC_WRAPPER} @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
unset(_ocuvi_moc)

# Call once, after every target is defined.
function(ocuvi_moc_without_compiler_folders)
  if(NOT OCUVI_MOC_DROPPED)
    return()
  endif()
  _ocuvi_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${OCUVI_MOC_WRAPPER})
    endif()
  endforeach()
endfunction()
