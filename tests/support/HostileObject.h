#pragma once

#include <QByteArray>
#include <QString>

// Puts a hostile input where the product expects a file or shared-memory
// object of its own:
//   "fifo"      a FIFO nobody writes to
//   "link"      a link to a file of this user (path + ".target", removed by remove())
//   "foreign"   an object of another user (OtherUser), mode 0644, made in
//               /dev/shm through shm_open(shmName) when shmName is given,
//               else a file at path made by this user and given away
//   "leftover"  this user's regular file, held by nobody
// Each holds content where it can hold any.
namespace HostileObject {
enum class Planted { Done, Failed, NeedsRoot };

Planted plant(const QString &kind, const QString &path, const QByteArray &shmName = QByteArray(),
              const QByteArray &content = QByteArray(288, '\0'));
void remove(const QString &path);
}
