add_library(qv_credentials STATIC ${CMAKE_CURRENT_LIST_DIR}/credential_store.cc)
target_link_libraries(qv_credentials PUBLIC qv_server)
