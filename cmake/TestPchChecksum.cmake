# Writes OUT: a checksum of what decides the content of the test programs'
# precompiled header, which the compiler cache hashes in place of the header.
# Rewritten only when it changes.
#   cmake -DOUT=file -DHEADERS=words -DINCLUDE_DIRS=dir|dir -DCOMPILER=text -DGTEST=version
#         -P TestPchChecksum.cmake
set(text "${COMPILER}\n${GTEST}\n${HEADERS}\n")
string(REPLACE "|" ";" dirs "${INCLUDE_DIRS}")
foreach(dir IN LISTS dirs)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${dir}/gtest/*" "${dir}/gmock/*")
  list(SORT files)
  foreach(f IN LISTS files)
    file(SHA256 "${f}" sum)
    string(APPEND text "${f} ${sum}\n")
  endforeach()
endforeach()
string(SHA256 checksum "${text}")
file(CONFIGURE OUTPUT "${OUT}" CONTENT "${checksum}\n")
