# The credential store over the desktop's Secret Service (libsecret).
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
add_library(qv_credentials STATIC ${CMAKE_CURRENT_LIST_DIR}/credential_store.cc)
target_link_libraries(qv_credentials PUBLIC qv_server PRIVATE PkgConfig::LIBSECRET)

qv_add_tests(qv_credentials_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/credential_store_test.cc
  LIBS qv_credentials PkgConfig::LIBSECRET)
