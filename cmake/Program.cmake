# The runnable copy of the program in the build tree, and its installation.
#
# Both lay the files out the same way, which is how the program finds them:
#   <prefix>/lib/morvek-zefra/morvek-zefra    the executable
#   <prefix>/lib/morvek-zefra/Kovrin.ini      settings, favourites and the help
#   <prefix>/lib/morvek-zefra/Favoritos.xml   page, beside the executable (the
#   <prefix>/lib/morvek-zefra/leeme.htm       first two are the user's own)
#   <prefix>/share/morvek-zefra/RV1960n.xml   the verse table
# The settings and the favourites are copied only when they are missing, so
# building or installing again never loses what the user changed.
if(NOT TARGET morvek-zefra)
  return()
endif()

set(MZ_STAGE ${CMAKE_BINARY_DIR}/stage)
set(MZ_DATA ${PROJECT_SOURCE_DIR}/data)
set(MZ_APP_DIR lib/morvek-zefra)
set(MZ_SHARE_DIR share/morvek-zefra)

add_custom_target(mz_stage ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MZ_STAGE}/${MZ_APP_DIR} ${MZ_STAGE}/${MZ_SHARE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MZ_DATA}/RV1960n.xml ${MZ_STAGE}/${MZ_SHARE_DIR}/RV1960n.xml
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MZ_DATA}/leeme.htm ${MZ_STAGE}/${MZ_APP_DIR}/leeme.htm
  COMMAND ${CMAKE_COMMAND} -DSRC=${MZ_DATA}/Kovrin.ini -DDST=${MZ_STAGE}/${MZ_APP_DIR}/Kovrin.ini
          -P ${PROJECT_SOURCE_DIR}/cmake/CopyIfMissing.cmake
  COMMAND ${CMAKE_COMMAND} -DSRC=${MZ_DATA}/Favoritos.xml -DDST=${MZ_STAGE}/${MZ_APP_DIR}/Favoritos.xml
          -P ${PROJECT_SOURCE_DIR}/cmake/CopyIfMissing.cmake
  COMMENT "Staging the runnable copy in ${MZ_STAGE}"
  VERBATIM)
add_dependencies(mz_stage morvek-zefra)

# Installation.
install(TARGETS morvek-zefra RUNTIME DESTINATION ${MZ_APP_DIR})
install(FILES ${MZ_DATA}/leeme.htm DESTINATION ${MZ_APP_DIR})
install(FILES ${MZ_DATA}/RV1960n.xml DESTINATION ${MZ_SHARE_DIR})
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${MZ_DATA}/artwork/png/morvek-zefra-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME morvek-zefra.png)
endforeach()
install(FILES ${MZ_DATA}/artwork/svg/morvek-zefra.svg DESTINATION share/icons/hicolor/scalable/apps)

# The user's files, the launcher on the PATH, the menu entry and the autostart
# entry depend on the prefix given at install time, so a script makes them
# then; the two variables it needs are handed over first.
install(CODE "set(MZ_APP_DIR \"${MZ_APP_DIR}\")\nset(MZ_DATA \"${MZ_DATA}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallUserFiles.cmake)
