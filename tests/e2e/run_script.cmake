# Runs the program headless with an input script on a fresh folder of its own and checks its log.
#   -DPROGRAM=<tovex-games> -DSCRIPT=<file> -DRUN_DIR=<dir> -DNAME=<run name>
#   [-DFIRST=<a;b;...>]  scripts played first, each a launch of its own on the same data folder
#   [-DSEED=<n>]         --seed of every launch (default 1)
#   [-DENV=<V=x;...>]    environment of the setup and of every launch; the locale variables are
#                        cleared first, so a run sees only the ones it names
#   [-DSETUP=<program>]  writes saved data into the data folder before the first launch
#   -DEXPECT=<a;b;...>   texts that must appear in the log of the last launch, in this order
#   -DREJECT=<a;b;...>   texts that must not appear in the log of the last launch
#   -DREJECT_ALL=<a;...> texts that must appear in no launch's log
# The data folder is <RUN_DIR>/data; each launch's log is <RUN_DIR>/<script name>.log; the program
# runs in RUN_DIR with --screenshot-dir RUN_DIR, so the script's screenshots land there, and the last
# frame is <RUN_DIR>/<NAME>.png.
file(REMOVE_RECURSE ${RUN_DIR})
file(MAKE_DIRECTORY ${RUN_DIR}/data)
if(NOT DEFINED SEED OR SEED STREQUAL "")
  set(SEED 1)
endif()
set(env ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES --unset=LANG --unset=LANGUAGE ${ENV})

if(SETUP)
  execute_process(COMMAND ${env} ${SETUP} --data-dir ${RUN_DIR}/data
                  WORKING_DIRECTORY ${RUN_DIR} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
  file(WRITE ${RUN_DIR}/setup.log "${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "setup exit code ${rc}; log in ${RUN_DIR}/setup.log")
  endif()
endif()

foreach(script IN LISTS FIRST SCRIPT)
  get_filename_component(stem ${script} NAME_WE)
  set(args --headless --seed ${SEED} --data-dir ${RUN_DIR}/data --screenshot-dir ${RUN_DIR} --script ${script})
  if(script STREQUAL SCRIPT)
    list(APPEND args --screenshot ${RUN_DIR}/${NAME}.png)
  endif()
  execute_process(COMMAND ${env} ${PROGRAM} ${args}
                  WORKING_DIRECTORY ${RUN_DIR} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 840)
  set(log "${out}${err}")
  file(WRITE ${RUN_DIR}/${stem}.log "${log}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit code ${rc}; log in ${RUN_DIR}/${stem}.log")
  endif()
  set(rejected ${REJECT_ALL})
  if(script STREQUAL SCRIPT)
    list(APPEND rejected ${REJECT})
  endif()
  foreach(text IN LISTS rejected)
    string(FIND "${log}" "${text}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "unexpected: \"${text}\"; log in ${RUN_DIR}/${stem}.log")
    endif()
  endforeach()
endforeach()

set(rest "${log}")
foreach(text IN LISTS EXPECT)
  string(FIND "${rest}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing or out of order: \"${text}\"; log in ${RUN_DIR}/${stem}.log")
  endif()
  string(LENGTH "${text}" n)
  math(EXPR at "${at} + ${n}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
if(NOT EXISTS ${RUN_DIR}/${NAME}.png)
  message(FATAL_ERROR "no screenshot ${RUN_DIR}/${NAME}.png")
endif()
