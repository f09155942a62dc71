# What the slide-show view needs beside the library: the enciphered player
# scripts (resources of CaptureWorks) and Qt WebChannel's client script in the
# application and test folders. Included from utils/capture after CaptureWorks.

# The player-script key is never compiled in: the build keeps it in the cache
# and in ${OCUVI_APP_DIR}/player-script-key, and the program reads it from the
# user's services file ([slides] playerScriptKey).
set(OCUVI_SLIDE_PLAYER_KEY "" CACHE STRING "Key of the slide player scripts (64 hex digits); made up when empty")
if(OCUVI_SLIDE_PLAYER_KEY STREQUAL "")
  string(RANDOM LENGTH 64 ALPHABET "0123456789abcdef" _ocuvi_slide_key)
  set(OCUVI_SLIDE_PLAYER_KEY "${_ocuvi_slide_key}" CACHE STRING "Key of the slide player scripts (64 hex digits); made up when empty" FORCE)
endif()
string(LENGTH "${OCUVI_SLIDE_PLAYER_KEY}" _ocuvi_slide_key_length)
if(NOT OCUVI_SLIDE_PLAYER_KEY MATCHES "^[0-9a-fA-F]+$" OR NOT _ocuvi_slide_key_length EQUAL 64)
  message(FATAL_ERROR "OCUVI_SLIDE_PLAYER_KEY must be 64 hex digits (or empty to make one up)")
endif()
set(OCUVI_SLIDE_KEY_FILE ${OCUVI_APP_DIR}/player-script-key)
file(CONFIGURE OUTPUT ${OCUVI_SLIDE_KEY_FILE} CONTENT "${OCUVI_SLIDE_PLAYER_KEY}\n")
file(CHMOD ${OCUVI_SLIDE_KEY_FILE} PERMISSIONS OWNER_READ OWNER_WRITE)

add_executable(rc4crypt tools/rc4crypt.cpp ${CMAKE_SOURCE_DIR}/outside/vyoutils/src/Rc4.cpp)
target_include_directories(rc4crypt PRIVATE ${CMAKE_SOURCE_DIR}/outside/vyoutils/include)
target_link_libraries(rc4crypt PRIVATE Qt5::Core)

add_executable(webchannelscript tools/webchannelscript.cpp)
target_link_libraries(webchannelscript PRIVATE Qt5::Core Qt5::WebChannel)

set(_player_dir ${CMAKE_CURRENT_SOURCE_DIR}/resources/player)
set(_crypt_dir ${CMAKE_CURRENT_BINARY_DIR}/player)
add_custom_command(OUTPUT ${_crypt_dir}/h5player.crypt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_crypt_dir}
  COMMAND rc4crypt ${OCUVI_SLIDE_KEY_FILE} ${_crypt_dir}/h5player.crypt ${_player_dir}/h5player.js
  DEPENDS rc4crypt ${OCUVI_SLIDE_KEY_FILE} ${_player_dir}/h5player.js
  COMMENT "Enciphering the slide player script")
# Version 10 is the package-markup prelude followed by the same player.
add_custom_command(OUTPUT ${_crypt_dir}/h5player_v10.crypt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_crypt_dir}
  COMMAND rc4crypt ${OCUVI_SLIDE_KEY_FILE} ${_crypt_dir}/h5player_v10.crypt
          ${_player_dir}/h5player_v10.js ${_player_dir}/h5player.js
  DEPENDS rc4crypt ${OCUVI_SLIDE_KEY_FILE} ${_player_dir}/h5player_v10.js ${_player_dir}/h5player.js
  COMMENT "Enciphering the version-10 slide player script")

set(_player_qrc ${_crypt_dir}/slideplayer.qrc)
file(CONFIGURE OUTPUT ${_player_qrc} CONTENT "<RCC>
    <qresource prefix=\"/others\">
        <file alias=\"h5player.crypt\">${_crypt_dir}/h5player.crypt</file>
        <file alias=\"h5player_v10.crypt\">${_crypt_dir}/h5player_v10.crypt</file>
    </qresource>
</RCC>
")
set_source_files_properties(${_crypt_dir}/h5player.crypt ${_crypt_dir}/h5player_v10.crypt PROPERTIES GENERATED TRUE)
qt5_add_resources(_player_rcc ${_player_qrc} OPTIONS -no-compress)
set_source_files_properties(${_player_rcc} PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOGEN ON SKIP_UNITY_BUILD_INCLUSION ON)
target_sources(CaptureWorks PRIVATE ${_player_rcc})

set(_webchannel_js ${OCUVI_APP_DIR}/html/js/qwebchannel.js ${OCUVI_TEST_DIR}/html/js/qwebchannel.js)
ocuvi_install_app_files(html/js/qwebchannel.js)
add_custom_command(OUTPUT ${_webchannel_js}
  COMMAND webchannelscript ${_webchannel_js}
  DEPENDS webchannelscript
  COMMENT "Writing Qt WebChannel's client script")
add_custom_target(slide_web_assets DEPENDS ${_webchannel_js})
add_dependencies(CaptureWorks slide_web_assets)
