// The request the page's form sets, field by field, for one calculation or
// for the choices of a batch.
#pragma once

#include "fee/fee.h"

FeeRequest& PageRequest();
