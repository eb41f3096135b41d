#pragma once
// Where "Back up the dialer first" keeps the dialer's old image: a folder
// beside the options file, one file a backup, named by when it was taken and
// by the settings file being programmed, so that a listing sorts by time and
// shows whose dialer each one came from:
//
//   backups/2026-12-13_08-30-12_klient.MVL.img
//
// A backup is an image file like any other: Plik → "Otwórz obraz dialera..."
// opens it, and programming it puts the old settings back.

#include <QDateTime>
#include <QString>

#include "platform/Result.h"

namespace daverar {

// The folder's name, in the folder of the options file.
inline constexpr char kBackupFolderName[] = "backups";

// The date and time (local, to the second), then the settings' file name
// without its folder, or "dialer" for settings that were never saved.
QString backupFileName(const QDateTime& when, const QString& settingsFile);

// A path in `folder`, made if missing, for a new backup that replaces no
// earlier one: a name already taken (two backups in one second) gets "_2",
// "_3", ... before ".img". Fails with the system's reason when the folder
// cannot be made.
Result<QString> newBackupPath(const QString& folder, const QDateTime& when, const QString& settingsFile);

}  // namespace daverar
