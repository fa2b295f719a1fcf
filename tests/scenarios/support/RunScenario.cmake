# Runs one scenario script on the real binary, headless, in a fresh data folder:
#   cmake -DBINARY=... -DSCRIPT=... -DWORK=... -P RunScenario.cmake
# Screenshots land in WORK; the data folder is WORK/data, emptied first.
# A script may start from a saved game: "<script>.save" is copied in as the save file first, and
# "<script>.backup" as its backup. "<script>.blocked" names files of the data folder (one a line) that
# are made folders, so that the game cannot write them even when run by root (a folder it cannot write).
# A script may name window sizes in "<script>.window" ("1080x1920 1080x2340"): it then runs once per
# size, each run in a fresh data folder, its screenshots in WORK/<size>/.
# A script may fix the game's random draws ("<script>.seed", one number): every run of it then
# generates the same weeks and rolls the same results.
set(seed "")
if(EXISTS ${SCRIPT}.seed)
  file(READ ${SCRIPT}.seed seed)
  string(STRIP "${seed}" seed)
  if(NOT seed MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${SCRIPT}.seed: not a whole number: \"${seed}\"")
  endif()
  set(seed --seed ${seed})
endif()
# A script may give the program more arguments in "<script>.args" ("--start-at week:8").
set(extra "")
if(EXISTS ${SCRIPT}.args)
  file(READ ${SCRIPT}.args extra)
  string(STRIP "${extra}" extra)
  separate_arguments(extra UNIX_COMMAND "${extra}")
endif()
set(sizes "")
if(EXISTS ${SCRIPT}.window)
  file(READ ${SCRIPT}.window sizes)
  string(STRIP "${sizes}" sizes)
  string(REGEX REPLACE "[ \t\r\n]+" ";" sizes "${sizes}")
endif()
if(NOT sizes)
  set(sizes "default")
endif()
foreach(size ${sizes})
  set(here ${WORK})
  set(window "")
  if(NOT size STREQUAL "default")
    set(here ${WORK}/${size})
    set(window --window ${size})
  endif()
  file(REMOVE_RECURSE ${here}/data)
  file(MAKE_DIRECTORY ${here}/data)
  if(EXISTS ${SCRIPT}.save)
    file(COPY_FILE ${SCRIPT}.save ${here}/data/SaveGame.json)
  endif()
  if(EXISTS ${SCRIPT}.backup)
    file(COPY_FILE ${SCRIPT}.backup ${here}/data/BackupSaveGame.json)
  endif()
  if(EXISTS ${SCRIPT}.blocked)
    file(STRINGS ${SCRIPT}.blocked blocked)
    foreach(name ${blocked})
      file(MAKE_DIRECTORY ${here}/data/${name})
    endforeach()
  endif()
  execute_process(
    COMMAND ${BINARY} --headless ${window} ${seed} --script ${SCRIPT} --data-dir ${here}/data ${extra}
    WORKING_DIRECTORY ${here}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT} (${size}) ended with ${result}")
  endif()
  # A script may go on in a second run of the program on the same data folder ("<script>.after"),
  # for what must survive a restart.
  if(EXISTS ${SCRIPT}.after)
    execute_process(
      COMMAND ${BINARY} --headless ${window} ${seed} --script ${SCRIPT}.after --data-dir ${here}/data
      WORKING_DIRECTORY ${here}
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "scenario ${SCRIPT}.after (${size}) ended with ${result}")
    endif()
  endif()
endforeach()
