# Tests of the installed game (included from tests/CMakeLists.txt).
# The desktop entry and the metainfo pass Debian's validators (desktop-file-utils, appstream).
add_test(NAME install/desktop-entry
         COMMAND desktop-file-validate ${CMAKE_SOURCE_DIR}/dist/${VELLARIA_APP_ID}.desktop)
add_test(NAME install/metainfo
         COMMAND appstreamcli validate --no-net --pedantic ${CMAKE_SOURCE_DIR}/dist/${VELLARIA_APP_ID}.metainfo.xml)
# `cmake --install` into a temporary prefix, then the installed program run from another folder.
add_test(NAME install/prefix
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${VELLARIA_APP_ID})
set_tests_properties(install/desktop-entry install/metainfo install/prefix PROPERTIES LABELS install)
