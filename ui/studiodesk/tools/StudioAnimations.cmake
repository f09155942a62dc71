# The countdown and REC pill frames, the uploads' mark and the spinners, drawn at build time by a
# program of the tree. The code builds the frames' paths at run time.
# Included from ui/studiodesk after the studiodesk target.
add_executable(studioanimations ${CMAKE_CURRENT_LIST_DIR}/studioanimations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifWriter.h ${CMAKE_CURRENT_LIST_DIR}/GifWriter.cpp)
target_link_libraries(studioanimations PRIVATE Qt5::Gui)

set(_animation_out ${CMAKE_CURRENT_BINARY_DIR}/animations)
set(_animation_files)
set(_animation_entries)
foreach(_language en zh)
  foreach(_frame RANGE 0 79)
    string(LENGTH "${_frame}" _digits)
    if(_digits EQUAL 1)
      set(_frame "0${_frame}")
    endif()
    set(_name animation_${_language}/animation_${_frame}.png)
    list(APPEND _animation_files ${_animation_out}/${_name})
    string(APPEND _animation_entries "        <file alias=\"${_name}\">${_animation_out}/${_name}</file>\n")
  endforeach()
endforeach()
foreach(_frame RANGE 0 39)
  set(_name animation_REC/REC_${_frame}.png)
  list(APPEND _animation_files ${_animation_out}/${_name})
  string(APPEND _animation_entries "        <file alias=\"${_name}\">${_animation_out}/${_name}</file>\n")
endforeach()
set(_uploading_entries)
foreach(_frame RANGE 0 21)
  set(_name uploading_${_frame}.png)
  list(APPEND _animation_files ${_animation_out}/uploading/${_name})
  string(APPEND _uploading_entries "        <file alias=\"${_name}\">${_animation_out}/uploading/${_name}</file>\n")
endforeach()
set(_spinner_entries)
foreach(_spinner "/res/resources/newui/mainui;waiting16.gif" "/surface/resources/surface/live;connecting.gif"
    "/surface/resources/surface/live;connecting_blue.gif")
  list(GET _spinner 0 _prefix)
  list(GET _spinner 1 _name)
  list(APPEND _animation_files ${_animation_out}/spinners/${_name})
  string(APPEND _spinner_entries "    <qresource prefix=\"${_prefix}\">\n"
    "        <file alias=\"${_name}\">${_animation_out}/spinners/${_name}</file>\n    </qresource>\n")
endforeach()
add_custom_command(OUTPUT ${_animation_files}
  COMMAND studioanimations ${_animation_out}
  DEPENDS studioanimations
  COMMENT "Drawing the countdown and REC frames and the spinners")
set_source_files_properties(${_animation_files} PROPERTIES GENERATED TRUE)

set(_animation_qrc ${_animation_out}/studioanimations.qrc)
file(CONFIGURE OUTPUT ${_animation_qrc} CONTENT "<RCC>
    <qresource prefix=\"/resources\">
${_animation_entries}    </qresource>
    <qresource prefix=\"/gif/resources/surface/uploading\">
${_uploading_entries}    </qresource>
${_spinner_entries}</RCC>
")
qt5_add_resources(_animation_rcc ${_animation_qrc} OPTIONS -no-compress)
set_source_files_properties(${_animation_rcc} PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOGEN ON SKIP_UNITY_BUILD_INCLUSION ON)
target_sources(studiodesk PRIVATE ${_animation_rcc})
