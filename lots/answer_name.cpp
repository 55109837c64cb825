/*
 * Cuts the path into folder, base name and extension, then joins them again with the suffix after
 * the base name.
 */
#include "lots/answer_name.h"

#include <algorithm>
#include <cctype>

namespace {

bool sameLetters(std::string_view a, std::string_view b)
{
    // The casts are needed because tolower is undefined for negative values, which UTF-8 bytes are
    // where char is signed.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
            std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string ProposedAnswerName(std::string_view sheet)
{
    const std::size_t folderEnd = sheet.find_last_of("/\\") + 1; // 0 without a folder
    const std::string_view name = sheet.substr(folderEnd);
    // Sought in the name alone, so the dot in "a.b/lots" starts no extension.
    const std::size_t dot = name.rfind('.');
    // A name that starts with its only dot (".lots") has no extension.
    const bool hasExtension = dot != std::string_view::npos && dot > 0;
    std::string_view extension = hasExtension ? name.substr(dot + 1) : std::string_view();
    if (sameLetters(extension, "txt"))
        extension = "csv";
    std::string answer(sheet.substr(0, folderEnd));
    answer += name.substr(0, hasExtension ? dot : name.size());
    answer += "（服务费）";
    // "lots." also has an empty extension, so its final dot is dropped.
    if (!extension.empty())
        answer.append(".").append(extension);
    return answer;
}
