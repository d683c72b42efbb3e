# What `cmake --install` puts where, and the Debian package made from it (scripts/package.sh).
# The program finds an installed layout by its templates under ../share/tesvor beside bin/, so
# these folders are fixed rather than taken from GNUInstallDirs.
set(TESVOR_SHARE share/tesvor)

install(TARGETS tesvor tesvor-admin RUNTIME DESTINATION bin)
# Every template of report/, so one added there is installed too.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/report/ DESTINATION ${TESVOR_SHARE}/report FILES_MATCHING PATTERN "*.apt")
# The user's guide beside the templates, where the help menu looks for it.
install(FILES ${TESVOR_GUIDE} DESTINATION ${TESVOR_SHARE}/docs)
if(TESVOR_GUIDE_IMAGES)
    install(FILES ${TESVOR_GUIDE_IMAGES} DESTINATION ${TESVOR_SHARE}/docs/images)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/dist/tesvor.desktop DESTINATION share/applications)
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/tesvor-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME tesvor.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/tesvor.svg DESTINATION share/icons/hicolor/scalable/apps)

# The man page carries the build's version and is installed compressed, as Debian keeps them.
find_program(GZIP gzip REQUIRED)
configure_file(${CMAKE_SOURCE_DIR}/dist/tesvor-admin.1 ${CMAKE_BINARY_DIR}/man/tesvor-admin.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/tesvor-admin.1.gz
    COMMAND ${GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/man/tesvor-admin.1 > ${CMAKE_BINARY_DIR}/man/tesvor-admin.1.gz
    DEPENDS ${CMAKE_BINARY_DIR}/man/tesvor-admin.1 COMMENT "Compressing the man page")
add_custom_target(tesvor_man_page ALL DEPENDS ${CMAKE_BINARY_DIR}/man/tesvor-admin.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/man/tesvor-admin.1.gz DESTINATION share/man/man1)

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION share/doc/tesvor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tesvor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tesvor developers <dev@tesvor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cashier program for cash and bank books")
set(CPACK_PACKAGE_DESCRIPTION "Tesvor keeps the cash box and bank accounts of an organization in one
encrypted file: receipt and payment bills, journals with running balances, the
monthly fund report, month-end closing, printed reports and bank forms, and
spreadsheet exports. Its windows are in Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries come from what the programs actually link (dpkg-shlibdeps); a font with Chinese
# characters is used, never linked, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
