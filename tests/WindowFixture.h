#pragma once

#include "AnsweringDialogs.h"
#include "ApplyUnitScheme.h"
#include "RecordingMessages.h"
#include "RecordingShell.h"
#include "TForm1.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The main window shown for each test over recorders that stand in for the
// desktop, the message boxes and the file dialogs, with reports going to a
// folder of the test's own. A suite derives from QObject and from this, and
// calls Init() and Cleanup() from its init() and cleanup() slots.
class WindowFixture {
protected:
    void Init() {
        dir_ = std::make_unique<QTemporaryDir>();
        qputenv("TEMP", QFile::encodeName(dir_->path()));
        Start();
    }

    void Cleanup() {
        form_.reset();
        dir_.reset();
        qunsetenv("TEMP");
        shell_ = {};
        messages_ = {};
        dialogs_ = {};
    }

    // Builds and shows the window anew with the current environment, as the
    // program does at start-up; the recorders keep what they have.
    void Start() {
        form_.reset();
        ResetUnitsInitialised();
        form_ = std::make_unique<TForm1>(shell_, messages_);
        form_->SetFileDialogs(dialogs_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    template <typename T = QWidget> T* Get(const char* name) const {
        T* child = form_->findChild<T*>(QString::fromUtf8(name));
        if (child == nullptr)
            qFatal("no control %s", name);
        return child;
    }

    void Type(const char* field, const QString& text) const {
        QLineEdit* edit = Get<QLineEdit>(field);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    void Press(const char* button) const { QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton); }

    std::unique_ptr<QTemporaryDir> dir_;
    RecordingShell shell_;
    RecordingMessages messages_;
    AnsweringDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
};
