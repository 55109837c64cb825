// The fee of a tender agency on a winning bid, and the texts it is read from
// and written to.
//
// Everything here is plain C++ with no window system. Amounts are in yuan of
// renminbi inside the calculation; stored values are IEEE doubles, and every
// expression is evaluated in `Extended` precision (64-bit significand, round to
// nearest, ties to even) and rounded once more where it is stored to a double.
//
// Floating-point errors are read from the status flags: overflow and invalid
// operation are errors, underflow and inexact results are not.
//
// The floating-point environment, as the C library keeps it. Every function
// here works the same whatever the caller's rounding modes, x87 precision,
// flush-to-zero and trap masks (traps enabled included): where it computes,
// it runs in the default modes with every trap masked and gives the caller's
// modes and masks back on return. It leaves no error flag (overflow, invalid
// operation, division by zero) raised that was not raised on entry, and every
// flag raised on entry is still raised on return. Like the C library it may
// leave the inexact and underflow flags raised, but only where their traps
// are masked. Conversions of short texts and of typical values run in integer
// arithmetic and touch no floating-point state at all.
#pragma once

#include "fee/extended.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------------------
// Errors

// A text that is not a number. what() is "'<text>' is not a valid floating
// point value", the text as it was given.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(std::string_view text);
};

// A floating-point overflow that no step of the calculation guards.
// what() is "Floating point overflow".
class EOverflow : public std::runtime_error
{
public:
    EOverflow();
};

// ---------------------------------------------------------------------------
// Fee schedule and tiered fee

// Service type (type of tender): the row of FeeRates.
enum : int { kGoods = 0, kServices = 1, kWorks = 2 };

constexpr int kServiceTypeCount = 3;
constexpr int kBracketCount = 7;

// The bounds in yuan between the seven brackets. A bracket excludes its lower
// bound and includes its upper one.
inline constexpr std::array<double, kBracketCount - 1> BracketBounds {1e6, 5e6, 1e7, 5e7, 1e8, 1e9};
// The brackets as the schedule names them.
inline constexpr std::array<std::string_view, kBracketCount> kBracketNames {
    "100万元以下部分",        "100万元至500万元部分", "500万元至1000万元部分",
    "1000万元至5000万元部分", "5000万元至1亿元部分",  "1亿元至10亿元部分",
    "10亿元以上部分"};

// Fee per yuan of the part of an amount in each bracket (0.015 is 1.5 percent),
// one row per service type.
using FeeRateTable = std::array<std::array<double, kBracketCount>, kServiceTypeCount>;

// The one rate table of the process: all zeros until FillFeeRates has run,
// only read afterwards.
extern FeeRateTable FeeRates;

// Writes the 21 rates of the schedule into FeeRates. Call it once before the
// first calculation (the main window does so when it is created).
void FillFeeRates();

// The tiered fee in yuan of `amount` yuan for `serviceType` (0, 1 or 2).
// The part of the amount in each bracket is charged at that bracket's rate,
// the highest bracket first; each stage is one extended expression,
// (remaining - bound) * rate + fee, stored to a double. Zero and negative
// amounts are charged wholly at the first rate. Never fails for a finite amount.
// Throws std::out_of_range for a service type outside 0..2.
//   TieredFee(3e7, kGoods)  -> 199000   (15000 + 44000 + 40000 + 100000)
//   TieredFee(5e6, kWorks)  -> 38000
//   TieredFee(3.9e6, kGoods) -> 46900 - 0x1p-37  (a plain double evaluation gives 46900)
double TieredFee(double amount, int serviceType);

// One stage of the tiered fee: the part of the amount charged at one bracket's rate.
struct FeeStage
{
    int Column = 0; // the bracket: 0 (up to 1e6 yuan) to 6 (above 1e9 yuan)
    Extended Part; // the part of the amount in the bracket, in yuan
    double Rate = 0; // the bracket's rate, FeeRates[service type][Column]
    Extended PartFee; // Part * Rate, as the stage adds it to the running fee
    double RunningFee = 0; // the fee after the stage, stored to a double
};

// The stages of TieredFee(amount, serviceType) as it runs through them: each
// bracket entered, top first, and last column 0. The RunningFee of the last
// stage is TieredFee's result. Throws std::out_of_range as TieredFee does.
// clang-format off
//   TieredFeeStages(3e6, kGoods) -> {Column 1, Part 2e6, Rate 0.011, PartFee 22000, RunningFee 22000},
//                                   {Column 0, Part 1e6, Rate 0.015, PartFee 15000, RunningFee 37000}
// clang-format on
std::vector<FeeStage> TieredFeeStages(double amount, int serviceType);

// ---------------------------------------------------------------------------
// Conversions between decimal text and numbers
//
// The decimal separator is an argument: pass the user's separator when it is
// one single-byte character, '.' otherwise. There is never a thousands
// separator. The process locale plays no part.

// Reads a decimal number. The text is taken with its length, byte by byte:
// blanks (spaces only), an optional sign directly followed by the number,
// digits with at most one separator (at least one digit or the separator),
// an optional exponent ("e" or "E", an optional sign, any number of digits,
// read until its value reaches 500), blanks, and the end.
// All digits are accumulated as one integer (value * 10 + digit, each step
// rounded) and scaled by the power of ten of exponent minus fraction digits;
// a scale of -5120 or below gives 0. The sign is applied last.
// Up to 19 significant digits with a scale within +-27 give the correctly
// rounded value.
// Throws EConvertError for a text that does not have this form, or whose
// value overflows extended precision. Underflow gives a subnormal or zero.
//   NumberFromText("830.00")     -> 830
//   NumberFromText("  500  ")    -> 500
//   NumberFromText("5e")         -> 5
//   NumberFromText("-.")         -> -0
//   NumberFromText("1e0005")     -> 100000
//   NumberFromText("1e-4999")    -> 0
//   NumberFromText("8,5", ',')   -> 8.5
//   NumberFromText("1,000")      -> throws EConvertError
//   NumberFromText("1e4999")     -> throws EConvertError (overflow)
//   NumberFromText("1e5000")     -> throws EConvertError (exponent too long)
Extended NumberFromText(std::string_view text, char decimalSeparator = '.');

// Writes a value in the general format with 15 significant digits:
// "0" for either zero; otherwise the first 18 digits are rounded to 15
// (a half away from zero) and trailing zeros dropped. A decimal exponent D
// (value = 0.d1d2... x 10^D) from -3 to 15 is written positionally, any other
// in scientific form "d1.d2...E<D-1>". No "+", no thousands separator, no
// trailing zero after the separator and no separator at the end. Never fails;
// an infinity or a NaN, which no calculation yields, gives "INF", "-INF" or "NAN".
//   TextFromNumber(5.9)               -> "5.9"
//   TextFromNumber(1000000000000005)  -> "1.00000000000001E15"
//   TextFromNumber(1000000000000004)  -> "1E15"
//   TextFromNumber(0.0001)            -> "0.0001"
//   TextFromNumber(0.00001)           -> "1E-5"
//   TextFromNumber(-0.075)            -> "-0.075"
//   TextFromNumber(-0.0)              -> "0"
//   TextFromNumber(8.54, ',')         -> "8,54"
std::string TextFromNumber(Extended value, char decimalSeparator = '.');

// ---------------------------------------------------------------------------
// One calculation

// The choices as the window labels them, by index.
inline constexpr std::array<std::string_view, kServiceTypeCount> kServiceTypeNames {
    "货物招标", "服务招标", "工程招标"};
inline constexpr std::array<std::string_view, 2> kUnitNames {"元", "万元"};
inline constexpr std::array<std::string_view, 3> kCurrencyNames {"人民币", "美元", "欧元"};

// The rate each currency brings into the rate box (the renminbi's greyed box
// starts with the dollar's), and the caption over the box.
inline constexpr std::array<std::string_view, 3> kRatePresets {"830.00", "830.00", "960.00"};
inline constexpr std::array<std::string_view, 3> kRateCaptions {
    "汇率：每100外币兑换人民币", "汇率：每100美元兑换人民币", "汇率：每100欧元兑换人民币"};

// The inputs of one calculation as the window holds them, with its defaults.
struct FeeRequest
{
    std::string PriceText = "0"; // winning-bid price in the chosen unit
    int UnitIndex = 1; // index into kUnitNames: 0 yuan, 1 ten thousand yuan
    int ServiceType = kGoods; // index into kServiceTypeNames
    int CurrencyIndex = 0; // index into kCurrencyNames
    std::string RateText {kRatePresets[0]}; // renminbi per 100 units of a foreign currency
    int DiscountIndex = 0; // 0 no discount, 1 discount
    std::string DiscountText = "80"; // percentage of the fee that is charged
};

// What the window does after a calculation: show each message (there is at
// most one), then, if there is a fee text, write it into the fee box; without
// one the fee box keeps its text.
struct FeeOutcome
{
    std::vector<std::string> Messages;
    std::optional<std::string> FeeText;
};

// The messages of the three guarded steps.
inline constexpr std::string_view kPriceMessage = "您的输入有错，请核对！";
inline constexpr std::string_view kRateMessage = "您输入的汇率有错，请核对！";
inline constexpr std::string_view kDiscountMessage = "折扣输入有错，请核对！";

// How a calculation reached its fee, as far as it got: the request as given
// and what the calculation made of it.
struct FeeExplanation
{
    FeeRequest Request; // the request, as given
    int UnitFactor = 1; // the price's unit in yuan: 1 (元) or 10000 (万元)
    std::optional<std::size_t> Currency; // the currency converted at Request.RateText
                                         // (index into kCurrencyNames), none for 人民币
    double Amount = 0; // the amount in yuan, after unit and currency
    std::vector<FeeStage> Stages; // the stages of the tiered fee, top bracket first
    double TieredTotal = 0; // the tiered fee in yuan
    double FeeInUnit = 0; // the tiered fee divided by UnitFactor
    bool DiscountAsked = false; // the request asked for a discount (DiscountIndex 1)
    bool Discounted = false; // the discount was applied
    double Fee = 0; // the fee that FeeText shows
    std::optional<std::string> FeeText; // the outcome's fee text
};

// 1 for UnitIndex 0 (yuan), 10000 for any other value (ten thousand yuan).
int UnitFactor(int unitIndex);

// Calculates one request:
//  1. price = NumberFromText(PriceText) stored to a double. A rejected text or
//     a value beyond a double gives kPriceMessage and no fee text.
//  2. amount = UnitFactor * price, stored to a double. Unguarded: an overflow
//     (a price above about 1.8e304 in 万元) throws EOverflow.
//  3. With CurrencyIndex not 0: amount = rate * amount / 100, rate read from
//     RateText. A rejected text or an overflow gives kRateMessage and no fee text.
//  4. fee = TieredFee(amount, ServiceType) / UnitFactor.
//  5. With DiscountIndex 1: fee = discount * fee / 100. A rejected text or an
//     overflow gives kDiscountMessage and the fee of step 4.
//  6. FeeText = TextFromNumber(fee).
// Nothing checks signs or plausibility. FillFeeRates must have run.
// With `explanation`, also fills it from the same computation; without one
// nothing is recorded and nothing allocated for it.
// Throws std::out_of_range for a ServiceType outside 0..2.
// clang-format off
//   {PriceText "500"}                                  -> FeeText "5.9"
//   {PriceText "100", CurrencyIndex 1}                 -> FeeText "8.54"
//   {PriceText "500", DiscountIndex 1}                 -> FeeText "4.72"
//   {PriceText "abc"}                                  -> Messages {kPriceMessage}, no FeeText
//   {PriceText "500", DiscountIndex 1, DiscountText "80%"} -> Messages {kDiscountMessage}, FeeText "5.9"
//   {PriceText "1e305"}                                -> throws EOverflow
//   {PriceText "500"} with separator ','               -> FeeText "5,9"
//   {PriceText "100", CurrencyIndex 1, DiscountIndex 1} with an explanation
//                                  -> FeeText "6.832"; Amount 8.3e6, 3 stages, TieredTotal 85400, FeeInUnit 8.54, Discounted
// clang-format on
FeeOutcome CalculateFee(const FeeRequest& request, char decimalSeparator = '.',
                        FeeExplanation* explanation = nullptr);

// ---------------------------------------------------------------------------
// Texts shared by the front ends

// The text of an error report: the message with a period appended unless it
// is empty or its last byte sorts at or before "." (so ".", "!", ")", "," and
// a space get none; a letter, a digit or a Chinese character get one).
//   WithPeriod("Floating point overflow") -> "Floating point overflow."
std::string WithPeriod(std::string message);

// The decimal separator to read and write numbers with, from the user's
// locale's separator in UTF-8: that character when it is one single byte,
// else '.'.
//   DecimalSeparatorFor(",") -> ','      DecimalSeparatorFor("٫") -> '.'
char DecimalSeparatorFor(std::string_view localeSeparator);

// The box (in the page, the section) that shows ExplainFee's text, the fee
// box's menu item that opens it, and the box's buttons.
inline constexpr std::string_view kExplanationTitle = "计算明细";
inline constexpr std::string_view kExplanationItem = "计算明细…";
// The menu item of the price and fee boxes that answers a sheet of lots, and
// the title of the dialog that saves its answer.
inline constexpr std::string_view kBatchItem = "批量计算…";
inline constexpr std::string_view kBatchSaveTitle = "保存计算结果";
inline constexpr std::string_view kBatchCancelCaption = "取消";
// The files that the sheet's dialog offers (a page's file chooser too): its
// name for them and their patterns, separated by spaces.
inline constexpr std::string_view kSheetFilesCaption = "表格文件";
inline constexpr std::string_view kSheetFilePatterns = "*.csv *.xlsx *.txt";
inline constexpr std::string_view kCopyCaption = "复制";
inline constexpr std::string_view kCloseCaption = "关闭";

// A fee in capital numerals (大写), as bills and vouchers write money: the
// fee's text as TextFromNumber writes it (with `decimalSeparator`, an exponent
// form such as "1.5E-5" too) in the unit of `unitFactor` yuan (1 or 10000,
// the decimal point moved exactly), rounded half up (四舍五入) to the 分 (fen)
// in decimal arithmetic on that text, so that the words agree with the figure
// shown; "人民币" in front; 壹拾 for every ten, a leading one too; one 零 for
// each run of zeros between two digits, wherever it falls (so 元 or 万
// followed by a zero place writes it: of the two forms the rules allow,
// always the one with 零); 整 after an amount that ends at 元 or at 角, none
// after 分; 零元整 for an amount that rounds to 0.
// None for an amount below zero once rounded, for one of 1 万亿 (1e12) yuan or
// more, and for a text not in that form ("INF", "NAN"): bills write no such
// amount.
//   AmountInCapitals("1680.32")     -> "人民币壹仟陆佰捌拾元零叁角贰分"
//   AmountInCapitals("107000.53")   -> "人民币壹拾万零柒仟元零伍角叁分"
//   AmountInCapitals("1409.5")      -> "人民币壹仟肆佰零玖元伍角整"
//   AmountInCapitals("16")          -> "人民币壹拾陆元整"
//   AmountInCapitals("1000.015")    -> "人民币壹仟元零贰分"
//   AmountInCapitals("4.948", 10000) -> "人民币肆万玖仟肆佰捌拾元整"
//   AmountInCapitals("1.5E-5", 10000) -> "人民币壹角伍分"
//   AmountInCapitals("5,9", 10000, ',') -> "人民币伍万玖仟元整"
//   AmountInCapitals("-5")          -> none
std::optional<std::string> AmountInCapitals(std::string_view feeText, int unitFactor = 1,
                                            char decimalSeparator = '.');

// A calculation, step by step, as lines of text in Chinese:
// the type, the price (with currency and rate), the amount in yuan, one line
// per bracket reached (part of the amount, rate in percent, part of the fee;
// lowest bracket first), the total, the fee in the unit of the price, the
// discount and the fee shown, as far as the calculation got; after the fee,
// the line 大写 with the fee shown in yuan in capitals (AmountInCapitals), or the
// reason why there are none.
// `explanation` is what CalculateFee recorded, also when it threw.
std::string ExplainFee(const FeeExplanation& explanation, char decimalSeparator = '.');
