#pragma once

#include <string>
#include <vector>

// The probe's command line. Long options take any number (two or more) of
// leading dashes; a later argument overrides an earlier one of its option.
class ProbeOptions
{
public:
    static constexpr int HelpGiven = 411;

    // Reads the arguments after the program name and appends the parse
    // messages to messages. HelpGiven when help was printed, else 0.
    int parse(const std::vector<std::string> &arguments, std::string &messages);

    static const char *const UsageText;
    static const char *const NoticeText;

    std::string appDir;
    std::string timeoutText;
    bool crash = false;
    bool verbose = false;

private:
    bool parseLong(const std::string &argument, std::string &messages);
    bool parseShort(const std::string &argument, std::string &messages);
};
