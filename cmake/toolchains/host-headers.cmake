# SPDX-License-Identifier: MIT
# Header-only libraries of the build machine serve any target alike. A cross
# build finds each through a folder of its own (on CMAKE_FIND_ROOT_PATH),
# never /usr/include as a whole, whose C library is the build machine's.
set(_vornak_host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(_vornak_dir IN ITEMS fast_float)
  if(EXISTS /usr/include/${_vornak_dir} AND NOT EXISTS ${_vornak_host_headers}/include/${_vornak_dir})
    file(MAKE_DIRECTORY ${_vornak_host_headers}/include)
    file(CREATE_LINK /usr/include/${_vornak_dir} ${_vornak_host_headers}/include/${_vornak_dir}
         SYMBOLIC)
  endif()
endforeach()
list(APPEND CMAKE_FIND_ROOT_PATH ${_vornak_host_headers})
