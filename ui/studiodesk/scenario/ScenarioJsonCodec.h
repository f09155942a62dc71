#pragma once

#include "studiodesk/ScenarioData.h"

#include <QJsonObject>
#include <QList>

#include <string>

// The JSON of the scenario file: the tree read from the file's root object
// and written back as the whole file. Reading keeps what it understands and
// logs what it skips; a value of the wrong kind reads as its field's fallback
// (JsonFields). Writing gives the text QJsonDocument would give for the same
// tree, without building one. No state.
class ScenarioJsonCodec
{
public:
    // What the root held.
    enum class Content {
        NoScenario,     // no "scenario" member (logged)
        NoScenarioObject,   // a "scenario" that is no object, null too (logged)
        EmptyScenario,  // an empty "scenario" object
        NoSceneList,    // "scenes" is no array (logged); the current scene is still read
        NoScenes,       // an empty "scenes": nothing else is read
        Scenes,
    };

    // A scene's "mainCamera" of an older file, which the store turns into a
    // camera channel in front of the scene's channels.
    struct OldMainCamera
    {
        int sceneIndex = -1;
        // An empty (or non-object) member: the store builds a hidden default
        // camera in its place.
        bool empty = true;
        ChannelData channel;
    };

    struct Reading
    {
        Content content = Content::NoScenario;
        QList<OldMainCamera> mainCameras;
        // A part of a scene could not be read: the scenario is kept, the
        // file kept aside before it is written again.
        bool partial = false;

        // Right syntax, wrong shape: kept aside like a file that does not parse.
        bool wrongShape() const
        {
            return content == Content::NoScenario || content == Content::NoScenarioObject
                   || content == Content::NoSceneList;
        }
    };

    // Appends the root's scenes to scenario and sets its current scene.
    static Reading read(const QJsonObject &root, ScenarioData &scenario);

    // The whole file, {"scenario": {...}}, appended to out.
    static void write(const ScenarioData &scenario, std::string &out);
};
