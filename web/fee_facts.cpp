// Prints, as JSON, the facts of the fee library that the page shows before its
// fee module has started: each currency's preset rate and the caption over the
// rate box, the title of the explanation's section, and the link of the batch
// with the files its chooser offers. Run under node when
// the page is generated.
#include "fee/fee.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// A JSON array of the library's texts (UTF-8, with no control characters).
template<typename Texts> std::string JsonArray(const Texts& texts)
{
    std::string json = "[";
    for (const std::string_view text : texts) {
        if (json.size() > 1)
            json += ", ";
        json += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\')
                json += '\\';
            json += c;
        }
        json += '"';
    }
    return json + "]";
}

} // namespace

int main()
{
    std::printf("{\"ratePresets\": %s, \"rateCaptions\": %s, \"explanationTitle\": %s, "
                "\"batchItem\": %s, \"sheetFiles\": %s}\n",
                JsonArray(kRatePresets).c_str(), JsonArray(kRateCaptions).c_str(),
                JsonArray(std::array {kExplanationTitle}).c_str(),
                JsonArray(std::array {kBatchItem}).c_str(),
                JsonArray(std::array {kSheetFilesCaption, kSheetFilePatterns}).c_str());
}
