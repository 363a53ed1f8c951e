/*
 * Builds the title from left to right; each optional part brings its own dash, so none is left
 * over: with only `paused` set, the caption is followed by " — пауза" and nothing else.
 */
#include "app/window_title.h"

#include <QCoreApplication>

namespace wt {

QString WindowTitle(const WindowTitleParts& parts) {
    const QString dash = QStringLiteral(" — ");
    QString title;
    if (!parts.fileName.isEmpty()) {
        title = parts.fileName + QStringLiteral("[*]") + dash;
    }
    title += ApplicationCaption();
    if (!parts.methodOrder.isEmpty()) {
        title += dash + parts.methodOrder;
    }
    if (parts.drawing) {
        title += dash + QCoreApplication::translate("WindowTitle", "рисование препятствий");
    }
    if (parts.paused) {
        title += dash + QCoreApplication::translate("WindowTitle", "пауза");
    }
    return title;
}

}  // namespace wt
