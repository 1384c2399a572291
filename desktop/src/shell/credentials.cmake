# The credential store over the desktop's Secret Service (libsecret).
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
add_library(qv_credentials STATIC ${CMAKE_CURRENT_LIST_DIR}/credential_store.cc)
target_link_libraries(qv_credentials PUBLIC qv_server PRIVATE PkgConfig::LIBSECRET)

# A private session bus with a keyring on it, for the tests that need the Secret Service.
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
add_library(qv_private_session STATIC ${CMAKE_CURRENT_LIST_DIR}/testing/private_session.cc)
target_include_directories(qv_private_session PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(qv_private_session PRIVATE PkgConfig::GIO)

qv_add_tests(qv_credentials_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/credential_store_test.cc
  LIBS qv_credentials qv_private_session PkgConfig::LIBSECRET)
