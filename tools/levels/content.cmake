# Level boards: the text files under content/levels become "kx/levels/..." in the pack.
file(GLOB_RECURSE KX_LEVEL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/levels/*.txt
     ${CMAKE_SOURCE_DIR}/content/levels/*.solution)
set(KX_LEVEL_OUT ${KX_GEN_DIR}/levels)
set(KX_LEVEL_STAMP ${CMAKE_BINARY_DIR}/levels.stamp)
add_custom_command(
  OUTPUT ${KX_LEVEL_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KX_LEVEL_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content/levels ${KX_LEVEL_OUT}/kx/levels
  COMMAND ${CMAKE_COMMAND} -E touch ${KX_LEVEL_STAMP}
  DEPENDS ${KX_LEVEL_FILES}
  COMMENT "Copying level boards"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY KX_PACK_ROOTS ${KX_LEVEL_OUT})
set_property(GLOBAL APPEND PROPERTY KX_PACK_DEPENDS ${KX_LEVEL_STAMP})
