# Run by CPack on the staged files before it builds the Debian package: the game's command
# moves from bin/ to games/, where Debian's policy puts games. Its relative target, into
# lib/zentrova/, holds from either folder.
file(GLOB_RECURSE staged_links LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/zentrova")
foreach(link ${staged_links})
    get_filename_component(bin ${link} DIRECTORY)
    get_filename_component(prefix ${bin} DIRECTORY)
    file(MAKE_DIRECTORY ${prefix}/games)
    file(RENAME ${link} ${prefix}/games/zentrova)
    file(GLOB left ${bin}/*)
    if(NOT left)
        file(REMOVE_RECURSE ${bin})
    endif()
endforeach()
if(NOT staged_links)
    message(FATAL_ERROR "no bin/zentrova staged under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
