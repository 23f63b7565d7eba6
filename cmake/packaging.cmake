# The Debian package, made by `cpack -G DEB` in the build folder from the install rules; its
# Depends come from dpkg-shlibdeps on the installed programs.
set(CPACK_PACKAGE_NAME tomoveil)
set(CPACK_PACKAGE_VENDOR "The Tomoveil Project")
set(CPACK_PACKAGE_CONTACT "The Tomoveil Project <tomoveil@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching simulator of optical coherence tomography")
set(CPACK_PACKAGE_DESCRIPTION
    "Tomoveil simulates optical coherence tomography (OCT) for teaching: a layered
scattering material, a broadband light pulse, and a time-domain or
spectral-domain measurement of the material with that pulse, shown in three
live graphs beside a panel of sliders. The command-line tool tomoveil-sim runs
the same simulation without a window and writes it as JSON.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tomoveil.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# gtk-launch, which starts the desktop entry from a shell.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libgtk-3-bin)
# The control files with the modes dpkg-deb itself gives them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
