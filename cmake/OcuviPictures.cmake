# Pictures drawn by hand as SVG and rendered to PNG at build time (svgtopng,
# a tool of ui/studiodesk), compiled into a resource.
#
# ocuvi_draw_pictures(<name> <svg folder> <svg path> ...)
# Each <svg folder>/<path>.svg becomes the resource ":/<path>.png"; the
# compiled resource (<name>.qrc) is left in <name>_RCC in the caller's scope.
function(ocuvi_draw_pictures name folder)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(pngs)
  set(entries)
  foreach(svg ${ARGN})
    string(REGEX REPLACE "\\.svg$" ".png" png ${svg})
    get_filename_component(png_folder ${out}/${png} DIRECTORY)
    add_custom_command(OUTPUT ${out}/${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${png_folder}
      COMMAND svgtopng ${out}/${png} ${folder}/${svg}
      DEPENDS svgtopng ${folder}/${svg}
      COMMENT "Drawing ${png}")
    list(APPEND pngs ${out}/${png})
    string(APPEND entries "        <file alias=\"${png}\">${out}/${png}</file>\n")
  endforeach()
  set_source_files_properties(${pngs} PROPERTIES GENERATED TRUE)
  set(qrc ${out}/${name}.qrc)
  file(CONFIGURE OUTPUT ${qrc} CONTENT "<RCC>
    <qresource prefix=\"/\">
${entries}    </qresource>
</RCC>
")
  qt5_add_resources(rcc ${qrc})
  set_source_files_properties(${rcc} PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOGEN ON SKIP_UNITY_BUILD_INCLUSION ON)
  set(${name}_RCC ${rcc} PARENT_SCOPE)
endfunction()
