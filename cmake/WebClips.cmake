# cmake -DFROM=dir -DTO=dir -DEXTENSION=ext -P WebClips.cmake: the clips of one file type,
# copied alone into a fresh folder (a folder that once held clips of another type keeps them).
if(NOT IS_DIRECTORY "${FROM}")
  message(FATAL_ERROR "no clips in ${FROM}: build the desktop build's synth_clips first")
endif()
file(REMOVE_RECURSE "${TO}")
file(MAKE_DIRECTORY "${TO}")
file(GLOB clips "${FROM}/*.${EXTENSION}")
if(NOT clips)
  message(FATAL_ERROR "no .${EXTENSION} clips in ${FROM}")
endif()
file(COPY ${clips} DESTINATION "${TO}")
