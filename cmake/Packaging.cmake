# Debian packages: pellora-rorare (client, launcher, their data and desktop integration) and
# pellora-rorare-server (the server as a system service). scripts/package runs cpack over a
# build folder. The programs' and data's own install rules lie beside their targets (component
# "client" or "server"); this file adds the desktop files, the service and the package
# metadata from packaging/.
set(PLJ_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(PLJ_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
set(PLJ_DEB_MAINTAINER "PelloraRorare-Team <team@pellorarorare.de>")
set(PLJ_DEB_RELEASE 1)
set(PLJ_DEB_VERSION "${PROJECT_VERSION}-${PLJ_DEB_RELEASE}")
# The date of this version's release: fixed, so that the same tree gives the same packages.
set(PLJ_RELEASE_DATE "2026-12-14")
set(PLJ_DEB_DATE "Mon, 14 Dec 2026 00:00:00 +0000")

# The client: desktop menu entry, the launcher's entry (handler of pljwc: links; the client
# writes an entry of the same name for its user, which then takes precedence), icon, AppStream.
set(plj_app_id de.pellorarorare.PelloraRorare)
install(FILES "${PLJ_PACKAGING_DIR}/client/${plj_app_id}.desktop"
              "${PLJ_PACKAGING_DIR}/client/pljwc-launcher.desktop"
  DESTINATION share/applications COMPONENT client)
install(FILES "${PLJ_PACKAGING_DIR}/client/${plj_app_id}.svg"
  DESTINATION share/icons/hicolor/scalable/apps COMPONENT client)
configure_file("${PLJ_PACKAGING_DIR}/client/${plj_app_id}.metainfo.xml.in"
  "${PLJ_PACKAGING_OUT}/${plj_app_id}.metainfo.xml" @ONLY)
install(FILES "${PLJ_PACKAGING_OUT}/${plj_app_id}.metainfo.xml"
  DESTINATION share/metainfo COMPONENT client)

# The server: the unit (in /lib, where Debian 12 keeps units), its configuration (a conffile)
# and the script that turns the configuration into the command line.
install(FILES "${PLJ_PACKAGING_DIR}/server/pellora-rorare-server.service"
  DESTINATION /lib/systemd/system COMPONENT server)
install(FILES "${PLJ_PACKAGING_DIR}/server/server.conf"
  DESTINATION /etc/pellora-rorare-server COMPONENT server)
install(PROGRAMS "${PLJ_PACKAGING_DIR}/server/run-server"
  DESTINATION libexec/pellora-rorare-server COMPONENT server)
install(FILES "${PLJ_PACKAGING_DIR}/server/README.Debian"
  DESTINATION share/doc/pellora-rorare-server COMPONENT server)

# Compressed as Debian wants it: gzip -9, without name and time stamp.
function(plj_gzip source target)
  execute_process(COMMAND gzip -9nc "${source}" OUTPUT_FILE "${target}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Copyright, changelog and lintian overrides of each package.
foreach(pair "client;pellora-rorare" "server;pellora-rorare-server")
  list(GET pair 0 component)
  list(GET pair 1 PLJ_DEB_PACKAGE)
  set(out "${PLJ_PACKAGING_OUT}/${PLJ_DEB_PACKAGE}")
  configure_file("${PLJ_PACKAGING_DIR}/changelog.in" "${out}/changelog" @ONLY)
  plj_gzip("${out}/changelog" "${out}/changelog.Debian.gz")
  install(FILES "${PLJ_PACKAGING_DIR}/copyright" "${out}/changelog.Debian.gz"
    DESTINATION "share/doc/${PLJ_DEB_PACKAGE}" COMPONENT ${component})
  configure_file("${PLJ_PACKAGING_DIR}/lintian-overrides.in" "${out}/lintian-overrides" @ONLY)
  install(FILES "${out}/lintian-overrides" DESTINATION share/lintian/overrides
    RENAME ${PLJ_DEB_PACKAGE} COMPONENT ${component})
endforeach()

# A manual page for each program.
foreach(pair "client;PelloraRorare" "client;PLJLauncher" "server;PelloraRorareServer")
  list(GET pair 0 component)
  list(GET pair 1 program)
  plj_gzip("${PLJ_PACKAGING_DIR}/man/${program}.1" "${PLJ_PACKAGING_OUT}/${program}.1.gz")
  install(FILES "${PLJ_PACKAGING_OUT}/${program}.1.gz" DESTINATION share/man/man1
    COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellora-rorare)
set(CPACK_PACKAGE_VENDOR "PelloraRorare-Team")
set(CPACK_PACKAGE_CONTACT "${PLJ_DEB_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# CI builds carry debug information; the packages do not.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PLJ_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PLJ_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME pellora-rorare)
set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION education)
set(CPACK_DEBIAN_CLIENT_DESCRIPTION
  "competition program for school sports events (client)
PelloraRorare sets up and evaluates youth athletics events such as school
sports days: athletes, teams, schools and groups, disciplines, heats and the
time table, printed lists and cards with barcodes, results typed, scanned or
read from timing files, evaluations and certificates.
.
This package holds the desktop program (German user interface), the handler
of pljwc: links and the competition types, templates and help texts. The
events live on a server (package pellora-rorare-server).")
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_CLIENT_PACKAGE_SUGGESTS "pellora-rorare-server")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME pellora-rorare-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION education)
set(CPACK_DEBIAN_SERVER_DESCRIPTION
  "competition program for school sports events (server)
PelloraRorare sets up and evaluates youth athletics events such as school
sports days. The server keeps the events in SQLite or PostgreSQL, answers
the clients of the school network, serves the browser pages and the live
result pages.
.
This package runs the server as the system service pellora-rorare-server.")
# adduser: the service's system user, created by postinst.
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
  "${PLJ_PACKAGING_DIR}/server/postinst;${PLJ_PACKAGING_DIR}/server/prerm;${PLJ_PACKAGING_DIR}/server/postrm;${PLJ_PACKAGING_DIR}/server/conffiles")

include(CPack)
