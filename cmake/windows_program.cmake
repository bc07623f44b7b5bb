# kavro.exe: the game's own sources and the resource script, on the real Windows API.
enable_language(RC)
set(KAVRO_ART_DIR "" CACHE PATH "Folder with the generated pictures (kavro-artgen output)")
if(NOT KAVRO_ART_DIR)
  message(FATAL_ERROR "Set KAVRO_ART_DIR to the pictures made by the Linux build (build/resources/art)")
endif()
add_executable(kavro WIN32 ${KAVRO_GAME_SOURCES} resources/kavro.rc)
target_include_directories(kavro PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform/api)
set_source_files_properties(resources/kavro.rc PROPERTIES INCLUDE_DIRECTORIES "${KAVRO_ART_DIR}")
target_compile_definitions(kavro PRIVATE WIN32_LEAN_AND_MEAN)
# One file that runs anywhere: no runtime DLLs beyond the system's own.
target_link_options(kavro PRIVATE -static -static-libgcc -static-libstdc++ -mwindows)
