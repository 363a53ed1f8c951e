#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include "app/shortcuts.h"

namespace wt {

// The key sequences of a shortcut, in the order written.
inline QList<QKeySequence> KeySequences(const Shortcut& shortcut) {
    QList<QKeySequence> sequences;
    for (const QString& keys : QString::fromLatin1(shortcut.keys).split(QStringLiteral(", "))) {
        sequences.append(QKeySequence::fromString(keys, QKeySequence::PortableText));
    }
    return sequences;
}

// The first key sequence of a shortcut: the one a menu shows.
inline QKeySequence KeySequence(const Shortcut& shortcut) {
    return KeySequences(shortcut).front();
}

}  // namespace wt
