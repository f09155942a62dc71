#pragma once

#include <QMetaType>

// What one avatar download fetches.
enum DownloadV3DType { DownloadV3DPoster = 0, DownloadV3DModel = 1 };

Q_DECLARE_METATYPE(DownloadV3DType)
