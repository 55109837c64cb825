// The table of user scenarios (tests/scenarios.tsv) that the tests of every
// front end run: what a user types and chooses, and what must be shown.
#pragma once

#include "tests/tsv_table.h"

#include <string>
#include <vector>

struct Scenario
{
    std::string price, type, unit, currency, rate, discount, separator, message, fee;
    int line = 0;
};

inline std::vector<Scenario> ReadScenarios(const std::string& path)
{
    std::vector<Scenario> scenarios;
    for (const TsvRow& row : ReadTsvRows(path, 9)) {
        const std::vector<std::string>& f = row.fields;
        scenarios.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], row.line});
    }
    return scenarios;
}

// The command line that asks zhongbiaofei-calc for the calculation of a
// scenario, without the program's name.
inline std::vector<std::string> ScenarioArguments(const Scenario& s)
{
    std::vector<std::string> arguments {"--type",     s.type,     "--unit",      s.unit,
                                        "--currency", s.currency, "--separator", s.separator};
    if (!s.rate.empty())
        arguments.insert(arguments.end(), {"--rate", s.rate});
    if (!s.discount.empty())
        arguments.insert(arguments.end(), {"--discount", s.discount});
    arguments.insert(arguments.end(), {"--", s.price});
    return arguments;
}

// The same, for zhongbiaofei-calc --explain.
inline std::vector<std::string> ExplainArguments(const Scenario& s)
{
    std::vector<std::string> arguments = ScenarioArguments(s);
    arguments.insert(arguments.begin(), "--explain");
    return arguments;
}
