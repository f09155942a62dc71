# The studio's own PNG pictures: each is drawn by hand as an SVG under
# resources/artwork/<resource path>.svg and rendered to <resource path>.png at
# build time. The resource paths are listed in resources-held-elsewhere.txt.
# Included from ui/studiodesk after the studiodesk target.

add_executable(svgtopng ${CMAKE_CURRENT_LIST_DIR}/svgtopng.cpp)
target_link_libraries(svgtopng PRIVATE Qt5::Gui Qt5::Svg)

set(_artwork_dir ${CMAKE_CURRENT_SOURCE_DIR}/resources/artwork)
set(_artwork_out ${CMAKE_CURRENT_BINARY_DIR}/artwork)
file(GLOB_RECURSE _artwork_svgs RELATIVE ${_artwork_dir} CONFIGURE_DEPENDS ${_artwork_dir}/*.svg)
set(_artwork_pngs)
set(_artwork_entries)
foreach(_svg ${_artwork_svgs})
  string(REGEX REPLACE "\\.svg$" ".png" _png ${_svg})
  get_filename_component(_png_folder ${_artwork_out}/${_png} DIRECTORY)
  add_custom_command(OUTPUT ${_artwork_out}/${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_png_folder}
    COMMAND svgtopng ${_artwork_out}/${_png} ${_artwork_dir}/${_svg}
    DEPENDS svgtopng ${_artwork_dir}/${_svg}
    COMMENT "Drawing ${_png}")
  list(APPEND _artwork_pngs ${_artwork_out}/${_png})
  string(APPEND _artwork_entries "        <file alias=\"${_png}\">${_artwork_out}/${_png}</file>\n")
endforeach()
set_source_files_properties(${_artwork_pngs} PROPERTIES GENERATED TRUE)

set(_artwork_qrc ${_artwork_out}/studioartwork.qrc)
file(CONFIGURE OUTPUT ${_artwork_qrc} CONTENT "<RCC>
    <qresource prefix=\"/\">
${_artwork_entries}    </qresource>
</RCC>
")
qt5_add_resources(_artwork_rcc ${_artwork_qrc})
set_source_files_properties(${_artwork_rcc} PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOGEN ON SKIP_UNITY_BUILD_INCLUSION ON)
# A target of its own, so a test that checks the application sheet's pictures
# can link the drawn ones too.
add_library(studioartwork OBJECT ${_artwork_rcc})
set_target_properties(studioartwork PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_libraries(studioartwork PRIVATE Qt5::Core)
target_link_libraries(studiodesk PRIVATE studioartwork)

