/*
 * Passes the parent widget to QObject, which then deletes the player with it.
 */
#include "VyoBoardAudioPlayer.h"

#include <QWidget>

namespace VyoPainterBase {

VyoBoardAudioPlayer::VyoBoardAudioPlayer(QWidget *parent)
    : QObject(parent)
{
}

} // namespace VyoPainterBase
