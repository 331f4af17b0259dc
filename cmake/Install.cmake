# SPDX-License-Identifier: MIT
# Install rules, the packages, and the tests that keep the desktop
# integration files valid. Included last by the top-level CMakeLists.txt, once
# every target exists.
include(GNUInstallDirs)

# Directories made by an install, and so in the package (CPack takes this
# over), are 0755 under a group-writable umask too. The umask still takes
# bits away: scripts/package.sh builds under umask 022, since a package that
# brings /usr/share 0700 along breaks the system it is installed on.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# One id names the desktop file, the icon and the AppStream component, so
# software centres and menus can tie them together.
set(VORNAK_APP_ID "io.github.vornak.vornak")
set(vornak_packaging_dir "${PROJECT_SOURCE_DIR}/packaging")

if(TARGET vornak)
  # Every library of ours is static: the $ORIGIN search path that
  # qt_standard_project_setup() adds would only point /usr/bin at /usr/lib.
  set_target_properties(vornak PROPERTIES INSTALL_RPATH "")

  set_target_properties(vornak PROPERTIES
    MACOSX_BUNDLE_GUI_IDENTIFIER "${VORNAK_APP_ID}"
    MACOSX_BUNDLE_BUNDLE_NAME Vornak
    MACOSX_BUNDLE_BUNDLE_VERSION "${PROJECT_VERSION}"
    MACOSX_BUNDLE_SHORT_VERSION_STRING "${PROJECT_VERSION}")
  install(TARGETS vornak RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" BUNDLE DESTINATION .)
  # Windows and macOS have no Qt of the system: Qt's deployment step copies
  # its libraries and plugins beside the program, or into the app bundle.
  # Linux packages depend on the distribution's Qt instead.
  if(WIN32 OR APPLE)
    if(Qt6_VERSION VERSION_LESS 6.5)
      qt_generate_deploy_app_script(TARGET vornak FILENAME_VARIABLE vornak_deploy_script)
    else()
      qt_generate_deploy_app_script(TARGET vornak OUTPUT_SCRIPT vornak_deploy_script)
    endif()
    install(SCRIPT "${vornak_deploy_script}")
  endif()
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    # A stripped install (cpack, cmake --install --strip) also drops the
    # compiler's version notes, as Debian's own packages do.
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(
          COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vornak\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
    # Bind every symbol at start-up, so the relocation table can be made
    # read-only: the hardening Debian asks of the programs it ships. ELF
    # linkers only; macOS and Windows have their own ways.
    target_link_options(vornak PRIVATE LINKER:-z,relro LINKER:-z,now)
  endif()
  install(FILES "${vornak_packaging_dir}/${VORNAK_APP_ID}.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${vornak_packaging_dir}/${VORNAK_APP_ID}.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(FILES "${vornak_packaging_dir}/icons/vornak.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
          RENAME "${VORNAK_APP_ID}.svg")
  # Menus that cannot draw SVG fall back to the PNG.
  install(FILES "${vornak_packaging_dir}/icons/vornak-256.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps"
          RENAME "${VORNAK_APP_ID}.png")

  # The manual page and the changelog are shipped gzipped, without a name
  # or a time stamp in the header, so the package is the same on every build.
  # Both are for Unix-like systems, where gzip always is.
  find_program(VORNAK_GZIP gzip)
  if(VORNAK_GZIP)
    set(vornak_docs_dir "${PROJECT_BINARY_DIR}/packaging")
    set(vornak_gzipped)
    foreach(doc vornak.6 changelog)
      add_custom_command(
        OUTPUT "${vornak_docs_dir}/${doc}.gz"
        COMMAND "${CMAKE_COMMAND}" -E copy "${vornak_packaging_dir}/${doc}" "${vornak_docs_dir}/${doc}"
        COMMAND "${VORNAK_GZIP}" -9nf "${vornak_docs_dir}/${doc}"
        DEPENDS "${vornak_packaging_dir}/${doc}"
        VERBATIM)
      list(APPEND vornak_gzipped "${vornak_docs_dir}/${doc}.gz")
    endforeach()
    add_custom_target(vornak_docs ALL DEPENDS ${vornak_gzipped})
    install(FILES "${vornak_docs_dir}/vornak.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
    install(FILES "${vornak_docs_dir}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/vornak")
  endif()
  # The package is called vornak; CMAKE_INSTALL_DOCDIR would follow the
  # project's capitalised name.
  install(FILES "${vornak_packaging_dir}/copyright" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/vornak")

  add_test(NAME desktop_install_layout
           COMMAND bash "${PROJECT_SOURCE_DIR}/tests/packaging/install_layout.sh"
                   "${PROJECT_BINARY_DIR}" "${VORNAK_APP_ID}")
  set_tests_properties(desktop_install_layout PROPERTIES TIMEOUT 120 LABELS packaging)
endif()

# The validators come from the appstream and desktop-file-utils packages;
# without them the test reports itself skipped, which fails in CI.
add_test(NAME desktop_files_valid
         COMMAND bash "${PROJECT_SOURCE_DIR}/tests/packaging/validate_desktop_files.sh"
                 "${vornak_packaging_dir}" "${VORNAK_APP_ID}" "${PROJECT_VERSION}")
set_tests_properties(desktop_files_valid PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77 LABELS packaging)

# lintian on the package this tree makes; skipped where lintian is missing.
# A sanitized build is never shipped.
if(TARGET vornak AND NOT VORNAK_SANITIZE)
  add_test(NAME deb_lintian
           COMMAND bash "${PROJECT_SOURCE_DIR}/tests/packaging/lintian.sh"
                   "${PROJECT_BINARY_DIR}" "${PROJECT_SOURCE_DIR}" "${PROJECT_VERSION}")
  set_tests_properties(deb_lintian PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 LABELS packaging)
endif()

# Packages: cpack in a Release build; the Debian one by scripts/package.sh.
set(VORNAK_PACKAGE_MAINTAINER "Vornak developers <maintainers@vornak.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

# A package each platform's users know: a .deb on Linux (scripts/package.sh),
# a disk image with the app bundle on macOS, a zip of the program and its Qt
# on Windows.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(APPLE)
  set(CPACK_GENERATOR DragNDrop)
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_PACKAGE_NAME vornak)
set(CPACK_PACKAGE_VENDOR "Vornak developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${VORNAK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulate the flight of a thrown ball")
set(CPACK_PACKAGE_DESCRIPTION
    "Vornak shows how far a ball goes when an athlete throws it. Type the arm\n"
    "speed, the body speed, the release angle and the release height, press GO\n"
    "and watch the ball fly across a 40 m x 40 m plot, leaving black dots. A\n"
    "report gives the distance, the speed at impact, the time of flight and\n"
    "the summit of the throw.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME vornak)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORNAK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vornak.github.io/")
# dpkg-shlibdeps (dpkg-dev) works out the Qt and C++ runtime packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are laid out for Arial's metrics; Liberation Sans has the same
# metrics, and without it labels and fields can be clipped. CPack adds the
# shared-library dependencies after this one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
