#pragma once

#include "OlderStoreTestAccess.h"
#include "studiodesk/ScenarioInfoManager.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

inline ScenarioInfoManager *olderStore()
{
    return ScenarioInfoManager::getInstance();
}

// A scene appended to the older store with channels plain ones before the
// background; removed again at the end.
class OlderScene
{
public:
    explicit OlderScene(int channels)
    {
        index = olderStore()->addScene(QStringLiteral("Older"), false);
        if (index < 0)
            return;
        if (channels == 0)
            olderStore()->deleteAllChannels(index);
        while (scene().channels.size() < channels)
            olderStore()->addDocumentChannel(index);
        olderStore()->setSceneChannelSel(index, 0);
    }
    ~OlderScene()
    {
        if (index >= 0)
            olderStore()->deleteScene(index);
    }
    OlderScene(const OlderScene &) = delete;
    OlderScene &operator=(const OlderScene &) = delete;

    SceneInfo scene() const
    {
        SceneInfo data;
        olderStore()->getSceneInfo(index, data);
        return data;
    }
    ChannelInfo channel(int c) const { return scene().channels.value(c); }
    // The stored channel itself, for setting up what a window loads.
    ChannelInfo &stored(int c) { return OlderStoreTestAccess::sceneInfoList(*olderStore())[index].channels[c]; }

    int index = -1;
};

// Deletes a self-deleting window a failed check left open.
struct WindowGuard
{
    QPointer<QWidget> window;
    ~WindowGuard() { delete window; }
};

// The first top-level window of that class.
template <class Window>
Window *topLevelWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            return window;
    }
    return nullptr;
}
