// Requests of the calculation as a table writes them: a price with changes,
// each change one choice of the window.
#pragma once

#include "fee/fee.h"

inline FeeRequest price(const char* text)
{
    FeeRequest request;
    request.PriceText = text;
    return request;
}

inline FeeRequest with(FeeRequest request, auto change)
{
    change(request);
    return request;
}

inline const auto dollar = [](FeeRequest& r) { r.CurrencyIndex = 1; };
inline const auto euro = [](FeeRequest& r) {
    r.CurrencyIndex = 2;
    r.RateText = "960.00";
};
inline const auto yuan = [](FeeRequest& r) { r.UnitIndex = 0; };
inline auto discount(const char* text)
{
    return [text](FeeRequest& r) {
        r.DiscountIndex = 1;
        r.DiscountText = text;
    };
}
inline auto rate(const char* text)
{
    return [text](FeeRequest& r) {
        r.CurrencyIndex = 1;
        r.RateText = text;
    };
}
inline auto type(int serviceType)
{
    return [serviceType](FeeRequest& r) { r.ServiceType = serviceType; };
}
