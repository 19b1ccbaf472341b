# cmake -DCHECK=zelmora-screen-check -DPROGRAM=prog -DWORK=dir -DWRONG_SIZE=picture.png -P cases.cmake
# PROGRAM draws in mode 0x13 after its first key and ends on its second.
set(out ${WORK}/out)
set(golden ${WORK}/golden.png)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# check(STATUS regex files-that-must-exist... -- args...): runs the checker and
# fails this script unless it ends with STATUS, says `regex` and leaves the files.
function(check status regex)
  list(FIND ARGN -- split)
  list(SUBLIST ARGN 0 ${split} files)
  math(EXPR split "${split} + 1")
  list(SUBLIST ARGN ${split} -1 args)
  execute_process(COMMAND ${CHECK} ${args} RESULT_VARIABLE got OUTPUT_VARIABLE said ERROR_VARIABLE said)
  string(REPLACE ";" " " shown "${args}")
  if(NOT got EQUAL status OR NOT said MATCHES "${regex}")
    message(FATAL_ERROR "zelmora-screen-check ${shown}: ended with ${got}, not ${status}, or did not say '${regex}':\n${said}")
  endif()
  foreach(file ${files})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "zelmora-screen-check ${shown}: left no ${file}")
    endif()
  endforeach()
endfunction()

# What cannot be a pass: no expected picture, one of another size, a program that
# fails or cannot run, a key script that cannot be read, a bad command line.
check(1 "cannot read the expected frame .*missing.png" ${out}/actual.png -- --keys "1 Space" ${WORK}/missing.png ${out} -- ${PROGRAM})
check(1 "is 320x200, .* is 640x480" ${out}/actual.png -- --keys "1 Space" ${WRONG_SIZE} ${out} -- ${PROGRAM})
check(1 "on the keys '1' ended with exit code 99" -- --keys "1" ${WORK}/missing.png ${out} -- ${PROGRAM})
check(1 "ended with exit code 127" -- --keys "1 Space" ${WORK}/missing.png ${out} -- ${WORK}/no-such-program)
check(1 "cannot read the key script" -- --keys-file ${WORK}/no-keys ${WORK}/missing.png ${out} -- ${PROGRAM})
check(1 "usage:" -- --keys "1 Space" ${WORK}/missing.png ${out} ${PROGRAM})
check(1 "unknown option --keys=1" -- --keys=1 ${WORK}/missing.png ${out} -- ${PROGRAM})

# Renewed from the run, in a folder made for it; then a pass, a failure with its
# pictures, and a pass again that takes the failure's pictures away.
set(ENV{ZELMORA_UPDATE_GOLDEN} 1)
check(0 "is now the last frame" ${WORK}/new/golden.png -- --keys "1 Space" ${WORK}/new/golden.png ${out} -- ${PROGRAM})
unset(ENV{ZELMORA_UPDATE_GOLDEN})
file(WRITE ${WORK}/keys "1 Space \n")
check(0 "" -- --keys-file ${WORK}/keys ${WORK}/new/golden.png ${out} -- ${PROGRAM})
check(1 "differs from .*golden.png in [0-9]+ pixels, the first at \\([0-9]+, [0-9]+\\)" ${out}/actual.png ${out}/diff.png
      -- --keys "2 Space" ${WORK}/new/golden.png ${out} -- ${PROGRAM})
check(0 "" -- --keys "1 Space" ${WORK}/new/golden.png ${out} -- ${PROGRAM})
if(EXISTS ${out}/actual.png OR EXISTS ${out}/diff.png)
  message(FATAL_ERROR "a passing screen test left the pictures of the failure before it in ${out}")
endif()
