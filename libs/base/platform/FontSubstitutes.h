#pragma once

// The studio names "Microsoft YaHei" (and "Microsoft Yahei"); on Linux they
// are drawn with "Noto Sans CJK SC". Call once after the application object.
class FontSubstitutes
{
public:
    static void install();
};
