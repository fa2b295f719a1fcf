# The game's sounds: every score in scores/ is rendered by turf_synth (tools/synth) into one file per
# stem in <built content>/audio (Ogg Vorbis for music, WAV for interface sounds), next to the bank that names them. One build step per score, so the
# scores render in parallel and only a changed score (or patch file, or synthesiser) renders again.
# The stems a score makes are read from its "stem" lines when CMake configures; editing a score
# configures again.

set(TURF_AUDIO_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "Folder of the sound bank, scores and patches")
set(audio_out ${TURF_BUILT_CONTENT}/audio)
set(audio_patches ${TURF_AUDIO_SOURCE_DIR}/patches.txt)
file(GLOB audio_scores CONFIGURE_DEPENDS ${TURF_AUDIO_SOURCE_DIR}/scores/*.score)

set(audio_outputs)
set(audio_stems)
foreach(score ${audio_scores})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${score})
  get_filename_component(score_name ${score} NAME)
  file(STRINGS ${score} stem_lines REGEX "^stem[ \t]+")
  # A looped piece (music) is encoded as Ogg Vorbis, a one-shot (an interface sound) stays a WAV file.
  file(STRINGS ${score} one_shot REGEX "^loop[ \t]+no")
  if(one_shot)
    set(stem_format wav)
  else()
    set(stem_format ogg)
  endif()
  set(score_outputs)
  foreach(line ${stem_lines})
    string(REGEX REPLACE "^stem[ \t]+([^ \t]+).*$" "\\1" stem "${line}")
    if(NOT stem MATCHES "^[a-z0-9_]+$")
      message(FATAL_ERROR "${score}: stem \"${stem}\" is not a stem name (lower-case letters, digits and _)")
    endif()
    if(stem IN_LIST audio_stems)
      message(FATAL_ERROR "${score}: stem \"${stem}\" is also made by another score")
    endif()
    list(APPEND audio_stems ${stem})
    list(APPEND score_outputs ${audio_out}/${stem}.${stem_format})
  endforeach()
  if(NOT score_outputs)
    message(FATAL_ERROR "${score}: the score names no stem to render")
  endif()
  add_custom_command(OUTPUT ${score_outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${audio_out}
    COMMAND turf_synth --patches ${audio_patches} --out ${audio_out} ${score}
    DEPENDS turf_synth ${score} ${audio_patches}
    COMMENT "Rendering the sounds of ${score_name}"
    VERBATIM)
  list(APPEND audio_outputs ${score_outputs})
endforeach()

add_custom_target(turf_audio DEPENDS ${audio_outputs})
add_dependencies(turf_content turf_audio)
