# Bitmap fonts baked with FreeType from the DejaVu faces Debian ships (fonts-dejavu-core).
find_package(Freetype REQUIRED)
add_executable(kxfont_tool ${CMAKE_SOURCE_DIR}/tools/fonts/FontTool.cpp)
target_link_libraries(kxfont_tool PRIVATE Freetype::Freetype PkgConfig::STB Threads::Threads)

set(KX_FONT_FACES /usr/share/fonts/truetype/dejavu)
set(KX_FONT_LIST ${CMAKE_SOURCE_DIR}/content/art/fonts.txt)
# The fonts hold the characters these texts use (and printable ASCII).
set(KX_FONT_TEXTS ${CMAKE_SOURCE_DIR}/content/pack/kx/data/lang)
file(GLOB_RECURSE KX_FONT_TEXT_FILES CONFIGURE_DEPENDS ${KX_FONT_TEXTS}/*.xml)
set(KX_FONT_OUT ${KX_GEN_DIR}/fonts)
set(KX_FONT_STAMP ${CMAKE_BINARY_DIR}/fonts.stamp)
add_custom_command(
  OUTPUT ${KX_FONT_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KX_FONT_OUT}
  COMMAND kxfont_tool ${KX_FONT_LIST} ${KX_FONT_FACES} ${KX_FONT_TEXTS} ${KX_FONT_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${KX_FONT_STAMP}
  DEPENDS kxfont_tool ${KX_FONT_LIST} ${KX_FONT_TEXT_FILES}
  COMMENT "Baking bitmap fonts"
  VERBATIM)
add_custom_target(kx_fonts DEPENDS ${KX_FONT_STAMP})
set_property(GLOBAL APPEND PROPERTY KX_PACK_ROOTS ${KX_FONT_OUT})
set_property(GLOBAL APPEND PROPERTY KX_PACK_DEPENDS ${KX_FONT_STAMP})

# The same faces and list must give the same bytes.
add_test(NAME FontBaking.SameSourcesGiveTheSameBytes
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:kxfont_tool>;${KX_FONT_LIST};${KX_FONT_FACES};${KX_FONT_TEXTS}"
          -DBUILT=${KX_FONT_OUT} -DSCRATCH=${CMAKE_BINARY_DIR}/fonts-again
          -P ${CMAKE_SOURCE_DIR}/tools/art/same_bytes.cmake)

# A page that sets a line in every font, for a person to read: `cmake --build build --target font_specimen`
# writes build/screens/font_specimen.png.
add_executable(kxfont_specimen EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/fonts/FontSpecimen.cpp)
target_include_directories(kxfont_specimen PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(kxfont_specimen PRIVATE kx kxpack)
add_custom_target(font_specimen
  COMMAND kxfont_specimen ${CMAKE_BINARY_DIR}/screens/font_specimen.png
  DEPENDS kxfont_specimen
  VERBATIM)
