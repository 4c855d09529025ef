# The libraries of the browser build: SDL2, SDL2_mixer, SDL2_ttf, freetype, Bullet and SQLite
# built for WebAssembly by scripts/setup-web into TORVANE_WEB_PREFIX, and the header-only ones
# (glm, spdlog, fmt, nlohmann-json, stb) straight from Debian's packages. They get the same
# target names as the desktop's, so the engine's modules link them the same way.
set(TORVANE_WEB_PREFIX "" CACHE PATH "Where scripts/setup-web installed the web libraries")
if(NOT IS_DIRECTORY "${TORVANE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "TORVANE_WEB_PREFIX (${TORVANE_WEB_PREFIX}) holds no libraries: run scripts/setup-web")
endif()
set(web_lib ${TORVANE_WEB_PREFIX}/lib)
set(web_include ${TORVANE_WEB_PREFIX}/include)

# Debian's headers live beside the host's C library: only the folders the engine includes
# are let in, through links in a folder of their own.
set(web_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_host_headers})
foreach(dir glm spdlog fmt nlohmann)
  file(CREATE_LINK /usr/include/${dir} ${web_host_headers}/${dir} SYMBOLIC)
endforeach()
foreach(header stb_image.h stb_image_write.h)
  file(CREATE_LINK /usr/include/stb/${header} ${web_host_headers}/${header} SYMBOLIC)
endforeach()

function(torvane_web_library name)
  cmake_parse_arguments(ARG "" "" "FILES;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_FILES)
    set_property(TARGET ${name} PROPERTY INTERFACE_LINK_LIBRARIES ${ARG_FILES})
  endif()
  if(ARG_INCLUDES)
    set_property(TARGET ${name} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${ARG_INCLUDES})
    set_property(TARGET ${name} PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${ARG_INCLUDES})
  endif()
  if(ARG_DEFINES)
    set_property(TARGET ${name} PROPERTY INTERFACE_COMPILE_DEFINITIONS ${ARG_DEFINES})
  endif()
endfunction()

torvane_web_library(SDL2::SDL2 FILES ${web_lib}/libSDL2.a INCLUDES ${web_include}/SDL2)
torvane_web_library(freetype_web FILES ${web_lib}/libfreetype.a)
torvane_web_library(SDL2_ttf::SDL2_ttf FILES ${web_lib}/libSDL2_ttf.a freetype_web SDL2::SDL2
  INCLUDES ${web_include}/SDL2)
torvane_web_library(SDL2_mixer::SDL2_mixer FILES ${web_lib}/libSDL2_mixer.a SDL2::SDL2
  INCLUDES ${web_include}/SDL2)
torvane_web_library(SQLite::SQLite3 FILES ${web_lib}/libsqlite3.a INCLUDES ${web_include})
torvane_web_library(bullet_iface
  FILES ${web_lib}/libBulletSoftBody.a ${web_lib}/libBulletDynamics.a
        ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a
  INCLUDES ${web_include}/bullet)
torvane_web_library(glm::glm INCLUDES ${web_host_headers})
torvane_web_library(fmt::fmt INCLUDES ${web_host_headers} DEFINES FMT_HEADER_ONLY)
torvane_web_library(spdlog::spdlog INCLUDES ${web_host_headers} DEFINES FMT_HEADER_ONLY)
torvane_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_host_headers})
add_library(stb_web STATIC ${PROJECT_SOURCE_DIR}/cmake/web/stb.c)
target_include_directories(stb_web SYSTEM PRIVATE ${web_host_headers})
torvane_web_library(PkgConfig::STB FILES stb_web INCLUDES ${web_host_headers})
# WebGL2 comes with the browser; the epoxy target stands for it.
torvane_web_library(PkgConfig::EPOXY)
torvane_web_library(OpenGL::GL)

# What libc++ 13 lacks (float from_chars, <coroutine> under its final name), given to every
# source; exceptions on, as the desktop has them (content errors are caught, never aborts).
set(web_compat ${PROJECT_SOURCE_DIR}/cmake/web/include)
string(APPEND CMAKE_CXX_FLAGS " -fexceptions -isystem ${web_compat}"
  " -include ${web_compat}/torvane_web_compat.h -Wno-deprecated-experimental-coroutine")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fexceptions")
