# The Debian package: `cpack -G DEB` (or the `package` target) in the build directory makes
# sumivex_<version>_<arch>.deb there from the install rules (program, desktop entry, metainfo,
# icon, manual page, copyright and changelog). dpkg-shlibdeps finds the packages of the
# libraries the program links; those it only opens at run time are named here.

# The installed program links the system's libraries only, so it carries no library search
# path of its own (the default one points next to the program, where a package puts nothing).
set_target_properties(sumivex PROPERTIES INSTALL_RPATH "")

# The same maintainer signs the release history in data/changelog.
set(SUMIVEX_PACKAGE_MAINTAINER "Sumivex maintainers <maintainers@sumivex.invalid>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sumivex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Sumivex maintainers")
set(CPACK_PACKAGE_CONTACT "${SUMIVEX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "printed practice sheets of column arithmetic for pupils")
set(CPACK_PACKAGE_DESCRIPTION [=[
Sumivex makes practice sheets of column addition and subtraction for
primary-school pupils. For every digit place the teacher sets the digit range
of each operand and whether a carry or borrow must, must not or may happen
there; Sumivex draws distinct random problems that meet those conditions,
previews the sheet with its answers and prints the problem sheet, or the
problem sheet followed by its answer sheet.

The interface is in Japanese.]=])
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SUMIVEX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time, so invisible to dpkg-shlibdeps: the sheet's Mincho and Gothic faces, the
# SVG plugins that draw the window icon, Qt's Japanese texts of its dialogs and buttons, and
# libcups, which the printer opens at the first print.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-mincho, fonts-ipafont-gothic, libcups2, libqt6svg6, qt6-translations-l10n")

include(CPack)
