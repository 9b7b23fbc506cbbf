# Run by cpack on the staged files before they are packed: Debian wants the man pages and the
# changelog gzipped, without a time stamp (so that the same sources give the same package). The
# package is native (its version has no Debian revision): its changelog is changelog.gz. What
# lintian is told to accept goes where it looks for it.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(changelog ${root}/${CPACK_RODIDA_DOCDIR}/changelog)
set(lintian ${root}/${CPACK_RODIDA_DATADIR}/lintian)

file(MAKE_DIRECTORY ${lintian}/overrides)
file(COPY_FILE ${CPACK_RODIDA_CHANGELOG} ${changelog})
file(COPY_FILE ${CPACK_RODIDA_LINTIAN_OVERRIDES} ${lintian}/overrides/${CPACK_PACKAGE_NAME})
# The modes Debian wants, whatever the umask of the checkout.
file(CHMOD ${lintian} ${lintian}/overrides
     DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
file(CHMOD ${changelog} ${lintian}/overrides/${CPACK_PACKAGE_NAME}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(GLOB pages ${root}/${CPACK_RODIDA_MANDIR}/man*/*.[1-9])
foreach(file ${pages} ${changelog})
  execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
