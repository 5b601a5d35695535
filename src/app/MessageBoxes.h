#pragma once

#include <QString>

inline constexpr const char* kApplicationTitle = "Tervex Valve Sizing Utility";

enum class SaveChoice { Save, Discard, Cancel };
// A file changed by another program since it was read: read it again, write over it, or leave it.
enum class ChangedFileChoice { Reload, Overwrite, Cancel };

// Where the window's messages and questions go: the real boxes, or a
// recorder in tests.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // One of the program's own messages: the text and an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // An error that ended a handler, already in its final wording.
    virtual void ShowError(const QString& text) = 0;
    // Changes that would be lost: save them first, drop them, or stay.
    virtual SaveChoice AskToSave(const QString& text) = 0;
    // The file was changed elsewhere since it was read.
    virtual ChangedFileChoice AskChangedFile(const QString& text) = 0;
    // A line of text, offered as `text`; false when the user cancels.
    virtual bool AskText(const QString& prompt, QString& text) = 0;
};

// The wording of the error box: a full stop is added unless the message
// already ends in one, or in a blank or other character that sorts before it.
QString ErrorBoxText(const QString& message);

// What the desktop could not open for want of a program to open it. The
// message names the file or address, so the user can open it by hand.
enum class Unopened { Report, HelpPage, WebSite };
QString UnopenedText(Unopened what, const QString& target);
