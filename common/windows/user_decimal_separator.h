// The decimal separator handed to the fee calculation.
#pragma once

// The separator of the user's regional settings by the fee library's rule
// (DecimalSeparatorFor), read anew at each call.
char UserDecimalSeparator();
