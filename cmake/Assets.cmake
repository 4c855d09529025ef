# The files the game reads besides its content folder, all made at build time. They are
# listed here, once, so that whatever packages the game (the desktop build, the browser's
# data file) takes the same set.

# Sounds and music: <TORVANE_SOUND_DIR>/<clip>.<TORVANE_SOUND_EXTENSION>, made by tools/synth.
set(TORVANE_SOUND_DIR ${CMAKE_BINARY_DIR}/sounds)
set(TORVANE_SOUND_EXTENSION ogg)

# Fonts: cut down to the characters of the game's own texts (content and code), so that a
# phone downloads a few hundred kilobytes instead of megabytes. Latin from DejaVu Sans; Hangul,
# kana and Chinese from Noto Sans CJK (the Simplified Chinese face of its collections), with
# its real bold.
set(TORVANE_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(TORVANE_FONT_LATIN ${TORVANE_FONT_DIR}/Latin.ttf)
set(TORVANE_FONT_CJK ${TORVANE_FONT_DIR}/CJK-Regular.otf)
set(TORVANE_FONT_CJK_BOLD ${TORVANE_FONT_DIR}/CJK-Bold.otf)
set(TORVANE_FONT_FILES ${TORVANE_FONT_LATIN} ${TORVANE_FONT_CJK} ${TORVANE_FONT_CJK_BOLD})
set(TORVANE_FONT_SOURCES
  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:0:${TORVANE_FONT_LATIN}"
  "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc:2:${TORVANE_FONT_CJK}"
  "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc:2:${TORVANE_FONT_CJK_BOLD}")

# Debian's fonttools is a module of Debian's own Python; a python3 earlier on the PATH may not
# have it.
find_program(TORVANE_FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TORVANE_FONT_PYTHON)
  find_program(TORVANE_FONT_PYTHON NAMES python3 REQUIRED)
endif()
execute_process(COMMAND ${TORVANE_FONT_PYTHON} -c "import fontTools.subset"
  RESULT_VARIABLE torvane_fonttools_missing OUTPUT_QUIET ERROR_QUIET)
if(torvane_fonttools_missing)
  message(FATAL_ERROR "${TORVANE_FONT_PYTHON} cannot import fontTools: install python3-fonttools "
    "(scripts/setup does)")
endif()

file(GLOB_RECURSE torvane_text_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/content/*.json
  ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
  ${PROJECT_SOURCE_DIR}/engine/*.cpp)
add_custom_command(
  OUTPUT ${TORVANE_FONT_FILES}
  COMMAND ${TORVANE_FONT_PYTHON} ${PROJECT_SOURCE_DIR}/tools/fonts/subset_fonts.py
    --root ${PROJECT_SOURCE_DIR} ${TORVANE_FONT_SOURCES}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/fonts/subset_fonts.py ${torvane_text_sources}
  COMMENT "Cutting the fonts down to the game's texts"
  VERBATIM)
add_custom_target(subset_fonts ALL DEPENDS ${TORVANE_FONT_FILES})

# Where the game opens the fonts at run time: the build folder, unless a package puts them
# elsewhere (a browser's packaged file system).
if(NOT DEFINED TORVANE_FONT_RUNTIME_DIR)
  set(TORVANE_FONT_RUNTIME_DIR ${TORVANE_FONT_DIR})
endif()

# For what draws text: the fonts are made before it, and it knows where they are.
function(torvane_uses_fonts target)
  add_dependencies(${target} subset_fonts)
  foreach(font IN ITEMS LATIN CJK CJK_BOLD)
    get_filename_component(file ${TORVANE_FONT_${font}} NAME)
    target_compile_definitions(${target} PRIVATE
      TORVANE_FONT_${font}="${TORVANE_FONT_RUNTIME_DIR}/${file}")
  endforeach()
endfunction()
