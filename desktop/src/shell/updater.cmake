# The updater: the update manifest, minisign verification, the installer download and the
# replacement of the program's own file; and the unattended update self-test over it. None of
# it includes GTK, so its tests run headless.
if(NOT TARGET PkgConfig::SODIUM)
  pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
endif()
if(NOT TARGET PkgConfig::CURL)
  pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
endif()

add_library(qv_updater STATIC
  ${CMAKE_CURRENT_LIST_DIR}/updater.cc
  ${CMAKE_CURRENT_LIST_DIR}/updater_http.cc
  ${CMAKE_CURRENT_LIST_DIR}/updater_install.cc
  ${CMAKE_CURRENT_LIST_DIR}/updater_manifest.cc
  ${CMAKE_CURRENT_LIST_DIR}/updater_minisign.cc
  ${CMAKE_CURRENT_LIST_DIR}/updater_version.cc
  ${PROJECT_SOURCE_DIR}/src/lib/update_self_test.cc)
target_link_libraries(qv_updater PUBLIC qv_foundation nlohmann_json::nlohmann_json
                                 PRIVATE PkgConfig::CURL PkgConfig::SODIUM)

# The shell carries the updater, so the program that links the shell has it.
target_link_libraries(qv_shell PUBLIC qv_updater)

if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
qv_add_tests(qv_updater_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/updater_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/updater_install_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/updater_manifest_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/updater_minisign_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/updater_version_test.cc
          ${PROJECT_SOURCE_DIR}/src/lib/update_self_test_test.cc
  LIBS qv_updater qv_embedded PkgConfig::SODIUM PkgConfig::HTTPLIB Threads::Threads)
