#pragma once

// Small helpers shared by the test suites.

#include "NumberText.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>

// A file's bytes; none when it cannot be read.
inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// What a run of tervex-size printed and returned.
struct CliOutcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A run of `program`, a copy of tervex-size, say.
inline CliOutcome RunProgram(const QString& program, const QStringList& arguments,
                             const QString& locale = QStringLiteral("C.UTF-8")) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        return {-1, {}, "tervex-size did not finish normally: " + process.errorString().toUtf8()};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

#ifdef TERVEX_SIZE_EXE
inline CliOutcome RunTervexSize(const QStringList& arguments,
                                const QString& locale = QStringLiteral("C.UTF-8")) {
    return RunProgram(QStringLiteral(TERVEX_SIZE_EXE), arguments, locale);
}
#endif

// A schedule error without the line number the command line puts first.
inline QString WithoutLineNumber(QString error) {
    static const QRegularExpression line(QStringLiteral("^line [0-9]+: "));
    return error.remove(line);
}

// Sets the regional decimal separator for one test and restores it after.
class SeparatorScope {
public:
    explicit SeparatorScope(const QString& separator) : saved_(numbertext::DecimalSeparator()) {
        numbertext::SetDecimalSeparator(separator.toStdString());
    }
    ~SeparatorScope() { numbertext::SetDecimalSeparator(saved_); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    std::string saved_;
};
