# Writes the depfile of the packed front end: every file of the build output and every folder
# of it, so that Ninja repacks when a file changes and when one is added or removed (a folder's
# time changes with its entries). Run after the packing, at build time, instead of a
# CONFIGURE_DEPENDS glob that CMake re-ran on every build.
#   cmake -DDIST=<folder> -DTARGET=<first output> -DDEPFILE=<path> -P front_end_depfile.cmake
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${DIST}/*")
set(inputs "${DIST}")
list(APPEND inputs ${entries})
set(text "${TARGET}:")
foreach(path ${inputs})
  string(REPLACE " " "\\ " path "${path}")
  string(APPEND text " \\\n  ${path}")
endforeach()
file(WRITE "${DEPFILE}" "${text}\n")
