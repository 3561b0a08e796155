# The game's pictures: SVG sources written by tools/art/generate.py from content/art, rendered
# with librsvg and packed into atlases by kxart_tool. The splash lives beside the program.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
add_executable(kxart_tool ${CMAKE_SOURCE_DIR}/tools/art/ArtTool.cpp)
target_link_libraries(kxart_tool PRIVATE PkgConfig::RSVG PkgConfig::STB Threads::Threads)

file(GLOB_RECURSE KX_ART_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/content/art/*.svg ${CMAKE_SOURCE_DIR}/content/art/*.json ${CMAKE_SOURCE_DIR}/tools/art/*.py)
set(KX_ART_OUT ${KX_GEN_DIR}/art)
set(KX_ART_SVG ${CMAKE_BINARY_DIR}/art-svg)
set(KX_ART_STAMP ${CMAKE_BINARY_DIR}/art.stamp)
add_custom_command(
  OUTPUT ${KX_ART_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KX_ART_OUT} ${KX_ART_SVG}
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/art/generate.py
          ${CMAKE_SOURCE_DIR}/content/art ${KX_ART_SVG} ${KX_ART_SVG}/manifest.txt
  COMMAND kxart_tool ${KX_ART_SVG}/manifest.txt ${KX_ART_OUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/splash
  COMMAND ${CMAKE_COMMAND} -E rename ${KX_ART_OUT}/splash/splash.png ${CMAKE_BINARY_DIR}/splash/splash.png
  COMMAND ${CMAKE_COMMAND} -E touch ${KX_ART_STAMP}
  DEPENDS kxart_tool ${KX_ART_SOURCES}
  COMMENT "Drawing the game's pictures"
  VERBATIM)
add_custom_target(kx_art DEPENDS ${KX_ART_STAMP})
set_property(GLOBAL APPEND PROPERTY KX_PACK_ROOTS ${KX_ART_OUT})
set_property(GLOBAL APPEND PROPERTY KX_PACK_DEPENDS ${KX_ART_STAMP})

# The same sources must give the same bytes: draw everything again and compare.
add_test(NAME ArtPipeline.SameSourcesGiveTheSameBytes
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:kxart_tool>;${KX_ART_SVG}/manifest.txt"
          -DBUILT=${KX_ART_OUT} -DSCRATCH=${CMAKE_BINARY_DIR}/art-again
          -DMOVED=splash/splash.png=${CMAKE_BINARY_DIR}/splash/splash.png
          -P ${CMAKE_SOURCE_DIR}/tools/art/same_bytes.cmake)
