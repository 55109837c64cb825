# The link map of a program beside it (PROGRAM.exe.map): the object files and
# archive members that its static link took, from which the Windows
# downloads' third-party notices are made and checked.
function(zhongbiaofei_write_link_map target)
  target_link_options(${target} PRIVATE "LINKER:-Map=$<TARGET_FILE:${target}>.map")
endfunction()
