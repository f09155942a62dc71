#pragma once

#include "VyoBasicWidgets/CircleBarWidget/ToolButtonConfig.h"
#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QMap>
#include <QObject>
#include <QPointer>

// The tool names every widget of the circle menu and the tool bar names,
// compares and reports a tool by, and the tool bar's registry of button
// records (images and the tool tip with its shortcut). One registry per
// process, made on first use; GUI thread only.
class VYOBASICWIDGETS_EXPORT ToolConfig : public QObject
{
    Q_OBJECT

public:
    static const QString ButtonAdvance;
    static const QString ButtonChalk;
    static const QString ButtonChat;
    static const QString ButtonClassGroup;
    static const QString ButtonCloudDisk;
    static const QString ButtonDelete;
    static const QString ButtonFile;
    static const QString ButtonHandup;
    static const QString ButtonLaser;
    static const QString ButtonLoadFileImage;
    static const QString ButtonLoadImage;
    static const QString ButtonMiniToolbox;
    static const QString ButtonMore;
    static const QString ButtonNone;
    static const QString ButtonNote;
    static const QString ButtonOpenFile;
    static const QString ButtonQuestion;
    static const QString ButtonReplace;
    static const QString ButtonRoster;
    static const QString ButtonRubber;
    static const QString ButtonScanImage;
    static const QString ButtonScreenshot;
    static const QString ButtonSelect;
    static const QString ButtonSharing;
    static const QString ButtonSplit;
    static const QString ButtonTeach;
    static const QString ButtonTeachingCamera;
    static const QString ButtonText;

    static QPointer<ToolConfig> getInstance();
    // A copy of the key's record; an empty record for a key without one.
    ToolButtonConfig getConfig(const QString &key) const;

private:
    explicit ToolConfig(QObject *parent = nullptr);
    static QString getShotcutKey(const QString &letter);

    static QPointer<ToolConfig> instance;
    QMap<QString, ToolButtonConfig> m_configs;
};
