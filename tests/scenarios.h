// The table of user scenarios (tests/scenarios.tsv) that the tests of every
// front end run: what a user types and chooses, and what must be shown.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct Scenario
{
    std::string price, type, unit, currency, rate, discount, separator, message, fee;
    int line = 0;
};

inline std::vector<Scenario> ReadScenarios(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::vector<Scenario> scenarios;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell);
        fields.resize(9);
        scenarios.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                             fields[6], fields[7], fields[8], number});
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
