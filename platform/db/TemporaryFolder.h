#pragma once
// The one folder meant for temporary files of the engine and the layers above it (the rows a
// result keeps for going back, the pages of a preview, the print spool):
//
//   const QString folder = db::temporaryFolder();   // "" when there is none
//   if (folder.isEmpty()) fail(db::temporaryFolderProblem());

#include <QString>

namespace db {

// TMPDIR when it names a folder this user may write, else /tmp when this user may write it;
// empty when neither is one. Never the current folder nor the root.
QString temporaryFolder();
// Why there is no folder for temporary files, naming TMPDIR and /tmp (for an error's words).
QString temporaryFolderProblem();

} // namespace db
