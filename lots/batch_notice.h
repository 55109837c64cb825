// What a window says once it has answered a sheet: how many lots, how many
// of them with a message, where the answer went, and which of the window's
// own choices filled in what the sheet does not say.
#pragma once

#include "lots/batch.h"

#include <string>
#include <vector>

// The notice of a sheet answered into `answerName` with the window's
// `choices` (as the options name them): the type where the sheet has no type
// column, a foreign currency where it has no currency column, a discount
// chosen where it has no discount column; and the lines that could not be
// read (`skipped`, the batch's messages other than its refusal), counted
// with the first. In the messages' language. A refused sheet's notice is its
// refusal.
std::string BatchNotice(const BatchSummary& summary, const std::string& answerName,
                        const LotValues& choices, const std::vector<std::string>& skipped);
