# newtonroot_version_resource(<target> <description>): gives the program a version resource with
# the project's version, name and the description, as every Windows program of the project has.
function(newtonroot_version_resource target description)
  set(NEWTONROOT_RC_NAME ${target})
  set(NEWTONROOT_RC_FILE ${target}.exe)
  set(NEWTONROOT_RC_DESCRIPTION ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/windows/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
