/*
 * Works out where a save dialog starts and runs it, with an optional row holding one extra choice.
 * SaveAsStartFor derives folder and name from the board's path; AskSaveAsPath takes them, keeps
 * the default suffix in step with the chosen filter, and writes the extra choice back only when
 * the dialog is accepted.
 */
#include "app/save_as_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "app/user_settings.h"

namespace wt {

SaveAsStart SaveAsStartFor(const QString& boardPath, const QString& suffix,
                           const QString& unnamed) {
    if (boardPath.isEmpty()) {
        // The settings are read only when a dialog is about to open.
        return {BoardFolderOrHome(), unnamed};
    }
    const QFileInfo board(boardPath);
    // Only the last suffix is replaced: "amp.v2.brd" with "gif" gives "amp.v2.gif".
    return {board.absolutePath(), board.completeBaseName() + QLatin1Char('.') + suffix};
}

QString AskSaveAsPath(QWidget* parent, const QString& title, const SaveAsStart& start,
                      const std::vector<SaveAsKind>& kinds, SaveAsChoice* choice) {
    QFileDialog dialog(parent, title, start.folder);
    // The extra row needs this: a native dialog has no Qt layout to add it to.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const SaveAsKind& kind : kinds) {
        filters << kind.filter;
    }
    dialog.setNameFilters(filters);
    // filterSelected reports the user's later picks, so the first kind's suffix is set by hand.
    if (!kinds.empty()) {
        dialog.setDefaultSuffix(kinds.front().suffix);
    }
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &kinds](const QString& filter) {
                         for (const SaveAsKind& kind : kinds) {
                             if (kind.filter == filter) {
                                 dialog.setDefaultSuffix(kind.suffix);
                             }
                         }
                     });
    dialog.selectFile(start.name);
    QComboBox* items = nullptr;
    if (choice != nullptr) {
        items = new QComboBox(&dialog);
        items->addItems(choice->items);
        // With four items, 7 becomes 3 and -1 becomes 0. An empty list yields 0 here and leaves
        // the box with no current item, index -1.
        items->setCurrentIndex(std::clamp(choice->chosen, 0, std::max(0, items->count() - 1)));
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            auto* label = new QLabel(choice->label, &dialog);
            label->setBuddy(items);
            // Read before anything is added, so label and box share one new row below the existing
            // ones.
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(items, row, 1);
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    if (items != nullptr) {
        // Turns the -1 of an empty box into 0.
        choice->chosen = std::max(0, items->currentIndex());
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace wt
