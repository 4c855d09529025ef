# Fails when a source under engine/ includes anything from game/: the engine is built and
# tested without the game, and one such line would tie them back together.
#
#   cmake -DROOT=<folder holding engine/> -P check_engine_includes.cmake
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/engine/*.h ${ROOT}/engine/*.hpp
  ${ROOT}/engine/*.cpp ${ROOT}/engine/*.inl)
if(NOT sources)
  message(FATAL_ERROR "no sources under ${ROOT}/engine")
endif()
set(found 0)
foreach(source IN LISTS sources)
  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][./]*game/")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    message("${source}: ${line}")
    math(EXPR found "${found} + 1")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "${found} include(s) of game/ from engine/")
endif()
list(LENGTH sources count)
message("${count} engine sources, none includes game/")
