# Runs one scenario script on the real binary, headless, in a fresh data folder:
#   cmake -DBINARY=... -DSCRIPT=... -DWORK=... -P RunScenario.cmake
# Screenshots land in WORK; the data folder is WORK/data, emptied first.
file(REMOVE_RECURSE ${WORK}/data)
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(
  COMMAND ${BINARY} --headless --script ${SCRIPT} --data-dir ${WORK}/data
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} ended with ${result}")
endif()
# A script may go on in a second run of the program on the same data folder ("<script>.after"),
# for what must survive a restart.
if(EXISTS ${SCRIPT}.after)
  execute_process(
    COMMAND ${BINARY} --headless --script ${SCRIPT}.after --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT}.after ended with ${result}")
  endif()
endif()
