# Packs every file below the pack roots into one archive and embeds it in an object library.
add_executable(kxpack_tool ${CMAKE_SOURCE_DIR}/tools/pack/PackTool.cpp)
set_target_properties(kxpack_tool PROPERTIES CXX_STANDARD 20)

get_property(KX_PACK_ROOTS GLOBAL PROPERTY KX_PACK_ROOTS)
get_property(KX_PACK_DEPENDS GLOBAL PROPERTY KX_PACK_DEPENDS)
file(GLOB_RECURSE KX_PACK_STATIC_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/pack/*)

set(KX_PACK_FILE ${CMAKE_BINARY_DIR}/kx.pack)
add_custom_command(
  OUTPUT ${KX_PACK_FILE}
  COMMAND kxpack_tool ${KX_PACK_FILE} ${KX_PACK_ROOTS}
  DEPENDS kxpack_tool ${KX_PACK_STATIC_FILES} ${KX_PACK_DEPENDS}
  COMMENT "Packing resources"
  VERBATIM)
add_custom_target(kxpack_archive DEPENDS ${KX_PACK_FILE})

configure_file(${CMAKE_SOURCE_DIR}/tools/pack/PackData.S.in ${CMAKE_BINARY_DIR}/PackData.S @ONLY)
enable_language(ASM)
add_library(kxpack OBJECT ${CMAKE_BINARY_DIR}/PackData.S)
set_source_files_properties(${CMAKE_BINARY_DIR}/PackData.S PROPERTIES OBJECT_DEPENDS ${KX_PACK_FILE})
add_dependencies(kxpack kxpack_archive)
