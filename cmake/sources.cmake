# The source lists, each written once: the Linux build, the Windows program and the web page
# take their sets from here, so a file added to a folder reaches every build that has it.
set(kavro_src ${CMAKE_SOURCE_DIR})

# The game: the same sources in every build, the Windows program's included.
file(GLOB KAVRO_GAME_SOURCES CONFIGURE_DEPENDS ${kavro_src}/game/*.cpp ${kavro_src}/ui/*.cpp ${kavro_src}/records/*.cpp)
# What the game reports of itself to the headless runner and the page's accessible mirror.
file(GLOB KAVRO_RUNNER_STATE_SOURCES CONFIGURE_DEPENDS ${kavro_src}/runner_state/*.cpp)

# The layer's Win32-named API, without any display.
file(GLOB KAVRO_PLATFORM_SOURCES CONFIGURE_DEPENDS
  ${kavro_src}/platform/base/*.cpp ${kavro_src}/platform/core/*.cpp ${kavro_src}/platform/gdi/*.cpp
  ${kavro_src}/platform/controls/*.cpp ${kavro_src}/platform/dialogs/*.cpp ${kavro_src}/platform/menus/*.cpp
  ${kavro_src}/platform/kernel/*.cpp ${kavro_src}/platform/resources/*.cpp)
# The start of a program on the layer; main() itself is each program's own.
set(KAVRO_ENTRY_SOURCES
  ${kavro_src}/platform/entry/launcher.cpp ${kavro_src}/platform/entry/modules.cpp ${kavro_src}/platform/entry/start.cpp)
# What each player's program sets up of its own before its display opens (entry/port.h),
# one per program: kavro's on Linux, and the web page's with the browser's storage.
set(KAVRO_DESKTOP_PORT_SOURCES ${kavro_src}/platform/entry/desktop_port.cpp)
file(GLOB KAVRO_WEB_PORT_SOURCES CONFIGURE_DEPENDS ${kavro_src}/platform/kernel/web/*.cpp)
list(APPEND KAVRO_WEB_PORT_SOURCES ${kavro_src}/platform/entry/web_port.cpp)
# The displays, one per program.
file(GLOB KAVRO_SDL_SOURCES CONFIGURE_DEPENDS ${kavro_src}/platform/display/sdl/*.cpp)
file(GLOB KAVRO_HEADLESS_SOURCES CONFIGURE_DEPENDS ${kavro_src}/platform/display/headless/*.cpp)
file(GLOB KAVRO_WEB_DISPLAY_SOURCES CONFIGURE_DEPENDS ${kavro_src}/platform/display/web/*.cpp)
# The headless runner without its main().
file(GLOB KAVRO_RUNNER_SOURCES CONFIGURE_DEPENDS ${kavro_src}/platform/runner/*.cpp)
list(REMOVE_ITEM KAVRO_RUNNER_SOURCES ${kavro_src}/platform/runner/main.cpp)
unset(kavro_src)
