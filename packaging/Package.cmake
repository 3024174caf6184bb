# SPDX-License-Identifier: MIT
# The Debian package: the three programs, their manual pages, and the menu entries and icons
# of the two with windows.
set(VELIX_PACKAGE_MAINTAINER "velix-panel developers <packages@velix-panel.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME velix-panel)
set(CPACK_PACKAGE_VENDOR "velix-panel developers")
set(CPACK_PACKAGE_CONTACT "${VELIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "control panel, emulator and command-line tool for the VELIX graphic LCD module")
# Lines as dpkg shows them: CPack indents each one for the control file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "velix-panel puts every command of the VELIX 320 x 240 graphic LCD module"
    "behind a button, with its numbers in fields beside it, and shows the exact"
    "bytes on the serial line: a traffic monitor, packet previews, demonstrations"
    "and the download of BMP pictures into the module."
    ""
    "velix-emulator is a virtual VELIX module on a pseudo-terminal that draws what"
    "it receives, so the panel can be used and tested without the hardware."
    ""
    "velix sends command scripts to the module from the command line, or draws"
    "them with the module model into a PNG, for scripts, test rigs and"
    "production lines.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the Qt libraries the programs link. It cannot see what Qt loads at
# run time: the xcb platform plugin, without which no window opens, and the Korean face the
# captions and the emulator's text are drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-nanum")
# Qt's own buttons and dialogs in Korean; without it they stay in English and nothing else
# changes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
