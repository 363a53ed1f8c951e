#include "app/window_application.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace wt {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Qt's messages while the application is being made: held back, because Qt reports a display it
// cannot open in several English lines before its fatal one.
std::vector<HeldMessage>* heldMessages = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The platform could not be made: Qt would abort after this message.
        std::fputs((NoDisplayMessage() + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(NoDisplayExitCode);
    }
    heldMessages->push_back({type, QByteArray(context.category), text});
}

}  // namespace

std::unique_ptr<QApplication> MakeWindowApplication(int& argc, char** argv) {
    std::vector<HeldMessage> held;
    heldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(
            nullptr, 0, nullptr,
            message.category.isEmpty() ? nullptr : message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return application;
}

}  // namespace wt
