/*
 * Turns the argument list into option fields and one string of messages. parse hands each dashed
 * argument to parseLong or parseShort by its second character; both write the fields directly and
 * return whether help was asked for. Unknown flags show up only in the messages, so help alone
 * makes parse return HelpGiven.
 */
#include "ProbeOptions.h"

const char *const ProbeOptions::UsageText =
    "bgprobe [<args> ...]\nwhere <args> is {\n--app_dir=path/to/Ocuvi     app dir for bgprobe input.\n"
    "--test_timeout=2000         test time out (ms) case\n"
    "--test_crash[=(true|false)] test crash case (default true)\n}\n";

const char *const ProbeOptions::NoticeText =
    "[Notion: There are three return states for the execution of this process.\n"
    "The first is a normal exit with a return value of 7758521;\nThe second is a process crash;\n"
    "The third is a process running timeout for 2s;\n"
    "The latter two states are hardware acceleration failures and require the user to turn on the CPU mode.\n]";

namespace {

struct NameValue
{
    std::string name;
    std::string value;
    // Tells --test_crash, which switches the crash on, from --test_crash=, whose empty value
    // switches it off.
    bool hasValue = false;
};

NameValue splitAtEquals(const std::string &text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        return {text, std::string(), false};
    // Only the first equals sign splits: a=b=c gives the name a and the value b=c.
    return {text.substr(0, equals), text.substr(equals + 1), true};
}

} // namespace

int ProbeOptions::parse(const std::vector<std::string> &arguments, std::string &messages)
{
    bool help = false;
    for (const std::string &argument : arguments) {
        if (argument.size() < 2 || argument[0] != '-')
            continue;
        // The parser call stands left of || so that it still runs once help was seen; the other
        // way round, later options would be skipped.
        help = (argument[1] == '-' ? parseLong(argument, messages) : parseShort(argument, messages)) || help;
    }
    return help ? HelpGiven : 0;
}

// True when the argument asked for help.
bool ProbeOptions::parseLong(const std::string &argument, std::string &messages)
{
    // An argument made only of dashes gives an empty name and ends as an unknown flag.
    const NameValue option = splitAtEquals(argument.substr(argument.find_first_not_of('-') == std::string::npos
                                                               ? argument.size()
                                                               : argument.find_first_not_of('-')));
    if (option.name == "test_timeout") {
        timeoutText = option.value;
    } else if (option.name == "test_crash") {
        const std::string &v = option.value;
        crash = !option.hasValue || v == "true" || v == "on" || v == "yes" || v == "1";
    } else if (option.name == "app_dir") {
        appDir = option.value;
    } else if (option.name == "help") {
        messages += UsageText;
        messages += NoticeText;
        return true;
    } else {
        messages += "Unknown flag: \"" + argument + "\"\n";
    }
    return false;
}

bool ProbeOptions::parseShort(const std::string &argument, std::string &messages)
{
    // The whole word is tested first, since -help would otherwise be read as four single letters.
    if (splitAtEquals(argument.substr(1)).name == "help") {
        messages += UsageText;
        messages += NoticeText;
        return true;
    }
    for (std::size_t i = 1; i < argument.size(); ++i) {
        if (argument[i] == 'v')
            verbose = true;
        else
            messages += std::string("Unknown flag: \"-") + argument[i] + "\"\n";
    }
    return false;
}
