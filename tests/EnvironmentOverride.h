/*
 * Holds an environment variable at a value, or unset, for one scope, then restores its earlier
 * value or unsets it again.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Sets or unsets an environment variable for as long as it lives.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, std::optional<QByteArray> value) : name_(name) {
        // A variable set to empty counts as set, so it is restored as empty rather than removed.
        if (qEnvironmentVariableIsSet(name))
            saved_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvironmentOverride() {
        if (saved_)
            qputenv(name_, *saved_);
        else
            qunsetenv(name_);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> saved_;
};
