# Read by cpack before it builds a package. The man page names the examples
# under the prefix this build tree was configured with, and a Debian package
# installs into /usr.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "a .deb installs into /usr: configure its build tree with "
                      "-DCMAKE_INSTALL_PREFIX=/usr (now ${CPACK_PACKAGING_INSTALL_PREFIX})")
endif()
