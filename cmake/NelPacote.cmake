# cmake --install and the Debian package (cpack -G DEB): nel-edi on the PATH,
# its desktop entry and icon, the README. The libraries it links come in as
# the package's dependencies (dpkg-shlibdeps); the ones it opens at run time
# are listed by hand.
include(GNUInstallDirs)
# Installing (and packaging) takes what is built; it does not build every test first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
install(TARGETS nel-edi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES app/instalacao/nel-edi.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES app/instalacao/nel-edi.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nel-edi)
# The unattended service: a systemd template unit (installed, not enabled), its
# settings file (a conffile: an administrator's changes survive an upgrade) and its guide.
install(FILES app/instalacao/nel-edi@.service DESTINATION lib/systemd/system)
install(FILES app/instalacao/nel-edi.default DESTINATION /etc/default RENAME nel-edi)
install(FILES docs/servico.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nel-edi)

set(CPACK_PACKAGE_NAME nel-edi)
set(CPACK_PACKAGE_VENDOR "Zandor")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Zandor EDI: pedidos e notas para o Pier8 e arquivos do armazém")
set(CPACK_PACKAGE_CONTACT "Zandor EDI <edi@zandor.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Opened at run time, so dpkg-shlibdeps cannot see them: the embedded Firebird
# engine, Qt's platform plugins and its Portuguese texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/../app/instalacao/conffiles)
include(CPack)
