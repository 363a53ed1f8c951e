#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QObject;
class QWidget;

namespace wt {

// Where a file made from the board is first offered: beside the board's file and after its name
// (with `suffix`), when it has one; otherwise `unnamed` in the folder boards were last opened
// from or saved to.
struct SaveAsStart {
    QString folder;
    QString name;
};
SaveAsStart SaveAsStartFor(const QString& boardPath, const QString& suffix, const QString& unnamed);

// A kind of file the dialog offers: its filter ("Рисунок PNG (*.png)") and the suffix a name typed
// without one takes while the filter is chosen.
struct SaveAsKind {
    QString filter;
    QString suffix;
};

// A choice offered in a row of its own under the dialog's fields ("Размер платы:" and its sizes):
// `chosen` is the item chosen first, and the one chosen when the dialog is accepted.
struct SaveAsChoice {
    QString label;
    QStringList items;
    int chosen = 0;
};

// Qt's own save dialog, so that it speaks the program's language, over `parent`: starts in
// `start`, offers `kinds` (the first chosen) and `choice` when one is given. Returns the chosen
// path, or an empty string when the user cancelled.
QString AskSaveAsPath(QWidget* parent, const QString& title, const SaveAsStart& start,
                      const std::vector<SaveAsKind>& kinds, SaveAsChoice* choice = nullptr);

}  // namespace wt
