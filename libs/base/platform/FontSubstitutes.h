#pragma once

// The studio names "Microsoft YaHei" (and "Microsoft Yahei"); on Linux they
// are drawn with "Noto Sans CJK SC". Its symbols ("Segoe UI Symbol", such as
// the storyboard header's gear) are drawn with "DejaVu Sans". Call once after
// the application object.
class FontSubstitutes
{
public:
    static void install();
};
