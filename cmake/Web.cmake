# The browser build of the game: torvane.js and torvane.wasm from the same sources as the
# desktop binary, the game's files (content, clips, fonts) in one package the page loads
# beside them, and the page itself (web/) put together in <build>/site by web/tools.

# Where the game finds its files inside the browser's file system.
set(TORVANE_RUN_CONTENT_DIR /content)
set(TORVANE_RUN_CLIP_DIR /sounds)

# The clips are synthesised on the build machine (by the desktop build's synth), and only the
# files of this type go into the package: the one place that says what a clip file is.
set(TORVANE_CLIP_EXTENSION ${TORVANE_SOUND_EXTENSION})
set(TORVANE_WEB_CLIP_SOURCE "${PROJECT_SOURCE_DIR}/build/sounds" CACHE PATH
  "The folder of clips the desktop build synthesised")
# The fonts are the build's own cut-down ones (cmake/Assets.cmake), packaged under the folder
# the renderer opens them from in the browser (TORVANE_FONT_RUNTIME_DIR).
set(TORVANE_WEB_FONT_FILES ${TORVANE_FONT_FILES})

# The icons are cut from a screenshot of the game (the hero, as the desktop build draws him):
# the square at LEFT,TOP with sides of SIDE pixels.
set(TORVANE_WEB_ICON_SHOT "" CACHE FILEPATH "A screenshot of the game to cut the icons from")
set(TORVANE_WEB_ICON_CROP "232,196,224" CACHE STRING "The icons' square in it: LEFT,TOP,SIDE")

# The clips are made elsewhere: nothing to wait for here.
function(torvane_uses_clips target)
endfunction()

set(TORVANE_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(web_files ${PROJECT_SOURCE_DIR}/web)

# SDL2 built from source calls these from JavaScript; CMake mangles '$' on a command line,
# so the list goes in a file.
set(web_library_funcs ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${web_library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]")

function(torvane_web_site target)
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=4194304
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_library_funcs}"
    "-sEXPORTED_RUNTIME_METHODS=[\"callMain\",\"FS\",\"ENV\"]"
    --pre-js ${web_files}/engine/pre.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web_files}/engine/pre.js)
  set_target_properties(${target} PROPERTIES SUFFIX .js)

  # The game's files: content, clips of the one type, fonts. Packaged again when any changes.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  set(clips ${CMAKE_BINARY_DIR}/clips)
  set(package_args --preload ${PROJECT_SOURCE_DIR}/content@/content ${clips}@/sounds)
  foreach(font IN LISTS TORVANE_WEB_FONT_FILES)
    get_filename_component(font_name ${font} NAME)
    list(APPEND package_args ${font}@${TORVANE_FONT_RUNTIME_DIR}/${font_name})
  endforeach()
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/torvane-files.data ${CMAKE_BINARY_DIR}/torvane-files.js
    COMMAND ${CMAKE_COMMAND} -DFROM=${TORVANE_WEB_CLIP_SOURCE} -DTO=${clips}
            -DEXTENSION=${TORVANE_CLIP_EXTENSION} -P ${PROJECT_SOURCE_DIR}/cmake/WebClips.cmake
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            /usr/share/emscripten/tools/file_packager ${CMAKE_BINARY_DIR}/torvane-files.data
            ${package_args} --js-output=${CMAKE_BINARY_DIR}/torvane-files.js --no-heap-copy
    DEPENDS ${content_files} ${TORVANE_WEB_CLIP_SOURCE}/clips.txt ${TORVANE_WEB_FONT_FILES}
            ${PROJECT_SOURCE_DIR}/cmake/WebClips.cmake
    COMMENT "Packaging the game's files for the page"
    VERBATIM)

  file(GLOB page_files CONFIGURE_DEPENDS ${web_files}/page/* ${web_files}/tools/*)
  add_custom_target(torvane_web ALL
    COMMAND node ${web_files}/tools/make-site.mjs ${CMAKE_BINARY_DIR} ${TORVANE_WEB_SITE}
            ${web_files}/page ${TORVANE_WEB_ICON_SHOT} ${TORVANE_WEB_ICON_CROP}
    DEPENDS ${target} ${CMAKE_BINARY_DIR}/torvane-files.data ${page_files}
    COMMENT "Putting the page together in ${TORVANE_WEB_SITE}"
    VERBATIM)
endfunction()
