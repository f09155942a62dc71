#pragma once

#include <QString>

#include <optional>

// The installer's text rules: shaping the installation folder, reading one
// value out of a parameter text and reading an integer the way installer
// scripts write them. Texts longer than the caller's limit are refused
// (nullopt), never cut. Any thread.
class InstallText
{
public:
    // The installer's string limit, in characters.
    static constexpr int kTextLimit = 1024;
    // The installer reads integers from at most this many characters.
    static constexpr int kIntegerLimit = 128;

    // The folder the product installs into, chosen as `path`: blanks before
    // the first other character are skipped, repeated '/' collapse into one,
    // a trailing '/' ends the walk, and `folderName` is appended unless it is
    // already the last part (case-sensitive). An empty or blank path gives
    // nullopt, as does a path or result longer than `maxChars`.
    static std::optional<QString> joinInstallFolder(const QString &path, const QString &folderName,
                                                    int maxChars = kTextLimit);

    // The text after the first `key` of `text`, up to the first `endMarker`
    // after it (the rest when there is none or the marker is empty), with
    // blanks, double quotes and apostrophes trimmed from both ends; a value
    // made only of those stays untrimmed. Empty when the key does not occur
    // or is empty. nullopt when a text is longer than `maxChars`.
    static std::optional<QString> extractParameter(const QString &text, const QString &key,
                                                   const QString &endMarker, int maxChars = kTextLimit);

    // "0x"/"0X" starts hexadecimal, "0" and a digit 0-7 octal, otherwise an
    // optional "-" and decimal digits; reading stops at the first character
    // that does not fit, and an empty text reads 0. Digits beyond 32 bits
    // wrap as the installer's arithmetic does ("0xFFFFFFFF" reads -1).
    // nullopt for a text longer than `maxChars`.
    static std::optional<int> myatoi(const QString &text, int maxChars = kIntegerLimit);
};
