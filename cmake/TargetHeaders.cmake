# plj_target_headers(<target> [PRIVATE])
#
# Gives a library an include folder of its own, build/include/<target>, that holds only the
# headers listed among its sources, as symbolic links under their path below src/
# ("client/shell/TPLJForm.h"). A source then sees the headers of its own target and, through
# PUBLIC links, of the targets it links, and nothing else: an include of a higher layer, or
# of a target not linked, does not compile. PRIVATE keeps the folder to the target itself.
function(plj_target_headers target)
  set(scope PUBLIC)
  if(ARGV1 STREQUAL "PRIVATE")
    set(scope PRIVATE)
  endif()
  set(stage "${CMAKE_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${stage}")
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$")
      get_filename_component(absolute "${source}" ABSOLUTE BASE_DIR "${source_dir}")
      file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}/src" "${absolute}")
      if(relative MATCHES "^\\.\\.")
        message(FATAL_ERROR "${target}: header ${absolute} lies outside src/")
      endif()
      get_filename_component(folder "${stage}/${relative}" DIRECTORY)
      file(MAKE_DIRECTORY "${folder}")
      file(CREATE_LINK "${absolute}" "${stage}/${relative}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} "${stage}")
endfunction()
