# The game's fonts come from Debian's font packages (installed by scripts/setup). They are found when
# CMake configures and copied into <built content>/fonts/ under the names the game uses:
#   <face>.otf, <face>-bold.otf, <face>-italic.otf   for the faces display, typewriter, serif, sans.
# A face whose package is missing falls back to DejaVu, with a warning, so the game still shows text.

set(turf_font_files)
foreach(dir /usr/share/fonts /usr/local/share/fonts)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${dir}/*.otf ${dir}/*.ttf)
  list(APPEND turf_font_files ${files})
endforeach()

# turf_font(<face file name> <candidate file names...>): the first candidate found wins.
set(turf_font_copies)
function(turf_font out_name)
  foreach(candidate ${ARGN})
    set(found)
    foreach(file ${turf_font_files})
      get_filename_component(file_name "${file}" NAME)
      if(file_name STREQUAL candidate)
        set(found "${file}")
        break()
      endif()
    endforeach()
    if(found)
      set(path "${found}")
      set(turf_font_copies ${turf_font_copies} "${path}|${out_name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(WARNING "Fonts: none of ${ARGN} found for ${out_name}; install the font packages with scripts/setup")
endfunction()

turf_font(display.otf BebasNeue-Regular.otf DejaVuSansCondensed-Bold.ttf)
turf_font(display-bold.otf BebasNeue-Bold.otf DejaVuSansCondensed-Bold.ttf)
turf_font(typewriter.otf "Courier Prime.otf" DejaVuSansMono.ttf)
turf_font(typewriter-bold.otf "Courier Prime Bold.otf" DejaVuSansMono-Bold.ttf)
turf_font(typewriter-italic.otf "Courier Prime Italic.otf" DejaVuSansMono-Oblique.ttf)
turf_font(serif.otf LinLibertine_R.otf C059-Roman.otf DejaVuSerif.ttf)
turf_font(serif-bold.otf LinLibertine_RB.otf C059-Bold.otf DejaVuSerif-Bold.ttf)
turf_font(serif-italic.otf LinLibertine_RI.otf C059-Italic.otf DejaVuSerif-Italic.ttf)
turf_font(sans.otf GilliusADF-Regular.otf DejaVuSans.ttf)
turf_font(sans-bold.otf GilliusADF-Bold.otf DejaVuSans-Bold.ttf)
turf_font(sans-italic.otf GilliusADF-Italic.otf DejaVuSans-Oblique.ttf)
# The last resort for characters a face lacks.
turf_font(fallback.ttf DejaVuSans.ttf)

set(font_outputs)
set(font_commands)
foreach(entry ${turf_font_copies})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 src)
  list(GET parts 1 name)
  set(dst ${TURF_BUILT_CONTENT}/fonts/${name})
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TURF_BUILT_CONTENT}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
    DEPENDS ${src}
    COMMENT "Font ${name}" VERBATIM)
  list(APPEND font_outputs ${dst})
endforeach()

add_custom_target(turf_fonts DEPENDS ${font_outputs})
add_dependencies(turf_content turf_fonts)
