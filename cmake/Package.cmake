# The Debian package: `cpack -G DEB` in the build directory makes
# morvek-zefra_<version>_<arch>.deb. It installs under /usr as
# `cmake --install` lays the program out, with the autostart entry in
# /etc/xdg/autostart (the install script chooses it for a prefix outside the
# user's home). The settings and favourites it installs beside the program
# are the defaults: users cannot write there, so the program gives each user
# copies of them in the user's data directory on the first start.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvek-zefra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Morvek Zefra <morvek-zefra@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pasajes bíblicos que aparecen en una esquina de la pantalla")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The install script writes outside the prefix (/etc/xdg/autostart): only
# DESTDIR keeps that inside the package.
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Pictures at any scale, and the metric twins of the design's faces.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Muestra cada cierto tiempo un pasaje breve de la Biblia
 Morvek Zefra vive en el área de notificación y, cada cierto tiempo, muestra
 en una esquina de la pantalla una ventana con un pasaje breve de la Biblia
 (Reina-Valera 1909, de dominio público).")
include(CPack)
