#pragma once

#include <QString>

// Where a file dialog starts for a new document: the user's documents folder
// where it exists, else the home folder (a fresh account may have none).
QString DocumentsFolder();

// `text` as a file name a dialog can propose: letters of every script kept,
// only what a file system refuses (a slash, control characters, and what
// other systems refuse too: \ : * ? " < > |) replaced by '_', no leading or
// trailing dots and blanks, at most 100 characters; `fallback` when nothing
// is left.
QString ProposedFileName(const QString& text, const QString& fallback);
