# The game's pictures: every entry of the asset index (assets.json beside this file) is rasterised from its
# SVG source with rsvg-convert into <built content>/art/<name>.png at its size of use. Each source first goes
# through the figure kit's composer (tools/figurekit), which builds the <fig/> and <horse/> of a picture from
# the parts in kit/figures.svg; a picture without figures comes out unchanged. One build step per
# picture, so only pictures whose SVG changed are drawn again. The index is read when CMake configures and
# a change to it configures again.
#
# The index is read with CMake's own JSON reader, which knows no comments: assets.json stays plain JSON.

find_program(TURF_RSVG_CONVERT rsvg-convert)
if(NOT TURF_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: the pictures are drawn with it (Debian package librsvg2-bin, "
                      "installed by scripts/setup)")
endif()

set(TURF_ART_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "Folder of the SVG sources and the asset index")
set(TURF_ART_INDEX ${TURF_ART_SOURCE_DIR}/assets.json CACHE INTERNAL "The asset index")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TURF_ART_INDEX})

file(READ ${TURF_ART_INDEX} art_index)

# Reads one member of the index or stops with the file and the JSON path of what is wrong.
macro(turf_art_get out path_text)
  string(JSON ${out} ERROR_VARIABLE art_error GET "${art_index}" ${ARGN})
  if(art_error)
    message(FATAL_ERROR "${TURF_ART_INDEX}: ${path_text}: ${art_error}")
  endif()
endmacro()

string(JSON art_count ERROR_VARIABLE art_error LENGTH "${art_index}" pictures)
if(art_error)
  message(FATAL_ERROR "${TURF_ART_INDEX}: /pictures: ${art_error}")
endif()

set(TURF_FIGURE_KIT ${TURF_ART_SOURCE_DIR}/kit/figures.svg CACHE INTERNAL "The parts people and horses are built from")
set(art_composed_dir ${CMAKE_BINARY_DIR}/art_composed)

set(art_outputs)
set(art_names)
if(art_count GREATER 0)
  math(EXPR art_last "${art_count} - 1")
  foreach(i RANGE ${art_last})
    turf_art_get(art_name "/pictures/${i}/name" pictures ${i} name)
    turf_art_get(art_svg "/pictures/${i}/svg" pictures ${i} svg)
    turf_art_get(art_w "/pictures/${i}/size/0" pictures ${i} size 0)
    turf_art_get(art_h "/pictures/${i}/size/1" pictures ${i} size 1)

    # Names become file paths in the built content: lower-case words and folders only, nothing that could
    # climb out of the art folder.
    if(NOT art_name MATCHES "^[a-z0-9_]+(/[a-z0-9_]+)*$")
      message(FATAL_ERROR "${TURF_ART_INDEX}: /pictures/${i}/name: \"${art_name}\" is not a picture name "
                          "(lower-case letters, digits and _ in folders separated by /)")
    endif()
    if(NOT art_svg MATCHES "^[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*\\.svg$")
      message(FATAL_ERROR "${TURF_ART_INDEX}: /pictures/${i}/svg: \"${art_svg}\" is not an SVG path inside content/art")
    endif()
    if(NOT EXISTS ${TURF_ART_SOURCE_DIR}/${art_svg})
      message(FATAL_ERROR "${TURF_ART_INDEX}: /pictures/${i}/svg: no file content/art/${art_svg}")
    endif()
    if(NOT art_w MATCHES "^[1-9][0-9]*$" OR NOT art_h MATCHES "^[1-9][0-9]*$" OR art_w GREATER 8192 OR art_h GREATER 8192)
      message(FATAL_ERROR "${TURF_ART_INDEX}: /pictures/${i}/size: [${art_w}, ${art_h}] is not a size in pixels (1 to 8192)")
    endif()
    if(art_name IN_LIST art_names)
      message(FATAL_ERROR "${TURF_ART_INDEX}: /pictures/${i}/name: \"${art_name}\" appears twice")
    endif()
    list(APPEND art_names ${art_name})

    set(art_out ${TURF_BUILT_CONTENT}/art/${art_name}.png)
    set(art_composed ${art_composed_dir}/${art_name}.svg)
    get_filename_component(art_out_dir ${art_out} DIRECTORY)
    get_filename_component(art_composed_sub ${art_composed} DIRECTORY)
    add_custom_command(
      OUTPUT ${art_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${art_out_dir} ${art_composed_sub}
      COMMAND turf_figurekit --kit ${TURF_FIGURE_KIT} --in ${TURF_ART_SOURCE_DIR}/${art_svg} --out ${art_composed}
      COMMAND ${TURF_RSVG_CONVERT} -w ${art_w} -h ${art_h} -o ${art_out} ${art_composed}
      DEPENDS ${TURF_ART_SOURCE_DIR}/${art_svg} ${TURF_FIGURE_KIT} turf_figurekit
      COMMENT "Drawing ${art_name} (${art_w}x${art_h})"
      VERBATIM)
    list(APPEND art_outputs ${art_out})
  endforeach()
endif()

add_custom_target(turf_art DEPENDS ${art_outputs})
# turf_content copies the authored folder over the built one; the copy never touches the PNGs (no PNG is
# authored), so drawing first and copying after leaves every picture in place.
add_dependencies(turf_content turf_art)
