#include "application.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "window/raster/raster_canvas.h"

namespace lumira {

void prepare_process()
{
    // The screen's logical resolution stays what it is (is_96_dpi reads it), but no size changes.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

void configure_application()
{
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    QApplication::setFont(window_font());
}

}  // namespace lumira
