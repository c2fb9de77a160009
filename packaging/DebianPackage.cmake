# The Debian package made by `cpack -G DEB` in the build folder: both programs and their desktop files,
# installed under /usr. Its dependencies are the packages of the shared libraries that the programs
# link, as dpkg-shlibdeps finds them, so the package fits the Debian release it was built on.

set(KELMO_PACKAGE_MAINTAINER "GUI-Kelmo developers <developers@gui-kelmo.example.org>" CACHE STRING
    "Maintainer field of the Debian package: name <e-mail>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gui-kelmo)
set(CPACK_PACKAGE_VENDOR "The GUI-Kelmo developers")
set(CPACK_PACKAGE_CONTACT "${KELMO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "range and energy loss of charged particles in matter")
# Lines of at most 79 characters, as Debian's tools show them; CPack indents them and marks the blank one.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "GUI-Kelmo computes and draws the range and the energy loss (dE/dx) of a\n"
       "charged particle, from a proton to a uranium ion, in a material made of one\n"
       "or more elements. The desktop program gui-kelmo takes the particle and the\n"
       "target and draws range and dE/dx against the energy, on linear or\n"
       "logarithmic axes.\n"
       "\n"
       "The calculator that it starts, kelmo, is included and can be used from the\n"
       "command line as well: it joins fitted low-energy stopping powers to the\n"
       "Bethe-Bloch formula with shell, Barkas, Bloch and density-effect\n"
       "corrections, adds nuclear stopping and integrates the range.")
if(KELMO_BUILD_PYTHON)
  math(EXPR kelmo_next_minor "${Python_VERSION_MINOR} + 1")
  string(APPEND CPACK_PACKAGE_DESCRIPTION
         "\n"
         "\n"
         "The same physics is a Python module, kelmo, for python3: stopping powers\n"
         "and ranges of NumPy arrays of energies.")
  # The module is built for this python3 (its file name carries the version) and answers arrays with NumPy.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
      "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}), python3 (<< ${Python_VERSION_MAJOR}.${kelmo_next_minor}), python3-numpy")
endif()

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELMO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(KELMO_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KELMO_HOMEPAGE_URL}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Debian file name: gui-kelmo_<version>_<architecture>.deb.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Programs are shipped without their debugging information, as Debian's own packages are.
set(CPACK_STRIP_FILES ON)

include(CPack)
