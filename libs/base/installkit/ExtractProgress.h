#pragma once

#include "ArchiveExtractor.h"

// Turns unpacked bytes into the extractor's percentages and labels, and
// passes its lines on. Used by one thread.
class ExtractProgress
{
public:
    explicit ExtractProgress(const ArchiveExtractor::Options &options);

    void setTotal(quint64 bytes);
    void addUnpacked(quint64 bytes);
    void line(const QString &text) const;
    void line(const char *prefix, const QString &path) const;

    // "prefix 42%"
    static QString label(const QString &prefix, int percent);

private:
    const ArchiveExtractor::Options &m_options;
    quint64 m_total = 0;
    quint64 m_unpacked = 0;
    int m_lastPercent = -1;
};
