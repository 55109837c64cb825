// The text that --help prints, in the user's language.
#pragma once

#include "lots/messages.h"

#include <string>

// The help of zhongbiaofei-calc: its options, their values and defaults from
// the program's own tables, and its exit statuses.
const std::string& UsageText(Language language);
