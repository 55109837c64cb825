# One set of warnings for every target of the project.
function(zhongbiaofei_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wold-style-cast -Wnon-virtual-dtor)
  if(ZHONGBIAOFEI_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
