#pragma once

#include <QString>

struct SourceData;

// Where a content area's new sources go: a source the area holds already is
// selected, a new one is stored and becomes current.
class ContentSourceSink
{
public:
    // Selects the area's source of the key when it holds one.
    virtual bool selectSourceByKey(const QString &key) = 0;
    // Stores a new source and shows it as the area's current one.
    virtual bool storeAndSelectSource(const SourceData &source) = 0;
    virtual void showExistingSource(const QString &sourceId) = 0;

protected:
    ~ContentSourceSink() = default;
};
