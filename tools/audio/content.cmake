# Sound effects and music, synthesised from the text scores in content/audio and encoded to Ogg Vorbis.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
add_executable(kx_synth
  ${CMAKE_SOURCE_DIR}/tools/audio/SynthTool.cpp
  ${CMAKE_SOURCE_DIR}/tools/audio/Synth.cpp
  ${CMAKE_SOURCE_DIR}/tools/audio/Score.cpp
  ${CMAKE_SOURCE_DIR}/tools/audio/OggWriter.cpp)
target_link_libraries(kx_synth PRIVATE PkgConfig::VORBISENC PkgConfig::VORBIS Threads::Threads)

file(GLOB KX_AUDIO_SCORES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/audio/*.txt ${CMAKE_SOURCE_DIR}/content/audio/music/*.txt)
set(KX_AUDIO_OUT ${KX_GEN_DIR}/audio)
set(KX_AUDIO_STAMP ${KX_AUDIO_OUT}/audio.stamp)
add_custom_command(
  OUTPUT ${KX_AUDIO_STAMP}
  # A score removed or renamed must not leave its old sound in the pack.
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KX_AUDIO_OUT}
  COMMAND kx_synth ${CMAKE_SOURCE_DIR}/content/audio ${KX_AUDIO_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${KX_AUDIO_STAMP}
  DEPENDS kx_synth ${KX_AUDIO_SCORES}
  COMMENT "Synthesising sounds and music"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY KX_PACK_ROOTS ${KX_AUDIO_OUT}/pack)
set_property(GLOBAL APPEND PROPERTY KX_PACK_DEPENDS ${KX_AUDIO_STAMP})

# The same scores must give the same bytes.
add_test(NAME AudioSynthesis.SameSourcesGiveTheSameBytes
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:kx_synth>;${CMAKE_SOURCE_DIR}/content/audio"
          -DBUILT=${KX_AUDIO_OUT} -DSCRATCH=${CMAKE_BINARY_DIR}/audio-again
          -P ${CMAKE_SOURCE_DIR}/tools/art/same_bytes.cmake)
