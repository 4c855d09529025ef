# The engine is split into modules (engine/<module>), each an OBJECT library named
# engine_<module>. Components register themselves through static registrars, so their
# object files must reach every executable whole: executables link the object libraries
# directly (a static archive would drop registrars nobody references by symbol).

function(torvane_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(TORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Debug information stays beside each object (.dwo) instead of being copied into every binary
  # that links it: the engine's objects go into every test binary.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT EMSCRIPTEN)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
    # An optimised build keeps types, lines and frames (backtraces, profiles, sanitizer
    # reports) but not the tracking of every local through the optimiser, a fifth of its
    # compile time: locals are read in the Debug build.
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-fno-var-tracking>)
  endif()
  if(TORVANE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

set(TORVANE_MODULES "" CACHE INTERNAL "")

# torvane_engine_module(NAME DEPS <module>... LIBS <library>...)
function(torvane_engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  # Each build takes its own screen's platform: the page's in the browser, the window's else.
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "/Window[A-Za-z]*\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "/Web[A-Za-z]*\\.cpp$")
  endif()
  if(NOT sources)
    return()
  endif()
  add_library(engine_${name} OBJECT ${sources})
  torvane_target_options(engine_${name})
  target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET engine_${dep})
      target_link_libraries(engine_${name} PUBLIC engine_${dep})
    endif()
  endforeach()
  target_link_libraries(engine_${name} PUBLIC ${ARG_LIBS})
  set(TORVANE_DEPS_${name} ${ARG_DEPS} CACHE INTERNAL "")
  set(TORVANE_MODULES ${TORVANE_MODULES} ${name} CACHE INTERNAL "")
endfunction()

# Expands a list of modules with everything they depend on.
function(torvane_module_closure out)
  set(result "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo m)
    if(NOT m IN_LIST result AND TARGET engine_${m})
      list(APPEND result ${m})
      list(APPEND todo ${TORVANE_DEPS_${m}})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links the object files of the given engine modules (and their dependencies) into target.
function(torvane_link_modules target)
  torvane_module_closure(mods ${ARGN})
  foreach(m IN LISTS mods)
    target_link_libraries(${target} PRIVATE engine_${m})
  endforeach()
endfunction()

function(torvane_link_engine target)
  torvane_link_modules(${target} ${TORVANE_MODULES})
endfunction()

function(torvane_link_game target)
  torvane_link_engine(${target})
  if(TARGET game_objects)
    target_link_libraries(${target} PRIVATE game_objects)
  endif()
endfunction()
