/*
 * Builds the performance-tips dialog the first time a background other than tile 0 is picked while
 * the settings allow tips, and gives null on later calls of the same object.
 */
#include "CameraSetBackTips.h"

#include "SettingsDataManager.h"
#include "vyocommonlib/widgets/TipsDlgWithCheckbox.h"

#include <QCoreApplication>
#include <QVector>

TipsDlgWithCheckbox *CameraSetBackTips::takeIfDue(QWidget *window, int index, bool chinese)
{
    if (index == 0 || !m_bShowBackTips || !SettingsDataManager::Instance()->isShowTipsForVirtualBk())
        return nullptr;
    // Cleared only after the checks pass, so a call with index 0 does not use up the single
    // showing.
    m_bShowBackTips = false;
    const auto tr = [](const char *text) { return QCoreApplication::translate("CameraSetWindow", text); };
    const QVector<QString> lines{tr("To ensure the best performance, please:"),
                                 tr(" \u00b7Ensure your environment is well-lit."),
                                 tr(" \u00b7Select a simple, solid-colored background."),
                                 tr(" If lag occurs due to lower computer performance,\n please disabling the virtual background.")};
    return new TipsDlgWithCheckbox(window, QSize(400, chinese ? 235 : 243), tr("Tips"), lines, tr("Don't show again"),
                                   tr("GOT IT"));
}
