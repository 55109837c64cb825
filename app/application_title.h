// The application's title: the text of its task-bar button and the caption of
// every notice and error box. The main window has a caption of its own.
#pragma once

#include <string_view>

inline constexpr std::string_view kApplicationTitle = "中标服务费计算";
