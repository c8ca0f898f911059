#include "window_font.h"

#include <QString>

namespace lumira {

QFont window_font()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

}  // namespace lumira
