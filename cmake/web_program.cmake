# The web page: the game's sources and the layer with the web display, compiled by
# emscripten into kavro.js and kavro.wasm, and the page's own files beside them in site/.
# The build tools run on the build machine: the native build (KAVRO_NATIVE_BUILD, made
# first by scripts/setup.sh) supplies the compiled resources, the baked fonts and the icon
# pictures.
set(KAVRO_NATIVE_BUILD "" CACHE PATH "The native build folder whose generated sources the page uses (build)")
if(NOT KAVRO_NATIVE_BUILD)
  message(FATAL_ERROR "Set KAVRO_NATIVE_BUILD to the native build folder (build), made first")
endif()
set(native_resources ${KAVRO_NATIVE_BUILD}/resources/kavro_resources.cpp)
set(native_fonts ${KAVRO_NATIVE_BUILD}/platform/raster_fonts.cpp)
set(native_art ${KAVRO_NATIVE_BUILD}/resources/art)

set(web_js ${CMAKE_SOURCE_DIR}/platform/display/web/web_screen.js ${CMAKE_SOURCE_DIR}/platform/kernel/web/web_storage.js
  ${CMAKE_SOURCE_DIR}/platform/kernel/web/web_files.js
  ${CMAKE_SOURCE_DIR}/platform/display/web/web_clipboard.js ${CMAKE_SOURCE_DIR}/platform/display/web/web_page_state.js)

# The game, with its part of what the page's accessible mirror is told (as the headless
# runner is told it), on the layer with the web display.
add_executable(kavro ${KAVRO_GAME_SOURCES} ${KAVRO_RUNNER_STATE_SOURCES} ${KAVRO_PLATFORM_SOURCES}
  ${KAVRO_WEB_DISPLAY_SOURCES} ${KAVRO_ENTRY_SOURCES} ${KAVRO_WEB_PORT_SOURCES} platform/entry/main.cpp ${native_resources} ${native_fonts})
set_target_properties(kavro PROPERTIES SUFFIX ".js")
target_include_directories(kavro PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR}/platform/api)
# The generated tables are the native build's.
set_source_files_properties(${native_resources} ${native_fonts} PROPERTIES GENERATED TRUE)
# The browser compiles each function as it is first called, on the page's one thread, some
# 46 µs a KB, so the start-up's code is on the way to the first frame. Loops left rolled and
# emscripten's small allocator make that code 16 KB smaller (132 to 116) and the file 28 KB;
# the page plays as fast (a Redeal takes 1.2 to 1.4 ms in it either way).
target_compile_options(kavro PRIVATE -fno-unroll-loops)
target_link_options(kavro PRIVATE -sMALLOC=emmalloc)
target_link_options(kavro PRIVATE
  # Waiting for input, for storage and for another page's lock returns to the browser,
  # from as deep in the modal loops as the desktop program blocks.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_IMPORTS=['kavro_wait_input','kavro_store_open','kavro_store_save']"
  # Asyncify instruments every function that may be on the stack when one of those waits,
  # and counts each call through a pointer as one that may. These make such calls but never
  # reach a wait: the allocator's new-handler, stdio's writers, the run-time type walks
  # of dynamic_cast and catch, a shared pointer's last release, and the drawing code's
  # objects. Left out, they and their callers stay as compiled: a third less code, and
  # faster. (-sASYNCIFY_ADVISE lists what is instrumented and why.)
  "-sASYNCIFY_REMOVE=['operator new*','__vfprintf_internal','printf_core','out','pop_arg','fflush','__cxxabiv1::*','std::__2::__shared_weak_count::__release_weak()','kavro::platform::gdi::*','kavro::platform::HandleTable<kavro::platform::gdi::GdiObject>::*']"
  # A resource is named by a string or by a number below 65536 in the same pointer
  # (MAKEINTRESOURCE), as Windows keeps its first 64 KB unmapped: so must this build.
  -sGLOBAL_BASE=65536
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
  # The program's files are a table in memory of our own (web_files.js), which sets up
  # nothing as the page starts; the runtime's file system is left out.
  -sFILESYSTEM=0)
# The page's side of the display, the store, the files, the clipboard and the page state.
foreach(library ${web_js})
  target_link_options(kavro PRIVATE "SHELL:--js-library ${library}")
endforeach()
set_property(TARGET kavro APPEND PROPERTY LINK_DEPENDS ${web_js})

# The folder to publish: the page, its script and styles, the manifest, the service worker
# with the list of files it keeps, and the icons.
file(GLOB web_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
set(site ${CMAKE_BINARY_DIR}/site)
add_custom_command(OUTPUT ${site}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DPROGRAM=${CMAKE_BINARY_DIR} -DART=${native_art}
          -DSITE=${site} -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS kavro ${web_page_files} ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  COMMENT "Assembling the web page in site/"
  VERBATIM)
add_custom_target(kavro_site ALL DEPENDS ${site}/sw.js)
