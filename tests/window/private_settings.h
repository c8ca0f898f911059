// Window tests run in parallel processes. Each keeps its settings in a folder of its own, so
// that a dialog one test remembers never becomes another test's start, and none of them
// touches the user's own settings.
#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace lumira::test {

inline void keep_settings_in(const QTemporaryDir& folder)
{
    QStandardPaths::setTestModeEnabled(true);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder.path());
}

}  // namespace lumira::test
