#pragma once
// Where the programs find their files. A working directory that holds the
// language file is a folder of the program's own: the language file and the
// options file are there, as they always were. Otherwise the program runs
// installed: it takes the language file shipped beside it (share/daverar
// beside the folder of the binary, so an unpacked package works from
// anywhere) and keeps its options file in the user's configuration folder,
// so that a program started from the menu never writes into the home
// folder's top.

#include <QString>

namespace daverar {

struct FilePlaces {
  QString languageFile;   // the one to read; in the working directory when there is none at all
  QString optionsFolder;  // where the options file (and the backups folder) go
  bool installed = false;  // the language file beside the installation is used
};

// programDirectory: the folder of the running binary (empty: none is looked
// at); configFolder: the user's configuration folder for the program.
FilePlaces findFilePlaces(const QString& workingDirectory, const QString& programDirectory,
                          const QString& configFolder);

// The folder of the running binary, with or without an application object.
QString programDirectory();
// The user's configuration folder for the program (~/.config/daverar).
QString userConfigFolder();

}  // namespace daverar
