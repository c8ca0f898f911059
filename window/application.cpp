#include "window/application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QStyle>
#include <QStyleFactory>

#include "devices/window_font.h"

namespace lumira {

void prepare_process()
{
    // Qt's high-dpi scaling stays on: on a screen with a device pixel ratio above 1 the window
    // keeps its layout in logical pixels and the picture is drawn at the screen's pixels. At a
    // ratio of 1 nothing changes. The ratio is used as it is (1.5 stays 1.5), not rounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Without a runtime folder Qt falls back to a shared one in /tmp and says so on stderr;
    // the process gets a private one (mode 0700) instead, removed when it ends.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        static QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/lumira-runtime-XXXXXX"));
        if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
}

void configure_application()
{
    // Where the remembered choices (the language) are kept: ~/.config/TARNOVEK_LUMIRA/lumira.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("TARNOVEK_LUMIRA"));
    QCoreApplication::setApplicationName(QStringLiteral("lumira"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    QApplication::setFont(window_font());
}

}  // namespace lumira
