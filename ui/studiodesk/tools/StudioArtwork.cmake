# The studio's own PNG pictures: each is drawn by hand as an SVG under
# resources/artwork/<resource path>.svg and rendered to <resource path>.png at
# build time. The resource paths are listed in resources-held-elsewhere.txt.
# Included from ui/studiodesk after the studiodesk target.

add_executable(svgtopng ${CMAKE_CURRENT_LIST_DIR}/svgtopng.cpp)
target_link_libraries(svgtopng PRIVATE Qt5::Gui Qt5::Svg)

set(_artwork_dir ${CMAKE_CURRENT_SOURCE_DIR}/resources/artwork)
file(GLOB_RECURSE _artwork_svgs RELATIVE ${_artwork_dir} CONFIGURE_DEPENDS ${_artwork_dir}/*.svg)
ocuvi_draw_pictures(studioartwork ${_artwork_dir} ${_artwork_svgs})
# A target of its own, so a test that checks the application sheet's pictures
# can link the drawn ones too.
add_library(studioartwork OBJECT ${studioartwork_RCC})
set_target_properties(studioartwork PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_libraries(studioartwork PRIVATE Qt5::Core)
target_link_libraries(studiodesk PRIVATE studioartwork)

