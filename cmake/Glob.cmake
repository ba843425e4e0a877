# Source lists are globbed so that each folder can grow without editing the build.
function(sm_glob_sources out dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  set(${out} ${_src} PARENT_SCOPE)
endfunction()
