# Run by `cmake --install` (install(SCRIPT) in Program.cmake), after the
# program's own files. Makes what depends on the prefix given at install time:
# the user's settings and favourites (copied only when missing, so that a new
# installation keeps what the user changed), the launcher on the PATH, the
# menu entry and the autostart entry.
#
# Expects MZ_APP_DIR (the program's directory under the prefix) and MZ_DATA
# (the source tree's data folder), set by Program.cmake just before.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
foreach(name Kovrin.ini Favoritos.xml)
  if(NOT EXISTS "${prefix}/${MZ_APP_DIR}/${name}")
    message(STATUS "Installing: ${prefix}/${MZ_APP_DIR}/${name}")
    file(COPY_FILE "${MZ_DATA}/${name}" "${prefix}/${MZ_APP_DIR}/${name}")
  else()
    message(STATUS "Keeping: ${prefix}/${MZ_APP_DIR}/${name}")
  endif()
endforeach()

file(MAKE_DIRECTORY "${prefix}/bin")
file(CREATE_LINK "../${MZ_APP_DIR}/morvek-zefra" "${prefix}/bin/morvek-zefra" SYMBOLIC)
message(STATUS "Installing: ${prefix}/bin/morvek-zefra")

set(MZ_EXEC "${CMAKE_INSTALL_PREFIX}/bin/morvek-zefra")
configure_file("${MZ_DATA}/desktop/morvek-zefra.desktop.in"
               "${prefix}/share/applications/morvek-zefra.desktop" @ONLY)
message(STATUS "Installing: ${prefix}/share/applications/morvek-zefra.desktop")

# A per-user installation starts at the user's login; a system-wide one at
# every user's. MZ_AUTOSTART_DIR chooses another place.
# An empty variable counts as unset, as the desktop's own rules say.
if(NOT "$ENV{MZ_AUTOSTART_DIR}" STREQUAL "")
  set(autostart "$ENV{MZ_AUTOSTART_DIR}")
elseif(NOT "$ENV{HOME}" STREQUAL "" AND CMAKE_INSTALL_PREFIX MATCHES "^$ENV{HOME}/")
  if(NOT "$ENV{XDG_CONFIG_HOME}" STREQUAL "")
    set(autostart "$ENV{XDG_CONFIG_HOME}/autostart")
  else()
    set(autostart "$ENV{HOME}/.config/autostart")
  endif()
else()
  set(autostart "/etc/xdg/autostart")
endif()
set(autostart "$ENV{DESTDIR}${autostart}")
configure_file("${MZ_DATA}/desktop/morvek-zefra-autostart.desktop.in"
               "${autostart}/morvek-zefra.desktop" @ONLY)
message(STATUS "Installing: ${autostart}/morvek-zefra.desktop")
