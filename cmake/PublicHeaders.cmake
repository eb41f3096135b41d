# Each target exports only its own headers, under the folder name its users
# write ("core/DeviceImage.h", "platform/Files.h"): links to them are made in
# <build>/include/<target>/<folder>/, and that directory alone is the target's
# include path. A target that does not link a library cannot include its
# headers, and no target sees the repository root.
include_guard(GLOBAL)

# daverar_public_headers(<target> <folder> <header>...)
function(daverar_public_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})  # a header that is gone must not stay includable
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    cmake_path(GET header FILENAME name)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC COPY_ON_ERROR)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# daverar_folder_headers(<target> <folder>): every header of the current
# source folder, found again when one is added.
function(daverar_folder_headers target folder)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  daverar_public_headers(${target} ${folder} ${headers})
endfunction()
