#pragma once

#include <string>
#include <vector>

// One run of the GPU probe of virtual backgrounds: the steps of the program,
// writing its report to standard output. Returns the logical result code,
// ProbeRun::SuccessCode when the accelerated path works, else 0.
class ProbeRun
{
public:
    static constexpr int SuccessCode = 7758521;
    static constexpr const char *TimingFile = "test_time.txt";

    explicit ProbeRun(std::string defaultAppDir);

    int run(const std::vector<std::string> &arguments);

private:
    static void say(const std::string &line);
    static void waitWholeSeconds(float timeoutMs);
    void appendTiming(const std::string &pathBuffer, float milliseconds) const;

    std::string m_defaultAppDir;
};
